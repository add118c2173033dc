# The list lives in the shell.
set(test_requires kivshell)
