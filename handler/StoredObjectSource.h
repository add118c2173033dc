#pragma once
// A source over one stored object, through the object reader it owns.

#include <string_view>

#include "Shared/src/Store/KivDb_ObjStm.h"
#include "handler/DataSource.h"

class StoredObjectSource final : public DataSource {
public:
    // The store must remain live while the source exists.
    StoredObjectSource(const KivDb& db, ChannelId id, std::string_view key) : _reader(db, id, key) {}
    const ObjStm& Reader() const { return _reader; }

    // A read error of the store gives E_FAIL with *count 0.
    HRESULT Read(void* buffer, ULONG capacity, ULONG* count) override;
    ULONG Size() const override { return _reader.Size(); }

private:
    ObjStm _reader;
};
