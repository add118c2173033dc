# The window framework runs these tests.
set(test_requires kivwindow)
