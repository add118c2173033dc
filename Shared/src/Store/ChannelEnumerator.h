#pragma once
// Goes through the channels of a data folder in the order in which the file
// system lists their settings switch files ("*.info.sw"), yielding each
// channel's identifier, settings and current data size. A channel that does
// not load completely (its switch held by someone else or damaged, its
// settings or data file damaged) is passed over silently; a missing data
// switch is made on the way. Owns its folder search; one thread.

#include <cstdint>
#include <string>

#include "Base/Exception.h"
#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Channel/ChannelId.h"
#include "WinLib2/FindFile.h"

class ChannelEnumerator {
public:
    // Stands on the first channel of folder that loads, or at the end.
    explicit ChannelEnumerator(const std::u16string& folder);
    ChannelEnumerator(const ChannelEnumerator&) = delete;
    ChannelEnumerator& operator=(const ChannelEnumerator&) = delete;

    bool AtEnd() const { return _search.AtEnd(); }
    // The current channel; the enumerator must not be at its end.
    ChannelId Id() const { return _id; }
    const ChannelInfo& Settings() const { return _settings; }
    std::uint32_t DataSize() const { return _dataSize; }
    // Goes to the next channel that loads; not at the end.
    void Next();
    // The error of the first channel passed over so far because a file call
    // failed (a full disk, a failing device, a switch held by someone
    // else) rather than because its files are damaged; empty when none was.
    Win::ErrorHolder& CallFailure() { return _callFailure; }

private:
    // Stays on the search's entry when it loads, else goes on to one that does.
    void SkipToLoadable();
    bool Load(const std::u16string& switchName);

    std::u16string _folder;
    Win::FindFile _search;
    ChannelId _id = 0;
    ChannelInfo _settings;
    std::uint32_t _dataSize = 0;
    Win::ErrorHolder _callFailure;
};
