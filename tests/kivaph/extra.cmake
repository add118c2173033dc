# The tests load the real handler library and run kivctl from the bin folder.
add_dependencies(test_kivaph kivaph kivctl)
# The gateway tests speak HTTP to kivctl serve; the gateway's own rules are
# tested on kivctl's library as well.
target_link_libraries(test_kivaph PRIVATE kivctlcore PkgConfig::HTTPLIB)
