# The kivctl tests run the built program.
if(TARGET kivctl)
  add_dependencies(test_export kivctl)
endif()
