#include "Kiv/src/Crawler/ClassicCrawlerStore.h"

#include <system_error>
#include <utility>

#include "Kiv/src/Crawler/PendingStore.h"
#include "Shared/src/Store/KivDb_Client.h"

namespace {
// The crawl waits when this much is queued, so memory stays bounded when
// the writer falls behind.
constexpr std::size_t kMostQueuedStores = 32;
constexpr std::size_t kMostQueuedBytes = 8 * 1024 * 1024;
// Compressing a page takes longer than fetching it, but a few cores keep
// up with the network.
constexpr unsigned kMostCompressors = 8;

unsigned CompressorCount() {
    unsigned cores = std::thread::hardware_concurrency();
    unsigned spare = cores > 3 ? cores - 3 : 1;  // the crawl's, the request and the writer thread keep theirs
    return spare < kMostCompressors ? spare : kMostCompressors;
}
}  // namespace

// A page waits for a compressor, unless it is to be compressed by the writer's store page.
struct ClassicCrawlerStore::Store {
    enum class Stage { eUncompressed, eCompressing, eReady };

    explicit Store(PendingStore what) : pending(std::move(what)) {}

    PendingStore pending;
    Stage stage = Stage::eReady;
    std::size_t bytes = 0;  // counted against kMostQueuedBytes while queued
};

ClassicCrawlerStore::ClassicCrawlerStore(KivDbClient& writer, StoreMode mode)
    : _writer(writer), _mode(mode), _written(writer.SizeSoFar()), _room(writer.RoomLeft()) {
    StartThreads();
}

// The compressors come first: the writer asks whether there are any.
void ClassicCrawlerStore::StartThreads() {
    unsigned compressors = _mode == StoreMode::eCompressorPool ? CompressorCount() : 0;
    for (unsigned i = 0; i < compressors; ++i) {
        try {
            _compressors.emplace_back([this] { RunCompressor(); });
        } catch (const std::system_error&) {
            break;  // the writer compresses what no compressor takes
        }
    }
    if (_mode == StoreMode::eOnCrawlThread)
        return;
    try {
        _writerThread = std::thread([this] { RunWriter(); });
    } catch (const std::system_error&) {
        _mode = StoreMode::eOnCrawlThread;
    }
}

ClassicCrawlerStore::~ClassicCrawlerStore() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _ending = true;
    }
    _frontChanged.notify_all();
    _pageWaiting.notify_all();
    for (std::thread& compressor : _compressors)
        compressor.join();
    if (_writerThread.joinable())
        _writerThread.join();
}

void ClassicCrawlerStore::StorePage(std::uint64_t item, std::string_view url, std::string_view date,
                                    ResponseBody page) {
    Hand(std::make_unique<Store>(PendingStore::Page(item, url, date, std::move(page))));
}

void ClassicCrawlerStore::StoreObject(std::uint64_t item, std::string_view url, std::string_view date,
                                      std::string_view contentType, ResponseBody body) {
    Hand(std::make_unique<Store>(PendingStore::Object(item, url, date, contentType, std::move(body))));
}

void ClassicCrawlerStore::StoreRedirect(std::uint64_t item, std::string_view url, std::string_view target) {
    Hand(std::make_unique<Store>(PendingStore::Redirect(item, url, target)));
}

void ClassicCrawlerStore::Hand(StorePtr store) {
    bool compressAhead = _mode == StoreMode::eCompressorPool && store->pending.IsPage();
    store->stage = compressAhead ? Store::Stage::eUncompressed : Store::Stage::eReady;
    if (_mode == StoreMode::eOnCrawlThread) {
        Make(*store);
        return;
    }
    std::unique_lock<std::mutex> lock(_lock);
    _storeMade.wait(lock,
                    [this] { return _queued.size() < kMostQueuedStores && _queuedBytes < kMostQueuedBytes; });
    store->bytes = store->pending.Bytes();
    _queuedBytes += store->bytes;
    _queued.push_back(std::move(store));
    // The writer waits only on the front; a store behind it changes nothing for it.
    bool wakeWriter = _queued.size() == 1 && FrontWritable();
    lock.unlock();
    if (compressAhead)
        _pageWaiting.notify_one();
    if (wakeWriter)
        _frontChanged.notify_one();
}

void ClassicCrawlerStore::Drain() {
    std::unique_lock<std::mutex> lock(_lock);
    _storeMade.wait(lock, [this] { return _queued.empty(); });
}

std::vector<ItemError> ClassicCrawlerStore::TakeErrors() {
    std::lock_guard<std::mutex> guard(_lock);
    return std::move(_errors);
}

std::uint32_t ClassicCrawlerStore::WrittenSize() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _written;
}

std::uint64_t ClassicCrawlerStore::RoomLeft() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _queuedBytes < _room ? _room - _queuedBytes : 0;
}

// Runs on the crawl's thread or on the writer thread, never on both at once.
void ClassicCrawlerStore::Make(Store& store) {
    Win::ErrorHolder err;
    store.pending.Write(_writer, err);
    std::uint32_t written = _writer.SizeSoFar();
    std::uint64_t room = _writer.RoomLeft();
    std::lock_guard<std::mutex> guard(_lock);
    _written = written;
    _room = room;
    if (err)
        _errors.push_back(ItemError{store.pending.Item(), std::move(err)});
}

// Writes the stores strictly in the order they came. Without compressors
// (none could be started) the writer compresses the pages itself.
void ClassicCrawlerStore::RunWriter() {
    std::unique_lock<std::mutex> lock(_lock);
    while (true) {
        _frontChanged.wait(
            lock, [this] { return (_queued.empty() && _ending) || (!_queued.empty() && FrontWritable()); });
        if (_queued.empty())
            return;
        Store& front = *_queued.front();
        bool compress = front.stage == Store::Stage::eUncompressed;  // only when no compressor runs
        front.stage = Store::Stage::eReady;
        lock.unlock();
        if (compress)
            front.pending.Compress();
        Make(front);
        lock.lock();
        _queuedBytes -= front.bytes;
        _queued.pop_front();
        _storeMade.notify_all();
    }
}

void ClassicCrawlerStore::RunCompressor() {
    std::unique_lock<std::mutex> lock(_lock);
    while (true) {
        _pageWaiting.wait(lock, [this] { return _ending || FirstUncompressed(); });
        Store* page = FirstUncompressed();
        if (!page)
            return;
        page->stage = Store::Stage::eCompressing;
        lock.unlock();
        page->pending.Compress();
        lock.lock();
        page->stage = Store::Stage::eReady;
        if (page == _queued.front().get())
            _frontChanged.notify_one();
    }
}

// The front is ready, or waits for a compression that only the writer can make.
bool ClassicCrawlerStore::FrontWritable() const {
    Store::Stage stage = _queued.front()->stage;
    return stage == Store::Stage::eReady || (stage == Store::Stage::eUncompressed && _compressors.empty());
}

ClassicCrawlerStore::Store* ClassicCrawlerStore::FirstUncompressed() const {
    for (const StorePtr& store : _queued)
        if (store->stage == Store::Stage::eUncompressed)
            return store.get();
    return nullptr;
}
