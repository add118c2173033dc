#pragma once
// The URLs a crawl has met, for the question "is this one known?": a hash
// set keyed by the URL folded to lower case (ASCII), so that a lookup costs
// one pass over the URL instead of a compare per level of a tree; two URLs
// are the same one when their whole texts are equal ignoring letter case.
// Holds views of texts it does not own, which must stay put while the set
// lives (the crawl's pooled URLs). Not thread-safe.

#include <cstddef>
#include <string_view>
#include <unordered_set>

class KnownUrlSet {
public:
    KnownUrlSet();
    KnownUrlSet(const KnownUrlSet&) = delete;
    KnownUrlSet& operator=(const KnownUrlSet&) = delete;

    bool Contains(std::string_view url) const { return _urls.find(url) != _urls.end(); }
    // Adds url (a text that stays put) unless a URL the same as it is known.
    void Add(std::string_view url) { _urls.insert(url); }
    std::size_t Size() const { return _urls.size(); }

private:
    struct FoldedHash {
        std::size_t operator()(std::string_view url) const;
    };
    struct SameUrlText {
        bool operator()(std::string_view a, std::string_view b) const;
    };

    std::unordered_set<std::string_view, FoldedHash, SameUrlText> _urls;
};
