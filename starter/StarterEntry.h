#pragma once
// The starter's program entry: one starter at a time; without the splash
// setting it starts Kiv for editing and shows nothing; otherwise it shows
// the menu until a choice has started its program. Answers the exit code:
// 0 after a normal run or when another starter was found, -1 after a
// failure, which a "Windows exception" box has shown.

namespace starter {

int RunStarter(int argc, char** argv);

}  // namespace starter
