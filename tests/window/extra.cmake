# The window framework's tests run real Qt windows offscreen.
if(TARGET kivwindow)
  target_link_libraries(test_window PRIVATE kivwindow Qt6::Widgets)
endif()
