target_link_libraries(test_${name} PRIVATE demosite PkgConfig::HTTPLIB)
# The scripted raw-socket server of the HTTP tests stands for a server that refuses connections.
target_sources(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/http/LocalServers.cpp)
