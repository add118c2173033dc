// Throughput of the data file writer on a channel-sized workload, the cost
// of one find-previous lookup among 10 000 names, and zlib's compress alone
// on the same pages for comparison. Runs against a registry and a data
// folder of its own in a temporary folder.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "Shared/src/Store/ObjectName.h"
#include "Shared/src/Store/StrTable.h"
#include "StoreWorkload.h"
#include "WinLib2/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path theRoot;

// A data folder of its own for name, emptied first.
void UseFreshDataFolder(const std::string& name) {
    std::filesystem::path folder = theRoot / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Win::ErrorHolder err;
    SetDataFolderPath(Win::ToWide(folder.string()), err);
}

ChannelId NewChannel(KivDb& db) {
    ChannelInfo info;
    info.SetName(u"bench");
    Win::ErrorHolder err;
    return db.CreateChannel(info, err);
}

// Seconds zlib's compress alone takes for the workload's pages.
double CompressAloneSeconds() {
    static const double seconds = [] {
        const bench::Workload& work = bench::TheWorkload();
        std::vector<Bytef> out(compressBound(bench::kPageSize));
        Clock::time_point start = Clock::now();
        for (const std::string& page : work.pages) {
            uLongf length = out.size();
            compress(out.data(), &length, reinterpret_cast<const Bytef*>(page.data()), page.size());
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }();
    return seconds;
}

void StoreWorkload(KivDbClient& writer) {
    const bench::Workload& work = bench::TheWorkload();
    Win::ErrorHolder err;
    for (int i = 0; i < bench::kPages; ++i) {
        const std::string& page = work.pages[i];
        writer.StorePage(bench::PageUrl(i), "Mon, 01 Jan 2024 10:00:00 GMT", page.data(),
                         static_cast<std::uint32_t>(page.size()), err);
        if (i % 5 == 4) {
            const std::string& image = work.images[i / 5];
            writer.StoreObject(bench::ImageUrl(i / 5), "", "image/jpeg", image.data(),
                               static_cast<std::uint32_t>(image.size()), err);
        }
    }
    writer.Commit(err);
}

// 10 000 pages of 20 KB and 2 000 images of 30 KB, stored and committed.
void BM_StoreAndCommit(benchmark::State& state) {
    const bench::Workload& work = bench::TheWorkload();
    double zlibSeconds = CompressAloneSeconds();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UseFreshDataFolder("store");
        KivDb db;
        ChannelId id = NewChannel(db);
        state.ResumeTiming();
        Clock::time_point start = Clock::now();
        {
            KivDbClient writer(db, id);
            StoreWorkload(writer);
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.SetBytesProcessed(state.iterations() * work.InputBytes());
    state.counters["ratio_to_zlib_compress"] =
        seconds / static_cast<double>(state.iterations()) / zlibSeconds;
}
BENCHMARK(BM_StoreAndCommit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// zlib's compress alone on the same pages.
void BM_ZlibCompressAlone(benchmark::State& state) {
    const bench::Workload& work = bench::TheWorkload();
    std::vector<Bytef> out(compressBound(bench::kPageSize));
    for (auto _ : state) {
        for (const std::string& page : work.pages) {
            uLongf length = out.size();
            compress(out.data(), &length, reinterpret_cast<const Bytef*>(page.data()), page.size());
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(work.pages.size() * bench::kPageSize));
}
BENCHMARK(BM_ZlibCompressAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One find-previous lookup in a previous data file of 10 000 names: the
// index lookup, then opening, checking and reading the previous file.
void BM_FindPrevious(benchmark::State& state) {
    constexpr int kNames = 10000;
    UseFreshDataFolder("find");
    KivDb db;
    ChannelId id = NewChannel(db);
    {
        Win::ErrorHolder err;
        KivDbClient writer(db, id);
        for (int i = 0; i < kNames; ++i)
            writer.StoreObject(bench::PageUrl(i), "Mon", "text/plain", "x", 1, err);
        writer.Commit(err);
    }
    KivDbClient writer(db, id);
    Win::ErrorHolder err;
    std::string date;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(writer.FindPrevious(bench::PageUrl(i), date, err));
        i = (i + 7919) % kNames;
    }
}
BENCHMARK(BM_FindPrevious)->Unit(benchmark::kMicrosecond);

// The name index alone, among 10 000 names.
void BM_NameTableFind(benchmark::State& state) {
    constexpr int kNames = 10000;
    StrTable names;
    Win::ErrorHolder err;
    std::vector<std::string> keys;
    for (int i = 0; i < kNames; ++i) {
        keys.emplace_back(ObjectName(bench::PageUrl(i)));
        names.Add(keys.back(), err);
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(names.Find(keys[i]));
        i = (i + 7919) % kNames;
    }
}
BENCHMARK(BM_NameTableFind);

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "larkvale-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    theRoot = pattern;
    setenv("LARKVALE_REGISTRY", (theRoot / "registry.sqlite3").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(theRoot);
    return 0;
}
