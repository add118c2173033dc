// Stands for Kiv during a synchronization: HoldWriter ID READY RELEASE opens
// the store's writer of channel ID (hexadecimal), which holds the channel's
// data pair, creates the file READY, and lets go without a commit once the
// file RELEASE exists (or after a minute, so that a broken test cannot
// leave it behind).

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    KivDb db;
    KivDbClient writer(db, static_cast<ChannelId>(std::strtoul(argv[1], nullptr, 16)));
    if (writer.ConstructionError())
        return 1;
    std::ofstream(argv[2]) << "held";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(argv[3]) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 0;
}
