# The tests run the built kivctl, which loads the built Kivaph for get.
add_dependencies(test_kivctl kivctl kivaph)
