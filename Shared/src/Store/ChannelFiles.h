#pragma once
// The two switched files of one channel in a data folder: the settings
// (the magic 4B 49 01 01 and the settings record) and the data file.
// A settings or data file with a wrong magic, or a data file that does not
// fit its own numbers, is deleted when found, so that the channel's next
// save or synchronization starts afresh. Thread-safe in the sense that
// every call holds the pair it opens for its own duration only.

#include <cstdint>
#include <string>

#include "Base/Exception.h"
#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Channel/ChannelId.h"

inline constexpr char kSettingsMagic[4] = {0x4B, 0x49, 0x01, 0x01};

// Reads the current settings of channel id in folder. A missing switch
// fails with "Switch file not found"; a wrong magic deletes the file and
// fails with "Unexpected data format"; a file too short for the magic
// fails with "File::ReadX: unexpected end of file" and stays. On failure
// info is unchanged.
void LoadSettings(const std::u16string& folder, ChannelId id, ChannelInfo& info, Win::ErrorHolder& err);

// Writes info as the new settings of channel id and makes them current;
// the previous version is deleted. On failure err holds the first error
// and the previous settings stay current.
void SaveSettings(const std::u16string& folder, ChannelId id, const ChannelInfo& info, Win::ErrorHolder& err);

// Makes channel id with info as its first settings, only when neither its
// settings switch nor its first settings file exists. The channel appears
// whole in one step, so that a creator killed midway leaves no channel, and
// of two creators of one identifier exactly one succeeds. On failure err
// holds the first error.
void CreateSettings(const std::u16string& folder, ChannelId id, const ChannelInfo& info,
                    Win::ErrorHolder& err);

// Removes what creators that are gone left in folder: drafts (names with
// kDraftMarker) of channel files, settings versions without a settings
// switch, and empty settings switches that no one holds (left by creators
// killed before switches were made whole). Does nothing while any process
// writes drafts there.
void RemoveUnfinishedCreations(const std::u16string& folder);

enum class DataCheck { eNone, eLayout };

// The size of channel id's current data file, 0 when there is none (a
// missing data switch is made). With eLayout the file is checked first
// (see DataFileReader) and deleted when damaged. On failure the result is 0.
std::uint32_t CurrentDataSize(const std::u16string& folder, ChannelId id, DataCheck check,
                              Win::ErrorHolder& err);
