#pragma once
// How a crawl hands its objects to the channel's writer: at once on the
// crawl's thread; through a writer thread, so that compressing and writing
// a page overlaps the next request; or through a writer thread with a few
// compressor threads, so that pages are compressed on several cores while
// the writer writes. Whatever the mode, the records reach the data file in
// the order they were handed over and a page's bytes are those the writer's
// store page makes, so the file's bytes do not depend on the mode. A
// store's failure comes back with the number of the item it belonged to.
// Owned by the crawler; the writer must outlive it. Every call from the
// crawl's thread; the crawl touches the writer itself only after Drain.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Base/Exception.h"
#include "Kiv/src/Crawler/ResponseBody.h"

class KivDbClient;

enum class StoreMode { eOnCrawlThread, eWriterThread, eCompressorPool };

struct ItemError {
    std::uint64_t item;
    Win::ErrorHolder error;
};

class ClassicCrawlerStore {
public:
    // Starts the threads of the mode; one that cannot be started leaves its
    // work to the others (in the end to the crawl's thread).
    ClassicCrawlerStore(KivDbClient& writer, StoreMode mode);
    // Makes the stores still queued, then ends the threads.
    ~ClassicCrawlerStore();
    ClassicCrawlerStore(const ClassicCrawlerStore&) = delete;
    ClassicCrawlerStore& operator=(const ClassicCrawlerStore&) = delete;

    // The writer's store page (for HTML and other text), store object and
    // store redirect for item.
    void StorePage(std::uint64_t item, std::string_view url, std::string_view date, ResponseBody page);
    void StoreObject(std::uint64_t item, std::string_view url, std::string_view date,
                     std::string_view contentType, ResponseBody body);
    void StoreRedirect(std::uint64_t item, std::string_view url, std::string_view target);

    // Waits until every store handed over has been made.
    void Drain();
    // The failures of the stores made since the last call, oldest first.
    std::vector<ItemError> TakeErrors();
    // The writer's size after the last store made.
    std::uint32_t WrittenSize() const;
    // What the data file can still take (the writer's RoomLeft after the
    // last store made) less the bytes of the stores still queued.
    std::uint64_t RoomLeft() const;

private:
    struct Store;
    using StorePtr = std::unique_ptr<Store>;

    void Hand(StorePtr store);
    void Make(Store& store);
    void RunWriter();
    void RunCompressor();
    bool FrontWritable() const;
    Store* FirstUncompressed() const;
    void StartThreads();

    KivDbClient& _writer;
    StoreMode _mode;
    mutable std::mutex _lock;
    std::condition_variable _frontChanged;  // for the writer thread
    std::condition_variable _pageWaiting;   // for the compressors
    std::condition_variable _storeMade;     // for the crawl's thread
    std::deque<StorePtr> _queued;           // in crawl order; the front is written first
    std::size_t _queuedBytes = 0;
    bool _ending = false;
    std::vector<ItemError> _errors;
    std::uint32_t _written = 0;
    std::uint64_t _room = 0;
    std::thread _writerThread;
    std::vector<std::thread> _compressors;
};
