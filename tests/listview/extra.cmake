# The list's pure parts come with kivshell; its windows need the window
# framework and the pictures.
if(TARGET kivshell)
  target_link_libraries(test_listview PRIVATE kivshell)
endif()
