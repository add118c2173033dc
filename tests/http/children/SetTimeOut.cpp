// Another process setting Kiv's "TimeOut", as the settings dialog would:
//   http_SetTimeOut SECONDS
// Exit 0 when it was written, 1 when not, 64 for bad arguments.

#include <string>

#include "WinLib2/Registry.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 64;
    Win::SimpleKey key;
    if (key.Create(Win::Registry::kLocalMachine, Win::kKivKey) == Win::KeyCreation::eFailed)
        return 1;
    return key.SetNumber(u"TimeOut", static_cast<std::uint32_t>(std::stoul(argv[1]))) ? 0 : 1;
}
