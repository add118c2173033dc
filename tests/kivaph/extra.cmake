# The tests load the real handler library and run kivctl from the bin folder.
add_dependencies(test_kivaph kivaph)
if(TARGET kivctl)
  add_dependencies(test_kivaph kivctl)
endif()
# The gateway tests speak HTTP to kivctl serve.
target_link_libraries(test_kivaph PRIVATE PkgConfig::HTTPLIB)
