# The dialog tests drive real Qt dialogs offscreen.
if(TARGET kivwindow)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  target_link_libraries(test_dialog PRIVATE kivwindow Qt6::Widgets Qt6::Test)
endif()
# The layout tests make Kiv's own templates into dialogs.
if(TARGET kivshell)
  target_link_libraries(test_dialog PRIVATE kivshell)
endif()
