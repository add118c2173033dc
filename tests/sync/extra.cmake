target_link_libraries(test_${name} PRIVATE demosite PkgConfig::HTTPLIB)
# The kivctl tests start the program itself.
add_dependencies(test_${name} kivctl)
