# The main window runs in the test; the relay starts the built kiv.
set(test_requires kivshell kiv)
