# The synchronization dialogs live in the shell, on the window framework, with Kiv's pictures.
set(test_requires kivshell kivwindow kivart)
