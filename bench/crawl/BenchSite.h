#pragma once
// The crawl benchmark's site, generated in memory from numbers so that every
// run sees the same bytes: pages "/p/N.html" ("/" is page 0) of 8 to 40 KB
// of text, each linking its ten children in a tree (page N links 10N+1 to
// 10N+10) and showing image "/img/N.gif" of 2 to 12 KB. Every page is at
// most three links from the start. Immutable once made; thread-safe.

#include <map>
#include <string>

namespace bench {

struct SiteObject {
    std::string contentType;
    std::string body;
};

class BenchSite {
public:
    BenchSite(int pages, int images);

    // The object at path, or null.
    const SiteObject* Find(const std::string& path) const;
    std::size_t ObjectCount() const { return _objects.size(); }
    std::size_t TotalBytes() const;

private:
    std::map<std::string, SiteObject> _objects;
};

}  // namespace bench
