#pragma once
// The fetches a crawl runs ahead of itself: up to a number of objects
// (its connections) fetched at once, each on a thread and a connection of
// its own, while the crawl handles the objects before them in order. A
// slot's thread makes its HTTP calls itself, each ending by "TimeOut" (see
// CallThread in HttpFetcher.h), so an object costs no hand-over to a
// request thread and back. An
// object is known by its number in the crawl; object n is fetched in slot
// n mod the number of slots, so a slot is free once the crawl has handled
// the object a round before. Owned and called by the crawl's thread;
// Cancel may be called from any thread. Every fetch under way ends before
// the fetches go.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Kiv/src/Crawler/FetchedObject.h"
#include "Kiv/src/Crawler/ScanThread.h"

class FetchAhead {
public:
    // connections: the most fetches at once (at least 1); the credentials
    // are the channel's, as HttpFetcher takes them.
    FetchAhead(std::size_t connections, std::string_view channelUser, std::string_view channelPassword);
    ~FetchAhead();
    FetchAhead(const FetchAhead&) = delete;
    FetchAhead& operator=(const FetchAhead&) = delete;

    std::size_t Connections() const { return _connections; }
    // Opens the slots on first use; false when they cannot be had, and then
    // nothing is ever fetched ahead.
    bool Ready();
    // Starts fetching object number of the crawl; its slot must be free.
    void Start(std::uint64_t number, const QueueItem& item, const FetchedObject::BodyWanted& wanted,
               const BodyLimit& limit);
    bool Holds(std::uint64_t number) const;
    // Waits for object number's fetch to end and gives its answer, which
    // stays the slot's until Release(number). Meanwhile progress, when
    // given, is told on the caller's thread how the body grows.
    FetchedObject& Wait(std::uint64_t number, BodyProgress* progress = nullptr);
    void Release(std::uint64_t number);
    // Ends every fetch under way at its next step and drops what was fetched.
    void DropAll();
    // No further fetches start; those under way run to their end and are
    // handled as before.
    void StopStarting() { _connections = 1; }
    // Makes every fetch under way end at its next step; any thread.
    void Cancel() { _cancel.store(1); }

private:
    // How the body of a slot's fetch grows, kept for the thread that waits.
    class Growth final : public BodyProgress {
    public:
        void Bytes(std::size_t received, std::uint32_t expected) override {
            _expected.store(expected);
            _received.store(received);
        }
        void Reset() { Bytes(0, 0); }
        std::size_t Received() const { return _received.load(); }
        std::uint32_t Expected() const { return _expected.load(); }

    private:
        std::atomic<std::size_t> _received{0};
        std::atomic<std::uint32_t> _expected{0};
    };

    struct Slot {
        Slot(std::string_view user, std::string_view password, const std::atomic<std::int32_t>& cancel)
            : http(user, password, cancel, CallThread::eCallersThread) {}
        HttpFetcher http;
        Growth growth;
        QueueItem item{};
        FetchedObject object;
        std::uint64_t number = 0;  // 0: free
        ScanThread thread;         // last: it ends before what its task uses goes
    };

    Slot& SlotOf(std::uint64_t number) const { return *_slots[number % _slots.size()]; }

    std::size_t _connections;
    std::string _user;
    std::string _password;
    std::atomic<std::int32_t> _cancel{0};  // 1 ends the fetches
    std::vector<std::unique_ptr<Slot>> _slots;
    bool _failed = false;
};
