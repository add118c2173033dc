# The dialogs run on the window framework.
set(test_requires kivwindow)
