#pragma once
// How a crawl hands its objects to the channel's writer: either at once on
// the crawl's thread, or through a writer thread, so that compressing and
// writing a page overlaps the next request. Either way the records reach
// the data file in the order they were handed over, so the file's bytes do
// not depend on the mode. A store's failure comes back with the number of
// the item it belonged to.
// Owned by the crawler; the writer must outlive it. Every call from the
// crawl's thread; the crawl touches the writer itself only after Drain.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "Kiv/src/Crawler/ResponseBody.h"
#include "WinLib2/Exception.h"

class KivDbClient;

enum class StoreMode { eOnCrawlThread, eWriterThread };

struct ItemError {
    std::uint64_t item;
    ErrorHolder error;
};

class ClassicCrawlerStore {
public:
    ClassicCrawlerStore(KivDbClient& writer, StoreMode mode);
    // Makes the stores still queued, then ends the writer thread.
    ~ClassicCrawlerStore();
    ClassicCrawlerStore(const ClassicCrawlerStore&) = delete;
    ClassicCrawlerStore& operator=(const ClassicCrawlerStore&) = delete;

    // The writer's store page, store object and store redirect for item.
    void StorePage(std::uint64_t item, std::string_view url, std::string_view date, std::string page);
    void StoreText(std::uint64_t item, std::string_view url, std::string_view date, ResponseBody body);
    void StoreObject(std::uint64_t item, std::string_view url, std::string_view date,
                     std::string_view contentType, ResponseBody body);
    void StoreRedirect(std::uint64_t item, std::string_view url, std::string_view target);

    // Waits until every store handed over has been made.
    void Drain();
    // The failures of the stores made since the last call, oldest first.
    std::vector<ItemError> TakeErrors();
    // The writer's size after the last store made.
    std::uint32_t WrittenSize() const;

private:
    enum class Kind { ePage, eText, eObject, eRedirect };
    struct Store {
        Kind kind;
        std::uint64_t item;
        std::string url;
        std::string date;
        std::string typeOrTarget;
        std::string page;
        ResponseBody body;

        std::size_t Bytes() const { return page.size() + body.Size(); }
    };

    void Hand(Store store);
    void Make(Store& store);
    void RunWriter();

    KivDbClient& _writer;
    StoreMode _mode;
    mutable std::mutex _lock;
    std::condition_variable _changed;
    std::deque<Store> _queued;
    std::size_t _queuedBytes = 0;
    bool _making = false;
    bool _ending = false;
    std::vector<ItemError> _errors;
    std::uint32_t _written = 0;
    std::thread _thread;
};
