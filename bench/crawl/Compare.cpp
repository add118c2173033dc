/*
 * Times the same crawl under three store modes and checks that they leave the same data file.
 * CompareStoreModes sets up a temporary registry, data folder and channel, then runs CrawlOnce for
 * each mode in each round, always on that one channel. After each crawl it reads the data file
 * into memory, so the folder can be deleted before the results are compared and printed.
 */
#include "Compare.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Kiv/src/Crawler/ClassicCrawler.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "WinLib2/Text.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// Answers the whole content of the first file whose name contains ".data." and does not end in
// ".sw". Directory order is unspecified, so the result is definite only while at most one name
// fits; with none it is empty.
std::string CurrentDataFile(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(".data.") != std::string::npos && !name.ends_with(".sw")) {
            std::ifstream in(entry.path(), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return {};
}

// One crawl and commit; the seconds it took, or a negative number on failure.
double CrawlOnce(KivDb& db, ChannelId id, const CrawlSettings& settings, StoreMode mode) {
    // The clock starts before the client is opened and is read after the commit, so a mode cannot
    // look faster by leaving work to either.
    auto start = Clock::now();
    KivDbClient writer(db, id);
    if (writer.ConstructionError())
        return -1;
    Win::ErrorHolder err;
    {
        // The inner scope destroys the crawler before Commit runs, and its teardown counts in the
        // measured time.
        ClassicCrawler crawler(settings, writer, mode);
        if (crawler.ConstructionError())
            return -1;
        crawler.Crawl(nullptr, err);
    }
    if (!err)
        writer.Commit(err);
    if (err) {
        std::fprintf(stderr, "bench_crawl: %s\n", Win::ToNarrow(err.Text()).c_str());
        return -1;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int CompareStoreModes(const std::string& url, int maxLevel, int rounds) {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "larkvale-compare-XXXXXX").string();
    std::filesystem::path root = mkdtemp(pattern.data());
    // Set before the first store call in this function, so that the comparison works on its own
    // registry.
    setenv("LARKVALE_REGISTRY", (root / "registry.sqlite3").c_str(), 1);
    Win::ErrorHolder err;
    SetDataFolderPath(Win::ToWide((root / "data").string()), err);
    KivDb db;
    ChannelInfo info;
    info.SetName(u"Compare");
    info.SetUrl(Win::ToWide(url));
    ChannelId id = err ? 0 : db.CreateChannel(info, err);
    if (err || db.ConstructionError()) {
        std::fprintf(stderr, "bench_crawl: no store in %s\n", root.c_str());
        return 1;
    }
    CrawlSettings settings;
    settings.startUrl = url;
    settings.options = kCrawlImages;
    settings.maxLevel = static_cast<std::uint32_t>(maxLevel);

    // modes, names, best and files share one index, so a new way needs an entry in both lists and
    // a larger kWays. Way 0 is the reference for speed-up and bytes.
    const StoreMode modes[] = {StoreMode::eOnCrawlThread, StoreMode::eWriterThread,
                               StoreMode::eCompressorPool};
    const char* names[] = {"stores on the crawl's thread", "stores through the writer thread",
                           "stores through the writer and the compressors"};
    constexpr int kWays = 3;
    double best[kWays] = {1e9, 1e9, 1e9};
    std::string files[kWays];
    for (int round = 0; round < rounds; ++round) {
        // Running all ways in each round spreads slow drifts of the machine over them, and keeping
        // the best time discards disturbed runs.
        for (int way = 0; way < kWays; ++way) {
            double seconds = CrawlOnce(db, id, settings, modes[way]);
            if (seconds < 0)
                return 1;
            best[way] = seconds < best[way] ? seconds : best[way];
            // Read before the next way crawls the same channel. Each round overwrites the entry,
            // so the last round's bytes are compared.
            files[way] = CurrentDataFile(root / "data");
        }
    }
    std::filesystem::remove_all(root);
    bool same = true;
    for (int way = 0; way < kWays; ++way) {
        // The speed-up is relative to way 0: 3.0 s there against 1.5 s here prints 2.00, and way 0
        // itself prints 1.00.
        std::printf("in process, %s: %.3f s (speed-up %.2f)\n", names[way], best[way], best[0] / best[way]);
        same = same && files[way] == files[0];
    }
    std::printf("data files %s (%zu bytes)\n", same ? "byte for byte the same" : "DIFFERENT",
                files[0].size());
    return same ? 0 : 1;
}

}  // namespace bench
