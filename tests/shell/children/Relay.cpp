// Starts as a second instance of Kiv would: hands its command line (the one
// argument, or an empty line without one) to the running instance.
// Exit code: 0 when it was handed over, 1 when no instance runs.

#include <string>

#include "Kiv/src/App/RelayedCommandLine.h"
#include "WinLib2/Text.h"

int main(int argc, char** argv) {
    std::u16string commandLine = argc > 1 ? Win::ToWide(argv[1]) : std::u16string();
    return RelayToRunningInstance(commandLine) ? 0 : 1;
}
