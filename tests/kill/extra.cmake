# The tests run kivctl (and, through it, the kiv: handler) against a site of
# their own.
target_link_libraries(test_${name} PRIVATE demosite PkgConfig::HTTPLIB)
add_dependencies(test_${name} kivctl kivaph)
