#pragma once
// The crawl benchmark's site, generated in memory from numbers so that every
// run sees the same bytes: pages "/p/N.html" ("/" is page 0) of 8 to 40 KB
// of text, each linking its ten children in a tree (page N links 10N+1 to
// 10N+10) and showing image "/img/N.gif" of 2 to 12 KB. Every page is at
// most three links from the start. The wiki shape is link-heavy instead:
// pages "/wiki/N.html" ("/" is page 0) of about 40 KB, each carrying the
// same few hundred navigation links, its ten children, a related page per
// paragraph and two pictures "/w/img/N.gif". Immutable once made;
// thread-safe.

#include <map>
#include <string>

namespace bench {

struct SiteObject {
    std::string contentType;
    std::string body;
};

enum class SiteShape { eTree, eWiki };

class BenchSite {
public:
    BenchSite(int pages, int images, SiteShape shape = SiteShape::eTree);

    // The object at path, or null.
    const SiteObject* Find(const std::string& path) const;
    std::size_t ObjectCount() const { return _objects.size(); }
    std::size_t TotalBytes() const;

private:
    void MakeTree(int pages, int images);
    void MakeWiki(int pages, int images);

    std::map<std::string, SiteObject> _objects;
};

}  // namespace bench
