# The starter and its pictures, on the window framework, run these tests.
set(test_requires kivstartercore)
