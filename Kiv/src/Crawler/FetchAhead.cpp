#include "Kiv/src/Crawler/FetchAhead.h"

#include "Platform/Base/Assert.h"

FetchAhead::FetchAhead(std::size_t connections, std::string_view channelUser,
                       std::string_view channelPassword)
    : _connections(connections == 0 ? 1 : connections), _user(channelUser), _password(channelPassword) {}

FetchAhead::~FetchAhead() {
    DropAll();
}

bool FetchAhead::Ready() {
    if (!_slots.empty() || _failed)
        return !_failed;
    for (std::size_t i = 0; i < _connections && !_failed; ++i) {
        _slots.push_back(std::make_unique<Slot>(_user, _password, _cancel));
        Win::ErrorHolder err;
        _slots.back()->http.OpenInternet(err);
        _failed = static_cast<bool>(err);
    }
    if (_failed)
        _slots.clear();
    return !_failed;
}

void FetchAhead::Start(std::uint64_t number, const QueueItem& item, const FetchedObject::BodyWanted& wanted,
                       const BodyLimit& limit) {
    Slot& slot = SlotOf(number);
    Assert(slot.number == 0);
    slot.number = number;
    slot.item = item;
    slot.growth.Reset();
    slot.thread.Start(
        [&slot, wanted, limit] { slot.object.Fetch(slot.http, slot.item, wanted, limit, slot.growth); });
}

bool FetchAhead::Holds(std::uint64_t number) const {
    return !_slots.empty() && SlotOf(number).number == number;
}

// The body's growth is looked at a few times a second, as often as a
// person can follow it.
FetchedObject& FetchAhead::Wait(std::uint64_t number, BodyProgress* progress) {
    Slot& slot = SlotOf(number);
    Assert(slot.number == number);
    if (!progress) {
        slot.thread.Wait();
        return slot.object;
    }
    std::size_t told = 0;
    while (!slot.thread.WaitFor(std::chrono::milliseconds(100))) {
        std::size_t received = slot.growth.Received();
        if (received != told)
            progress->Bytes(received, slot.growth.Expected());
        told = received;
    }
    return slot.object;
}

void FetchAhead::Release(std::uint64_t number) {
    Slot& slot = SlotOf(number);
    if (slot.number == number)
        slot.number = 0;
}

void FetchAhead::DropAll() {
    Cancel();
    for (std::unique_ptr<Slot>& slot : _slots) {
        slot->thread.Wait();
        slot->number = 0;
        slot->object = FetchedObject();
    }
}
