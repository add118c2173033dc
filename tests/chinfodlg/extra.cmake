# The settings dialog's options and the dialog itself live in kivshell; the
# dialog tests drive real dialogs offscreen.
if(TARGET kivshell)
  target_link_libraries(test_chinfodlg PRIVATE kivshell)
endif()
if(TARGET kivwindow)
  target_link_libraries(test_chinfodlg PRIVATE Qt6::Widgets)
endif()
