#include "Shared/src/Store/KivDb.h"

#include <vector>

#include "Shared/src/Store/ChannelEnumerator.h"
#include "Shared/src/Store/ChannelFiles.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/SwitchedFile.h"
#include "WinLib2/File.h"

namespace {
constexpr const char16_t* kStoreMutexName = u"{D1B88A6C-AD8A-4b6f-80D9-2111C1D52BA3}";

void DeleteVersions(const SwitchedFile& pair) {
    DeleteFileIfThere(pair.Current());
    DeleteFileIfThere(pair.Other());
}

// Deletes both versions and then the switch; the pair ends closed.
void DeletePair(SwitchedFile& pair) {
    std::u16string switchPath = pair.SwitchPath();
    DeleteVersions(pair);
    pair.Close();
    DeleteFileIfThere(switchPath);
}

// Opens the pair of base with mustExist and deletes all of it.
void DeletePairAt(const std::u16string& base, MustExist mustExist, Win::ErrorHolder& err) {
    SwitchedFile pair;
    pair.Open(base, mustExist, err);
    if (!err)
        DeletePair(pair);
}

// Copies the current version of from over the other version of the pair
// at base and makes it current there.
void CopyPair(const SwitchedFile& from, const std::u16string& base, Win::ErrorHolder& err) {
    SwitchedFile to;
    to.Open(base, MustExist::eNo, err);
    if (!err)
        Win::File::Copy(from.Current(), to.Other(), Win::FileOverwrite::eAllowed, err);
    if (!err)
        to.Commit(err);
    if (!err)
        DeleteFileIfThere(to.Other());
}

void CopyChannel(const std::u16string& from, const std::u16string& to, ChannelId id, Win::ErrorHolder& err) {
    SwitchedFile settings;
    settings.Open(PathIn(from, InfoBaseName(id)), MustExist::eYes, err);
    if (!err)
        CopyPair(settings, PathIn(to, InfoBaseName(id)), err);
    if (err)
        return;
    SwitchedFile data;
    data.Open(PathIn(from, DataBaseName(id)), MustExist::eNo, err);
    if (!err && Win::File::Exists(data.Current()))
        CopyPair(data, PathIn(to, DataBaseName(id)), err);
}

// Deletion in the folder left behind: a channel whose settings switch
// cannot be opened is passed over entirely.
void DeleteChannelLeftIn(const std::u16string& folder, ChannelId id) {
    Win::ErrorHolder ignored;
    DeletePairAt(PathIn(folder, InfoBaseName(id)), MustExist::eYes, ignored);
    if (ignored)
        return;
    DeletePairAt(PathIn(folder, DataBaseName(id)), MustExist::eYes, ignored);
}
}  // namespace

KivDb::KivDb() {
    _mutex.CreateOrOpen(kStoreMutexName);
    std::u16string folder = DataFolder();
    if (!Win::File::IsFolder(folder))
        CreateDataFolder(folder, _constructionError);
}

std::u16string KivDb::DataFolder() const {
    return DataFolderPath();
}

void KivDb::SetDataFolder(const std::u16string& path, Win::ErrorHolder& err) {
    SetDataFolderPath(path, err);
}

std::u16string KivDb::InfoBase(ChannelId id) const {
    return PathIn(DataFolder(), InfoBaseName(id));
}

std::u16string KivDb::DataBase(ChannelId id) const {
    return PathIn(DataFolder(), DataBaseName(id));
}

ChannelId KivDb::NewChannelId() const {
    std::u16string folder = DataFolder();
    ChannelId id = 1;
    while (Win::File::Exists(PathIn(folder, InfoBaseName(id) + u".sw")))
        ++id;
    return id;
}

// What killed creators left is removed first, so that their identifiers
// are free again. Another creator may take the free identifier first (two
// kivctl add at once), or one killed while creating may have left its
// settings file behind while others were creating; then the next free one
// is tried.
ChannelId KivDb::CreateChannel(const ChannelInfo& info, Win::ErrorHolder& err) {
    std::u16string folder = DataFolder();
    RemoveUnfinishedCreations(folder);
    for (ChannelId id = NewChannelId();; ++id) {
        CreateSettings(folder, id, info, err);
        if (!err)
            return id;
        std::u16string base = PathIn(folder, InfoBaseName(id));
        if (!Win::File::Exists(base + u".sw") && !Win::File::Exists(base + u".b"))
            return 0;
        err.Release();
    }
}

void KivDb::SaveChannel(ChannelId id, const ChannelInfo& info, Win::ErrorHolder& err) {
    SaveSettings(DataFolder(), id, info, err);
}

void KivDb::LoadChannel(ChannelId id, ChannelInfo& info, Win::ErrorHolder& err) const {
    LoadSettings(DataFolder(), id, info, err);
}

std::uint32_t KivDb::DataSize(ChannelId id, Win::ErrorHolder& err) const {
    return CurrentDataSize(DataFolder(), id, DataCheck::eNone, err);
}

void KivDb::ClearChannel(ChannelId id, Win::ErrorHolder& err) {
    std::u16string folder = DataFolder();
    for (ChannelEnumerator channels(folder); !channels.AtEnd(); channels.Next()) {
        if (channels.Id() != id)
            continue;
        ChannelInfo settings = channels.Settings();
        settings.SetFlags(kFlagNotSynchronized, FlagState::eOn);
        Win::ErrorHolder ignored;
        SaveSettings(folder, id, settings, ignored);
        break;
    }
    SwitchedFile data;
    data.Open(PathIn(folder, DataBaseName(id)), MustExist::eNo, err);
    if (!err)
        DeleteVersions(data);
}

void KivDb::DeleteChannel(ChannelId id, Win::ErrorHolder& err) {
    std::u16string folder = DataFolder();
    DeletePairAt(PathIn(folder, DataBaseName(id)), MustExist::eNo, err);
    if (!err)
        DeletePairAt(PathIn(folder, InfoBaseName(id)), MustExist::eNo, err);
}

void KivDb::MoveData(const std::u16string& folder, Win::ErrorHolder& err) {
    std::u16string old = DataFolder();
    if (IsSameDataFolder(old, folder))
        return;
    std::vector<ChannelId> moved;
    ChannelEnumerator channels(old);
    for (; !channels.AtEnd(); channels.Next()) {
        moved.push_back(channels.Id());
        CopyChannel(old, folder, channels.Id(), err);
        if (err)
            return;
    }
    // A channel passed over because a call failed would be left behind,
    // lost to the catalogue once the new folder is named: the move fails.
    channels.CallFailure().HandOut(err);
    if (err)
        return;
    SetDataFolder(folder, err);
    if (err)
        return;
    for (ChannelId id : moved)
        DeleteChannelLeftIn(old, id);
}

void KivDb::ReconcileOrder(Win::ErrorHolder& err) {
    std::vector<ChannelId> present;
    for (ChannelEnumerator channels(DataFolder()); !channels.AtEnd(); channels.Next())
        present.push_back(channels.Id());
    _order.Reconcile(present, err);
}
