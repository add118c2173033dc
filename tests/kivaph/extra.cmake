# The tests load the real handler library and run kivctl from the bin folder.
include(${CMAKE_SOURCE_DIR}/Platform/Library/Sources.cmake)
add_dependencies(test_kivaph kivaph)
if(TARGET kivctl)
  add_dependencies(test_kivaph kivctl)
endif()
