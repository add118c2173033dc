# The agent and kivctl run as programs of their own in the tests.
set(test_requires kivnotify kivctl)
