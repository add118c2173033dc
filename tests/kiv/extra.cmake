# Kiv's main window, driven offscreen in the test process; the relay tests
# start the built kiv as a second instance, the browser tests kivbrowser.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(test_kiv PRIVATE kivshell Qt6::Widgets Qt6::Test)
add_dependencies(test_kiv kiv kivaph)
if(TARGET kivbrowser)
  add_dependencies(test_kiv kivbrowser)
  target_compile_definitions(test_kiv PRIVATE KIV_BROWSER_TESTS=1)
endif()
