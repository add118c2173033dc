// Bytes per second of the crawler's link scanning on the crawl benchmark's
// generated pages: the bare link scanner (every report counted), the link
// collector that turns the reports into offered URLs (also with the links
// that earlier pages offered passed over, as the crawl's scan threads do),
// and, for comparison, the served-page rewriter on the same pages. Each
// page is fed whole, as the crawl feeds it. The counter peak_kB is the
// process's resident peak after the benchmark (mostly the generated sites).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "BenchSite.h"
#include "Kiv/src/Crawler/LinkCollector.h"
#include "Kiv/src/Crawler/LinkScanner.h"
#include "Shared/src/Links/ServedPageRewriter.h"

namespace {

// Every fifteenth page of the wiki-shaped site of the crawl benchmark and
// every fifth of its tree site: 200 pages each.
std::vector<std::string> SamplePages(int pages, int images, bench::SiteShape shape, int step) {
    bench::BenchSite site(pages, images, shape);
    const char* folder = shape == bench::SiteShape::eWiki ? "/wiki/" : "/p/";
    std::vector<std::string> sample;
    for (int number = 0; number < pages; number += step) {
        std::string path = number == 0 ? "/" : folder + std::to_string(number) + ".html";
        sample.push_back(site.Find(path)->body);
    }
    return sample;
}

const std::vector<std::string>& WikiPages() {
    static const std::vector<std::string> pages = SamplePages(3000, 1500, bench::SiteShape::eWiki, 15);
    return pages;
}

const std::vector<std::string>& TreePages() {
    static const std::vector<std::string> pages = SamplePages(1000, 1000, bench::SiteShape::eTree, 5);
    return pages;
}

std::int64_t TotalBytes(const std::vector<std::string>& pages) {
    std::int64_t total = 0;
    for (const std::string& page : pages)
        total += static_cast<std::int64_t>(page.size());
    return total;
}

void ReportCounters(benchmark::State& state, const std::vector<std::string>& pages, std::size_t reports) {
    state.SetBytesProcessed(state.iterations() * TotalBytes(pages));
    state.counters["reports/page"] =
        static_cast<double>(reports) / static_cast<double>(state.iterations() * pages.size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_kB"] = static_cast<double>(usage.ru_maxrss);
}

class CountingScanner final : public LinkScanner {
public:
    std::size_t reports = 0;

private:
    void OnAttribute(TagId, AttributeId, const std::string& value, const std::string& anchorText) override {
        ++reports;
        benchmark::DoNotOptimize(value.data());
        benchmark::DoNotOptimize(anchorText.data());
    }
    void OnTagEnd(TagId) override {}
    void OnStyleElement(const std::string&) override { ++reports; }
};

void Scan(benchmark::State& state, const std::vector<std::string>& pages) {
    std::size_t reports = 0;
    for (auto _ : state) {
        for (const std::string& page : pages) {
            CountingScanner scanner;
            scanner.Feed(page);
            scanner.Finish();
            reports += scanner.reports;
        }
    }
    ReportCounters(state, pages, reports);
}

// Wants every object and counts the offers.
class CountingQueue final : public LinkQueue {
public:
    std::size_t offers = 0;

    bool ShouldFetch(std::uint32_t, ObjectKind) const override { return true; }
    void OfferUrl(std::string_view url, std::uint32_t, ObjectKind, Win::ErrorHolder&) override {
        ++offers;
        benchmark::DoNotOptimize(url.data());
    }
};

// With repeated links, as a scan thread has them: each round of pages
// starts with none.
void Collect(benchmark::State& state, const std::vector<std::string>& pages, bool withRepeated) {
    CountingQueue queue;
    for (auto _ : state) {
        RepeatedLinks repeated;
        for (const std::string& page : pages) {
            LinkCollector collector(queue, "127.0.0.1", "http://127.0.0.1:8080/wiki/1.html", 1,
                                    KIND_TEXT | KIND_HTML, withRepeated ? &repeated : nullptr);
            collector.Feed(page);
            collector.Finish();
        }
    }
    ReportCounters(state, pages, queue.offers);
}

class DiscardingSink final : public ByteSink {
public:
    std::size_t bytes = 0;
    void Write(const char*, std::size_t length) override { bytes += length; }
    void Finish() override {}
};

void Rewrite(benchmark::State& state, const std::vector<std::string>& pages) {
    DiscardingSink sink;
    for (auto _ : state) {
        for (const std::string& page : pages) {
            ServedPageRewriter rewriter(sink, 1, "127.0.0.1:8080/wiki/1.html");
            rewriter.Feed(page);
            rewriter.Finish();
        }
    }
    benchmark::DoNotOptimize(sink.bytes);
    ReportCounters(state, pages, 0);
}

void BM_ScanWiki(benchmark::State& state) {
    Scan(state, WikiPages());
}
void BM_ScanTree(benchmark::State& state) {
    Scan(state, TreePages());
}
void BM_CollectWiki(benchmark::State& state) {
    Collect(state, WikiPages(), false);
}
void BM_CollectWikiRepeated(benchmark::State& state) {
    Collect(state, WikiPages(), true);
}
void BM_CollectTree(benchmark::State& state) {
    Collect(state, TreePages(), false);
}
void BM_RewriteWiki(benchmark::State& state) {
    Rewrite(state, WikiPages());
}

BENCHMARK(BM_ScanWiki)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectWiki)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectWikiRepeated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteWiki)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
