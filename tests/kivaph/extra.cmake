# The tests load the real handler library and run kivctl from the bin folder.
add_dependencies(test_kivaph kivaph)
if(TARGET kivctl)
  add_dependencies(test_kivaph kivctl)
endif()
# The gateway tests speak HTTP to kivctl serve.
target_link_libraries(test_kivaph PRIVATE PkgConfig::HTTPLIB)
# The gateway's own rules are tested on their source as well.
target_sources(test_kivaph PRIVATE ${CMAKE_SOURCE_DIR}/tools/kivctl/ServeGateway.cpp)
