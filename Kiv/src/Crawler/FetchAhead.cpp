/*
 * Keeps a ring of slots, each used for one fetch from Start through Wait to Release, all on one
 * shared HttpFetcher. Ready must succeed before Start, Wait or Release, because it creates the
 * slots that a number is divided by.
 */
#include "Kiv/src/Crawler/FetchAhead.h"

#include "Platform/Base/Assert.h"

FetchAhead::FetchAhead(std::size_t connections, std::string_view channelUser,
                       std::string_view channelPassword)
    : _connections(connections == 0 ? 1 : connections),
      _http(channelUser, channelPassword, _cancel, _connections) {}

FetchAhead::~FetchAhead() {
    DropAll();
}

bool FetchAhead::Ready() {
    if (!_slots.empty() || _failed)
        return !_failed;
    Win::ErrorHolder err;
    _http.OpenInternet(err);
    _failed = static_cast<bool>(err);
    // The slot count is fixed here. StopStarting lowers _connections later without resizing, so
    // numbers under way still find their slots.
    if (!_failed)
        _slots.resize(_connections);
    return !_failed;
}

void FetchAhead::Start(std::uint64_t number, const QueueItem& item, const FetchedObject::BodyWanted& wanted,
                       const BodyLimit& limit) {
    Slot& slot = SlotOf(number);
    Assert(slot.number == 0);
    slot.number = number;
    slot.item = item;
    slot.wanted = wanted;
    slot.limit = limit;
    slot.answered = false;
    slot.object.Start(_http, slot.item);
}

bool FetchAhead::Holds(std::uint64_t number) const {
    return !_slots.empty() && SlotOf(number).number == number;
}

FetchedObject& FetchAhead::Wait(std::uint64_t number, BodyProgress* progress) {
    Slot& slot = SlotOf(number);
    Assert(slot.number == number);
    // Finish runs once for each fetch; later waits give the kept answer.
    if (!slot.answered) {
        Unwatched unwatched;
        slot.object.Finish(_http, slot.item, slot.wanted, slot.limit, progress ? *progress : unwatched);
        slot.answered = true;
    }
    return slot.object;
}

void FetchAhead::Release(std::uint64_t number) {
    Slot& slot = SlotOf(number);
    // A slot reused since is left alone: with 4 slots, releasing 5 does nothing while 9 is held.
    if (slot.number == number)
        slot.number = 0;
}

void FetchAhead::DropAll() {
    Cancel();
    for (Slot& slot : _slots) {
        slot.number = 0;
        slot.object = FetchedObject();
    }
}
