# The settings dialog's options and the dialog itself live in kivshell; the
# dialog tests drive real windows offscreen.
if(TARGET kivshell)
  target_link_libraries(test_chinfodlg PRIVATE kivshell)
endif()
