# The list's pure parts come with kivshell; its windows run on the window
# framework offscreen, with the check pictures of kivart.
if(TARGET kivshell)
  target_link_libraries(test_listview PRIVATE kivshell)
endif()
if(TARGET kivwindow AND TARGET kivart)
  target_link_libraries(test_listview PRIVATE kivwindow kivart Qt6::Widgets)
else()
  # Without the framework only the pure parts are tested.
  get_target_property(listview_sources test_listview SOURCES)
  list(FILTER listview_sources EXCLUDE REGEX "ListWindow")
  set_target_properties(test_listview PROPERTIES SOURCES "${listview_sources}")
endif()
