# The reading tests synchronize with kivctl, serve with kivctl, load Kivaph,
# and read in kivbrowser's window when the Qt programs are built.
add_dependencies(test_e2e kivctl kivaph)
target_link_libraries(test_e2e PRIVATE PkgConfig::HTTPLIB)

if(TARGET kivbrowsercore)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  target_link_libraries(test_e2e PRIVATE kivbrowsercore Qt6::Test)
  # The engine set-up and bounded waits are shared with the browser tests.
  target_include_directories(test_e2e PRIVATE ${CMAKE_SOURCE_DIR}/tests/browser)
  target_compile_definitions(test_e2e PRIVATE KIV_E2E_ENGINE_TESTS=1)
  add_dependencies(test_e2e kivbrowser)
endif()
