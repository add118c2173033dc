set(test_requires kivengine)
