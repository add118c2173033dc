# The kivctl tests run the built program.
add_dependencies(test_export kivctl)
