# The tests start the built agent and kivctl, read the database as another
# program would, and serve the channels of a profile's run.
add_dependencies(test_${name} kivnotify kivctl)
target_link_libraries(test_${name} PRIVATE SQLite::SQLite3 demosite PkgConfig::HTTPLIB)
