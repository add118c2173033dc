# The shell pieces live in the shell library.
set(test_requires kivshell)
