# The tests run the built kivctl.
add_dependencies(test_kivctl kivctl)
