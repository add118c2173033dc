# cpp-httplib is a compiled library here; its flags (TLS, compression) must
# match the ones it was built with, so they come from its pkg-config file.
if(NOT TARGET PkgConfig::CPP_HTTPLIB)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_link_libraries(test_${name} PRIVATE PkgConfig::CPP_HTTPLIB)
