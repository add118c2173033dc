// bench_crawl: the crawl benchmark's site and its in-process measurements.
//   bench_crawl serve [--pages N] [--images N] [--wiki] [--delay MS] [--log FILE]
//       serves the site (the link-heavy wiki shape with --wiki) on 127.0.0.1 until its standard input closes;
//       prints the site's address on its first line. With --delay or --log the address is that of a proxy in
//       front of the site that holds every response for MS milliseconds and writes the paths asked for to
//       FILE
//   bench_crawl compare URL [--max-level N] [--rounds N]
//       crawls URL in process, storing on the crawl's thread, through the
//       writer thread and through the writer with the compressors, and
//       compares the times and the data files
// The script bench/crawl/run drives it against kivctl and wget.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "BenchSite.h"
#include "Compare.h"
#include "DelayProxy.h"
#include "SiteServer.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_crawl serve [--pages N] [--images N] [--wiki] [--delay MS] [--log FILE]\n"
                 "       bench_crawl compare URL [--max-level N] [--rounds N]\n");
    return 2;
}

struct ProxyOptions {
    int delayMs = -1;  // no proxy unless given (or a log is)
    std::string log;
};

int Serve(int pages, int images, bench::SiteShape shape, const ProxyOptions& proxyOptions) {
    bench::BenchSite site(pages, images, shape);
    bench::SiteServer server(site);
    std::unique_ptr<bench::DelayProxy> proxy;
    if (proxyOptions.delayMs >= 0 || !proxyOptions.log.empty())
        proxy = std::make_unique<bench::DelayProxy>(
            server.Port(), std::chrono::milliseconds(std::max(proxyOptions.delayMs, 0)), proxyOptions.log);
    int port = proxy ? proxy->Port() : server.Port();
    if (server.Port() == 0 || port == 0) {
        std::fprintf(stderr, "bench_crawl: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::printf("http://127.0.0.1:%d/\n%zu objects, %zu bytes\n", port, site.ObjectCount(),
                site.TotalBytes());
    std::fflush(stdout);
    char ignored[256];
    while (read(STDIN_FILENO, ignored, sizeof ignored) > 0) {
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    bool compare = std::strcmp(argv[1], "compare") == 0;
    if (!compare && std::strcmp(argv[1], "serve") != 0)
        return Usage();
    int first = compare ? 3 : 2;
    if (compare && argc < 3)
        return Usage();
    int pages = 1000, images = 1000, maxLevel = 4, rounds = 3;
    bench::SiteShape shape = bench::SiteShape::eTree;
    ProxyOptions proxy;
    for (int i = first; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--wiki") == 0 && !compare) {
            shape = bench::SiteShape::eWiki;
            --i;
            continue;
        }
        if (i + 1 >= argc)
            return Usage();
        int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--log") == 0 && !compare) {
            proxy.log = argv[i + 1];
            continue;
        }
        if (std::strcmp(argv[i], "--delay") == 0 && !compare) {
            proxy.delayMs = value;
            continue;
        }
        if (std::strcmp(argv[i], "--pages") == 0 && !compare)
            pages = value;
        else if (std::strcmp(argv[i], "--images") == 0 && !compare)
            images = value;
        else if (std::strcmp(argv[i], "--max-level") == 0 && compare)
            maxLevel = value;
        else if (std::strcmp(argv[i], "--rounds") == 0 && compare)
            rounds = value;
        else
            return Usage();
    }
    if (compare)
        return rounds > 0 ? bench::CompareStoreModes(argv[2], maxLevel, rounds) : Usage();
    return pages > 0 && images >= 0 ? Serve(pages, images, shape, proxy) : Usage();
}
