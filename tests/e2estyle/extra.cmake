# The styled site is synchronized with kivctl and read through Kivaph, the
# gateway of kivctl serve and the export; the pictures of the page are read
# back from screenshots and kivbrowser's window when the Qt programs are built.
add_dependencies(test_e2estyle kivctl kivaph)
find_package(ZLIB REQUIRED)
target_link_libraries(test_e2estyle PRIVATE PkgConfig::HTTPLIB ZLIB::ZLIB)
# The store set-up and Chromium's start are the reading tests'.
target_include_directories(test_e2estyle PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e)

if(TARGET kivbrowsercore)
  find_package(Qt6 REQUIRED COMPONENTS Test Gui)
  target_link_libraries(test_e2estyle PRIVATE kivbrowsercore Qt6::Test Qt6::Gui)
  # The engine window and the bounded waits are the reading tests'.
  target_include_directories(test_e2estyle PRIVATE ${CMAKE_SOURCE_DIR}/tests/browser)
  target_compile_definitions(test_e2estyle PRIVATE KIV_E2E_ENGINE_TESTS=1)
  add_dependencies(test_e2estyle kivbrowser)
endif()
