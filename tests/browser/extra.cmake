# The browser tests: a protocol library with fixed answers, and the
# engine tests when the Qt programs are built.

add_library(kivtestprotocol SHARED ${CMAKE_CURRENT_LIST_DIR}/protocol/TestProtocol.cpp)
set_target_properties(kivtestprotocol PROPERTIES CXX_VISIBILITY_PRESET hidden)
add_dependencies(test_browser kivtestprotocol)

if(TARGET kivbrowsercore)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  target_link_libraries(test_browser PRIVATE kivbrowsercore Qt6::Test PkgConfig::HTTPLIB)
  target_compile_definitions(test_browser PRIVATE KIV_BROWSER_ENGINE_TESTS=1)
  add_dependencies(test_browser kivbrowser)
endif()
