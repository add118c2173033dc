if(TARGET kivshell)
  target_link_libraries(test_shell PRIVATE kivshell)
  target_link_libraries(shell_Relay PRIVATE kivshell)
endif()
