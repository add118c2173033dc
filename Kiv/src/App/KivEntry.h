#pragma once
// Kiv's entry: one instance per user. A second start hands its command
// line to the running one and ends; the first registers the window
// classes, creates the main window over the work area and runs the message
// loop. Main thread only.

#include <string>
#include <vector>

#include "Base/Exception.h"
#include "WinLib2/Window/Controller.h"

// The command line as one text: the arguments joined by blanks. An
// "AutoSync" word followed by a profile name that a shell split into
// arguments gets the name back between double quotes.
std::u16string ProgramCommandLine(const std::vector<std::u16string>& arguments);

// Registers "PrettyScrollBar", "TableView" and the main class "KivClass",
// in that order, once per process.
void RegisterKivClasses(Win::ErrorHolder& err);

// Creates the main window over the work area, titled "Larkvale", with the
// controller that factory makes. On failure err holds the maker's error.
Win::Dow CreateMainWindow(Win::ControllerFactory& factory, Win::ErrorHolder& err);

// The whole program: 0 after a relay or a normal end, -1 after a failure
// (shown as "Windows exception").
int RunKiv(int argc, char** argv);
