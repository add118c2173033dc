# The chaos servers are the HTTP tests' scripted raw-socket servers.
target_sources(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/http/LocalServers.cpp)
target_link_libraries(test_${name} PRIVATE PkgConfig::HTTPLIB)
