// Requests per second for one stored object through the real kiv: handler,
// on one thread, the way a browser drives it (class factory, protocol
// object, Start, Read, Terminate, Release): a 52 KB page, which is
// uncompressed and rewritten on every request, and a 30 KB image, read
// from the data file. Runs against a registry and a store of its own.
//
// bench_serve --make-store only fills the store that LARKVALE_REGISTRY
// names and prints the channel's identifier (for compare-gateway.py).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Platform/Process/ModulePath.h"
#include "ServeWorkload.h"
#include "Shared/src/Url/ChannelPrefix.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Protocol/ProtocolClient.h"
#include "Shared/src/Protocol/ProtocolLibrary.h"
#include "WinLib2/Text.h"

namespace {

std::uint32_t theChannel = 0;
ProtocolLibrary* theLibrary = nullptr;

std::u16string KivUrl(const char* url) {
    return Win::ToWide("kiv:" + ChannelPrefix(theChannel) + std::string(url).substr(std::strlen("http://")));
}

void Serve(benchmark::State& state, const char* url, std::size_t expectedAtLeast) {
    ProtocolClient client(*theLibrary->Factory());
    std::u16string kivUrl = KivUrl(url);
    std::size_t bytes = 0;
    for (auto _ : state) {
        ProtocolAnswer answer;
        Win::ErrorHolder err;
        client.Fetch(kivUrl, "GET", answer, err);
        if (err || answer.bytes.size() < expectedAtLeast) {
            state.SkipWithError("the handler did not serve the object");
            return;
        }
        bytes += answer.bytes.size();
        benchmark::DoNotOptimize(answer.bytes.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_ServeStoredPage(benchmark::State& state) {
    Serve(state, bench::kPageUrl, bench::kPageSize - 32);
}
BENCHMARK(BM_ServeStoredPage)->Unit(benchmark::kMicrosecond);

void BM_ServeStoredImage(benchmark::State& state) {
    Serve(state, bench::kImageUrl, bench::kObjectSize);
}
BENCHMARK(BM_ServeStoredImage)->Unit(benchmark::kMicrosecond);

// A store of its own in a temporary folder; the handler is loaded after it.
bool PrepareStore(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "KivData");
    setenv("LARKVALE_REGISTRY", (root / "registry.sqlite3").c_str(), 1);
    Win::ErrorHolder err;
    SetDataFolderPath(Win::ToWide((root / "KivData").string()), err);
    theChannel = err ? 0 : bench::MakeServeStore();
    return theChannel != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--make-store") == 0) {
        std::uint32_t id = bench::MakeServeStore();
        if (id != 0)
            std::printf("%08X\n", id);
        return id != 0 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("larkvale-bench-serve-" + std::to_string(getpid()));
    int result = 1;
    if (PrepareStore(root)) {
        ProtocolLibrary library;
        ProtocolRegistration registration{kKivaphClassId, Platform::ExecutableFolder() + u"/libkivaph.so"};
        Win::ErrorHolder err;
        library.Load(registration, err);
        if (err) {
            std::fprintf(stderr, "%s\n", Win::ToNarrow(err.Text()).c_str());
        } else {
            theLibrary = &library;
            benchmark::RunSpecifiedBenchmarks();
            result = 0;
        }
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(root);
    return result;
}
