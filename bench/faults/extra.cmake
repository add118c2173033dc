# The sweeps are the fault tests' own (tests/faults), with their test site.
if(TARGET kivengine)
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(bench_${name} PRIVATE demosite PkgConfig::HTTPLIB)
endif()
