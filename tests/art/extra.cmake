# The pictures, bitmaps, menus, menu bar and file dialogs, on Qt offscreen,
# when the window framework is built.
if(TARGET kivwindow AND TARGET kivart)
  target_link_libraries(test_art PRIVATE kivwindow kivart Qt6::Widgets)
  target_compile_definitions(test_art PRIVATE KIV_ART_TESTS=1)
endif()
