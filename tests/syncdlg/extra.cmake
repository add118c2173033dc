# The synchronization dialogs run offscreen on the window framework, with
# Kiv's pictures, against sites of the tests' own on 127.0.0.1.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
target_link_libraries(test_${name} PRIVATE kivshell kivwindow kivart Qt6::Widgets Qt6::Test PkgConfig::HTTPLIB)
