# The starter's window runs offscreen in the test process; the program tests
# run the built kivstarter beside stand-ins for Kiv and the browser.
if(TARGET kivstartercore)
  target_link_libraries(test_starter PRIVATE kivstartercore Qt6::Widgets)
  target_compile_definitions(test_starter PRIVATE KIV_STARTER_TESTS=1)
  add_dependencies(test_starter kivstarter)
endif()
