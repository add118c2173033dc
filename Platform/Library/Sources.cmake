# The library loader belongs to kivcore. Until the top CMakeLists.txt names
# Platform/Library among kivcore's folders, whoever needs it adds it here,
# once.
file(GLOB KIV_LIBRARY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Platform/Library/*.cpp)
get_target_property(kiv_core_sources kivcore SOURCES)
list(FILTER kiv_core_sources INCLUDE REGEX "/Platform/Library/")
if(NOT kiv_core_sources)
  target_sources(kivcore PRIVATE ${KIV_LIBRARY_SOURCES})
endif()
