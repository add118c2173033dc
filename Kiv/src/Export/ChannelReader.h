#pragma once
// What the export reads of one channel: its settings, its current data file
// open for reading and the file's URL table. The export writes nothing into
// the store; a damaged data file is deleted, as every reader of the store
// does, so that the channel's next synchronization starts afresh.
// Owns the open data file; the channel's data switch is held only while the
// file is opened. One thread at a time.

#include "Base/Exception.h"
#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Channel/ChannelId.h"
#include "Shared/src/Store/DataFileReader.h"
#include "Shared/src/Store/StrTable.h"

class KivDb;

class ChannelReader {
public:
    ChannelReader() = default;
    ChannelReader(const ChannelReader&) = delete;
    ChannelReader& operator=(const ChannelReader&) = delete;

    // Loads the channel's settings and, when it has a data file, opens it,
    // checks it and reads its URL table. A channel without a data file
    // opens with HasData() false. On failure err holds the store's error
    // and HasData() is false.
    void Open(const KivDb& db, ChannelId id, Win::ErrorHolder& err);

    const ChannelInfo& Settings() const { return _settings; }
    bool HasData() const { return _data.IsOpen(); }
    DataFileReader& Data() { return _data; }
    const StrTable& Names() const { return _names; }

private:
    void OpenData(const std::u16string& dataBase, Win::ErrorHolder& err);

    ChannelInfo _settings;
    DataFileReader _data;
    StrTable _names;
};
