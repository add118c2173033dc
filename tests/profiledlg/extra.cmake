# The profile dialogs live in kivshell; the tests drive them offscreen with
# the pen and the keys.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
target_link_libraries(test_profiledlg PRIVATE kivshell Qt6::Widgets Qt6::Test)
