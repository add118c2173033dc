# The preference dialogs live in kivshell; the tests drive them offscreen.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
target_link_libraries(test_prefdlg PRIVATE kivshell Qt6::Widgets Qt6::Test)
