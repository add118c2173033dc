#include "Kiv/src/Crawler/ClassicCrawlerStore.h"

#include "Shared/src/DataFileLayout.h"
#include "Shared/src/KivDb_Client.h"
#include "Shared/src/StoreErrors.h"

namespace {
// The crawl waits when this much is queued, so memory stays bounded when
// the writer falls behind.
constexpr std::size_t kMostQueuedStores = 32;
constexpr std::size_t kMostQueuedBytes = 8 * 1024 * 1024;
}  // namespace

ClassicCrawlerStore::ClassicCrawlerStore(KivDbClient& writer, StoreMode mode)
    : _writer(writer), _mode(mode), _written(writer.SizeSoFar()) {
    if (_mode == StoreMode::eWriterThread)
        _thread = std::thread([this] { RunWriter(); });
}

ClassicCrawlerStore::~ClassicCrawlerStore() {
    if (!_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(_lock);
        _ending = true;
    }
    _changed.notify_all();
    _thread.join();
}

void ClassicCrawlerStore::StorePage(std::uint64_t item, std::string_view url, std::string_view date,
                                    std::string page) {
    Hand(Store{Kind::ePage, item, std::string(url), std::string(date), {}, std::move(page), {}});
}

void ClassicCrawlerStore::StoreText(std::uint64_t item, std::string_view url, std::string_view date,
                                    ResponseBody body) {
    Hand(Store{Kind::eText, item, std::string(url), std::string(date), {}, {}, std::move(body)});
}

void ClassicCrawlerStore::StoreObject(std::uint64_t item, std::string_view url, std::string_view date,
                                      std::string_view contentType, ResponseBody body) {
    Hand(Store{Kind::eObject,
               item,
               std::string(url),
               std::string(date),
               std::string(contentType),
               {},
               std::move(body)});
}

void ClassicCrawlerStore::StoreRedirect(std::uint64_t item, std::string_view url, std::string_view target) {
    Hand(Store{Kind::eRedirect, item, std::string(url), {}, std::string(target), {}, {}});
}

void ClassicCrawlerStore::Hand(Store store) {
    if (_mode == StoreMode::eOnCrawlThread) {
        Make(store);
        return;
    }
    std::unique_lock<std::mutex> lock(_lock);
    _changed.wait(lock,
                  [this] { return _queued.size() < kMostQueuedStores && _queuedBytes < kMostQueuedBytes; });
    _queuedBytes += store.Bytes();
    _queued.push_back(std::move(store));
    _changed.notify_all();
}

void ClassicCrawlerStore::Drain() {
    std::unique_lock<std::mutex> lock(_lock);
    _changed.wait(lock, [this] { return _queued.empty() && !_making; });
}

std::vector<ItemError> ClassicCrawlerStore::TakeErrors() {
    std::lock_guard<std::mutex> guard(_lock);
    return std::move(_errors);
}

std::uint32_t ClassicCrawlerStore::WrittenSize() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _written;
}

// Runs on the crawl's thread or on the writer thread, never on both at once.
void ClassicCrawlerStore::Make(Store& store) {
    ErrorHolder err;
    std::string_view bytes = store.kind == Kind::ePage ? std::string_view(store.page) : store.body.View();
    if (bytes.size() > DataFile::kMaxSize) {
        RaiseFixedError(err, kDataFileFull);
    } else {
        auto size = static_cast<std::uint32_t>(bytes.size());
        switch (store.kind) {
            case Kind::ePage:
            case Kind::eText:
                _writer.StorePage(store.url, store.date, bytes.data(), size, err);
                break;
            case Kind::eObject:
                _writer.StoreObject(store.url, store.date, store.typeOrTarget, bytes.data(), size, err);
                break;
            case Kind::eRedirect:
                _writer.StoreRedirect(store.url, store.typeOrTarget, err);
                break;
        }
    }
    std::uint32_t written = _writer.SizeSoFar();
    std::lock_guard<std::mutex> guard(_lock);
    _written = written;
    if (err)
        _errors.push_back(ItemError{store.item, std::move(err)});
}

void ClassicCrawlerStore::RunWriter() {
    std::unique_lock<std::mutex> lock(_lock);
    while (true) {
        _changed.wait(lock, [this] { return !_queued.empty() || _ending; });
        if (_queued.empty())
            return;
        Store store = std::move(_queued.front());
        _queued.pop_front();
        _queuedBytes -= store.Bytes();
        _making = true;
        lock.unlock();
        Make(store);
        lock.lock();
        _making = false;
        _changed.notify_all();
    }
}
