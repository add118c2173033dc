# Kiv's main window, driven offscreen in the test process; the relay tests
# start the built kiv as a second instance.
if(TARGET kivshell AND TARGET kiv)
  target_link_libraries(test_kiv PRIVATE kivshell Qt6::Widgets)
  add_dependencies(test_kiv kiv kivaph kivbrowser)
endif()
