# The profile dialogs live in the shell, on the window framework.
set(test_requires kivshell kivwindow)
