#pragma once
// The in-process half of the crawl benchmark: one channel crawled over and
// over from url, its objects stored on the crawl's thread, through the
// writer thread, or through the writer thread with pages compressed by the
// compressor threads, in a registry and data folder of its own.

#include <string>

namespace bench {

// Prints the best time of each way over rounds and whether their data
// files are byte for byte the same; answers the exit code.
int CompareStoreModes(const std::string& url, int maxLevel, int rounds);

}  // namespace bench
