// Time and peak memory of exporting a wiki-sized channel (WikiChannel.h) as
// plain files, against copying the exported files as they are
// (std::filesystem::copy), measured alternately in the same run; prints
// each round, the medians and their ratio. Runs against a registry and a
// data folder of its own in a temporary folder.
//
// bench_export [ROUNDS]     (5 rounds by default)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Kiv/src/Export/ExportChannel.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/KivDb.h"
#include "WikiChannel.h"
#include "WinLib2/Text.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Peak resident memory of this process since the last reset, in MB.
double PeakMegabytes() {
    // Linux reports the peak as a "VmHWM:" line in kB, so 51200 there gives 50. These megabytes
    // are 1024-based, unlike the file sizes printed by Run, which are divided by 1e6. Answers 0
    // when the line is not found.
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
    }
    return 0;
}

// Writing 5 to this file makes Linux set the peak back to the current resident size, not to zero,
// so a later peak includes what the process already held. The temporary stream closes at the end
// of the statement, which puts the write into effect before the work starts.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The wall-clock time of one piece of work and the process's peak memory in MB during it.
struct Measure {
    double seconds = 0;
    double peak = 0;
};

template <typename Work>
Measure Measured(Work work) {
    ResetPeak();
    Clock::time_point start = Clock::now();
    work();
    // A braced list is evaluated from left to right, so the time is taken before the status file
    // is read.
    return {std::chrono::duration<double>(Clock::now() - start).count(), PeakMegabytes()};
}

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 1, 2, 3, 4 gives 2.5. The list must not be empty, which main ensures by running at least one
// round.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Sums the regular files at all depths and sets files to their number, whatever it held before.
std::uint64_t FolderBytes(const fs::path& folder, std::size_t& files) {
    std::uint64_t bytes = 0;
    files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            bytes += entry.file_size();
            ++files;
        }
    }
    return bytes;
}

int Run(const fs::path& root, int rounds) {
    fs::create_directories(root / "KivData");
    // The registry and the data folder are redirected before the channel is made, so that the run
    // works inside root.
    setenv("LARKVALE_REGISTRY", (root / "registry.sqlite3").c_str(), 1);
    Win::ErrorHolder err;
    SetDataFolderPath(Win::ToWide((root / "KivData").string()), err);
    if (err)
        return 1;
    std::uint64_t stored = 0;
    Clock::time_point made = Clock::now();
    std::uint32_t id = bench::MakeWikiChannel(stored);
    if (id == 0)
        return 1;
    std::printf("channel made in %.1f s: %.0f MB of objects\n",
                std::chrono::duration<double>(Clock::now() - made).count(), stored / 1e6);

    KivDb db;
    std::vector<double> exportTimes, copyTimes, exportPeaks, copyPeaks;
    for (int round = 0; round < rounds; ++round) {
        fs::path exported = root / "export";
        fs::path copied = root / "copy";
        // The export goes first because its output is what the copy reads. Both run in each round,
        // so changes in machine load affect them alike.
        Measure ours = Measured([&] { ExportChannel(db, id, Win::ToWide(exported.string()), err); });
        if (err) {
            std::fprintf(stderr, "export: %s\n", Win::ToNarrow(err.Text()).c_str());
            return 1;
        }
        Measure peer = Measured([&] { fs::copy(exported, copied, fs::copy_options::recursive); });
        std::size_t files = 0;
        // Counted outside both measurements, so walking the tree adds to neither time.
        std::uint64_t bytes = FolderBytes(exported, files);
        std::printf("round %d: export %.3f s (peak %.0f MB), copy %.3f s (peak %.0f MB); %zu files, %.0f MB\n",
                    round + 1, ours.seconds, ours.peak, peer.seconds, peer.peak, files, bytes / 1e6);
        exportTimes.push_back(ours.seconds);
        copyTimes.push_back(peer.seconds);
        exportPeaks.push_back(ours.peak);
        copyPeaks.push_back(peer.peak);
        // Both trees are removed so that each round writes into folders that do not exist; without
        // an overwrite option, fs::copy reports an error for a file that is already there.
        fs::remove_all(exported);
        fs::remove_all(copied);
    }
    double ours = Median(exportTimes);
    double peer = Median(copyTimes);
    // The ratio divides export time by copy time, so 2.00 means that exporting took twice as long
    // as copying the same files.
    std::printf("median of %d rounds: export %.3f s (peak %.0f MB), copy of its files %.3f s (peak %.0f MB), "
                "ratio %.2f\n",
                rounds, ours, Median(exportPeaks), peer, Median(copyPeaks), ours / peer);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    // atoi answers 0 for text that is not a number, so such an argument also means one round.
    if (rounds < 1)
        rounds = 1;
    // The process id keeps runs at the same time in separate folders.
    fs::path root = fs::temp_directory_path() / ("larkvale-bench-export-" + std::to_string(getpid()));
    int result = Run(root, rounds);
    // Run has returned by now, so its KivDb is destroyed before the files under it are deleted.
    fs::remove_all(root);
    return result;
}
