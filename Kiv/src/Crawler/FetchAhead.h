#pragma once
// The fetches a crawl runs ahead of itself: up to a number of objects
// (its connections) under way at once, each on a network connection of its
// own, while the crawl handles the objects before them in order. All of
// them move on the crawl's own thread: their requests are sent when they
// start, and whenever the crawl waits for one answer the HTTP library moves
// every transfer under way (see HttpFetcher::StartRequest), so no object
// costs a hand-over between threads. An object is known by its number in
// the crawl; object n is fetched in slot n mod the number of slots, so a
// slot is free once the crawl has handled the object a round before. Owned
// and called by the crawl's thread; Cancel may be called from any thread.
// Every fetch under way ends when the fetches go.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Kiv/src/Crawler/FetchedObject.h"

class FetchAhead {
public:
    // connections: the most fetches at once (at least 1); the credentials
    // are the channel's, as HttpFetcher takes them.
    FetchAhead(std::size_t connections, std::string_view channelUser, std::string_view channelPassword);
    ~FetchAhead();
    FetchAhead(const FetchAhead&) = delete;
    FetchAhead& operator=(const FetchAhead&) = delete;

    std::size_t Connections() const { return _connections; }
    // Opens the fetches' HTTP side on first use; false when it cannot be
    // had, and then nothing is ever fetched ahead.
    bool Ready();
    // Starts fetching object number of the crawl; its slot must be free.
    void Start(std::uint64_t number, const QueueItem& item, const FetchedObject::BodyWanted& wanted,
               const BodyLimit& limit);
    bool Holds(std::uint64_t number) const;
    // Waits for object number's fetch to end and gives its answer, which
    // stays the slot's until Release(number). Meanwhile progress, when
    // given, is told how the body grows.
    FetchedObject& Wait(std::uint64_t number, BodyProgress* progress = nullptr);
    void Release(std::uint64_t number);
    // Ends every fetch under way and drops what was fetched.
    void DropAll();
    // No further fetches start; those under way run to their end and are
    // handled as before.
    void StopStarting() { _connections = 1; }
    // Makes every fetch under way end at its next step; any thread.
    void Cancel() { _cancel.store(1); }

private:
    class Unwatched final : public BodyProgress {
    public:
        void Bytes(std::size_t, std::uint32_t) override {}
    };

    struct Slot {
        QueueItem item{};
        FetchedObject object;
        FetchedObject::BodyWanted wanted;
        BodyLimit limit;
        std::uint64_t number = 0;  // 0: free
        bool answered = false;     // the fetch has ended
    };

    Slot& SlotOf(std::uint64_t number) { return _slots[number % _slots.size()]; }
    const Slot& SlotOf(std::uint64_t number) const { return _slots[number % _slots.size()]; }

    std::size_t _connections;
    std::atomic<std::int32_t> _cancel{0};  // 1 ends the fetches
    HttpFetcher _http;
    std::vector<Slot> _slots;
    bool _failed = false;
};
