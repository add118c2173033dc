# The install tests install this very build (cmake --install) into a
# temporary prefix and run the installed programs; the build test
# configures the sources afresh as a packager would.
foreach(program kiv kivstarter kivbrowser kivctl kivnotify kivaph)
  if(TARGET ${program})
    add_dependencies(test_install ${program})
  endif()
endforeach()
target_link_libraries(test_install PRIVATE PkgConfig::HTTPLIB)
target_compile_definitions(test_install PRIVATE KIV_BUILD_DIR="${CMAKE_BINARY_DIR}"
  KIV_CMAKE="${CMAKE_COMMAND}" KIV_GENERATOR="${CMAKE_GENERATOR}")
