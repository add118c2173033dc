#pragma once
// The channel store: the data folder and its catalogue of channels, each a
// settings pair and a data pair of switched files, and the user's channel
// order. Kiv keeps one for the life of its main window, Kivaph one while it
// is loaded. The data folder is read from the registry at every use, so a
// move made by another process is seen at once.
// Holds no file open between calls; keeps read name tables and served
// pages (NameTables, ServedPages). Operations may run on several threads at
// once, except that the order is used only with its lock held.

#include <cstdint>
#include <string>

#include "Base/Exception.h"
#include "Platform/Process/NamedMutex.h"
#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Channel/ChannelId.h"
#include "Shared/src/Store/ChannelOrder.h"
#include "Shared/src/Store/NameTableCache.h"
#include "Shared/src/Store/ServedPageCache.h"

class KivDb {
public:
    // Creates or opens the store's named mutex and creates the data folder
    // when missing; a failure ("Failed to create data folder") is kept in
    // ConstructionError(), which the owner checks before any other use.
    KivDb();
    KivDb(const KivDb&) = delete;
    KivDb& operator=(const KivDb&) = delete;

    Win::ErrorHolder& ConstructionError() { return _constructionError; }

    std::u16string DataFolder() const;
    // On failure err holds "Failed to change data folder" with the system's text.
    void SetDataFolder(const std::u16string& path, Win::ErrorHolder& err);
    // The base paths of a channel's settings and data pairs.
    std::u16string InfoBase(ChannelId id) const;
    std::u16string DataBase(ChannelId id) const;

    // The first identifier from 1 up that has no settings switch file.
    ChannelId NewChannelId() const;
    // Saves info under a new identifier and gives it; 0 on failure. The
    // identifier's settings switch is created exclusively, so that creators
    // in other processes never get the same identifier. What creators that
    // were killed left behind is removed first (RemoveUnfinishedCreations),
    // so that their identifiers are taken again.
    ChannelId CreateChannel(const ChannelInfo& info, Win::ErrorHolder& err);
    // Writes the settings' new version and makes it current. On failure the
    // previous version stays current.
    void SaveChannel(ChannelId id, const ChannelInfo& info, Win::ErrorHolder& err);
    // On failure info is unchanged ("Switch file not found" for no such
    // channel; a damaged settings file is deleted: "Unexpected data format").
    void LoadChannel(ChannelId id, ChannelInfo& info, Win::ErrorHolder& err) const;
    // The size of the current data file, 0 when there is none. On failure 0.
    std::uint32_t DataSize(ChannelId id, Win::ErrorHolder& err) const;
    // Marks the channel not synchronized (when it loads) and deletes its data
    // files; the data switch stays. Fails only when the data switch cannot be opened.
    void ClearChannel(ChannelId id, Win::ErrorHolder& err);
    // Deletes the data files and their switch, then the settings files and
    // theirs. Fails when either switch cannot be opened, the data's first.
    void DeleteChannel(ChannelId id, Win::ErrorHolder& err);
    // Copies every channel into folder, makes it the data folder and then
    // deletes the channels' files in the old one. A folder that is the
    // current one (IsSameDataFolder) is left alone. A channel that the
    // enumeration passes over because a file call failed (not because it
    // is damaged) fails the move with that error. On failure err holds
    // the first error, the registry still names the old folder and the old
    // files are untouched.
    void MoveData(const std::u16string& folder, Win::ErrorHolder& err);

    // The user's order; use it only with Order().Lock() held.
    ChannelOrder& Order() { return _order; }
    // Reconciles the order with the channels of the data folder; the
    // caller holds the order's lock. On failure the order is unchanged.
    void ReconcileOrder(Win::ErrorHolder& err);

    // The name tables that the store's object readers keep between reads.
    NameTableCache& NameTables() const { return _nameTables; }
    // The pages that they keep in their served form.
    ServedPageCache& ServedPages() const { return _servedPages; }

private:
    Platform::NamedMutex _mutex;
    Win::ErrorHolder _constructionError;
    ChannelOrder _order;
    mutable NameTableCache _nameTables;
    mutable ServedPageCache _servedPages;
};
