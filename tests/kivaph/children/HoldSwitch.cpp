// Holds the switch of a channel's data pair, as Kiv's writer does during a
// synchronization: HoldSwitch BASE READY RELEASE opens BASE.sw without
// sharing, creates the file READY, and lets go once the file RELEASE
// exists (or after a minute, so that a broken test cannot leave it behind).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Shared/src/SwitchedFile.h"
#include "WinLib2/Text.h"

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    SwitchedFile pair;
    ErrorHolder err;
    pair.Open(ToWide(argv[1]), MustExist::eYes, err);
    if (err)
        return 1;
    std::ofstream(argv[2]) << "held";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(argv[3]) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 0;
}
