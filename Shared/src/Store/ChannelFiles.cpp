#include "Shared/src/Store/ChannelFiles.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "Platform/Files/FolderLock.h"
#include "Platform/Files/PathCalls.h"
#include "Shared/src/Channel/ChannelRecord.h"
#include "Shared/src/Store/DataFileReader.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/StoreErrors.h"
#include "Shared/src/Store/SwitchedFile.h"
#include "WinLib2/File.h"
#include "WinLib2/FindFile.h"
#include "WinLib2/Text.h"

namespace {
void CheckSettingsMagic(Win::File& file, const std::u16string& path, Win::ErrorHolder& err) {
    char magic[sizeof kSettingsMagic];
    file.ReadX(magic, sizeof magic, err);
    if (err || std::memcmp(magic, kSettingsMagic, sizeof magic) == 0)
        return;
    file.Close();
    Win::ErrorHolder ignored;
    Win::File::Delete(path, ignored);
    Win::RaiseFixedError(err, kUnexpectedDataFormat);
}

// Writes info as the new version of the held pair and makes it current,
// then deletes the previous version. The other file is written over from
// its start without truncation: a stale longer tail behind the new record
// is never read.
void WriteSettings(SwitchedFile& pair, const ChannelInfo& info, Win::ErrorHolder& err) {
    {
        Win::File file(pair.Other(), Win::FileAccess::eWrite, Win::FileCreation::eOpenAlways,
                       Win::FileShare::eRead);
        file.ConstructionError().HandOut(err);
        if (!err)
            file.WriteX(kSettingsMagic, sizeof kSettingsMagic, err);
        if (!err)
            WriteChannelRecord(info, file, err);
        if (!err)
            file.Flush(err);
    }
    if (!err)
        pair.Commit(err);
    if (err)
        return;
    Win::ErrorHolder ignored;
    if (Win::File::Exists(pair.Other()))
        Win::File::Delete(pair.Other(), ignored);
}

// Creates the file at path, has write fill it, and flushes it.
void WriteNewFile(const std::u16string& path, const std::function<void(Win::File&, Win::ErrorHolder&)>& write,
                  Win::ErrorHolder& err) {
    Win::File file(path, Win::FileAccess::eWrite, Win::FileCreation::eCreateNew, Win::FileShare::eNone);
    file.ConstructionError().HandOut(err);
    if (!err)
        write(file, err);
    if (!err)
        file.Flush(err);
}

bool EndsWith(const std::u16string& name, std::u16string_view tail) {
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// The names of the files in folder that begin with a channel identifier.
std::vector<std::u16string> ChannelFileNames(const std::u16string& folder) {
    Win::FindFilters filters;
    filters.skipFolders = true;
    std::vector<std::u16string> names;
    for (Win::FindFile search(folder, u"*", filters); !search.AtEnd(); search.Next())
        if (ParseChannelId(search.Name()) != 0)
            names.push_back(search.Name());
    return names;
}

// Whether name is left over from a creation that did not finish: a draft,
// or a settings version whose switch is missing.
bool IsUnfinished(const std::u16string& folder, const std::u16string& name) {
    if (name.find(kDraftMarker) != std::u16string::npos)
        return true;
    if (!EndsWith(name, u".info.a") && !EndsWith(name, u".info.b"))
        return false;
    return !Win::File::Exists(PathIn(folder, InfoBaseName(ParseChannelId(name)) + u".sw"));
}

// Deletes the settings switch at path when it is empty and no one holds it.
// It is deleted while held, so that no opener takes it meanwhile; a switch
// with its letter is never opened here, so its channel's users are never
// kept out.
void DeleteEmptySwitch(const std::u16string& path) {
    if (!Platform::PathIsEmptyFile(Win::ToNarrow(path)))
        return;
    Win::File held(path, Win::FileAccess::eRead, Win::FileCreation::eOpenExisting, Win::FileShare::eNone);
    Win::ErrorHolder ignored;
    if (!held.ConstructionError() && held.Size() == 0)
        Win::File::Delete(path, ignored);
}
}  // namespace

void LoadSettings(const std::u16string& folder, ChannelId id, ChannelInfo& info, Win::ErrorHolder& err) {
    SwitchedFile pair;
    pair.Open(PathIn(folder, InfoBaseName(id)), MustExist::eYes, err);
    if (err)
        return;
    Win::File file(pair.Current(), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                   Win::FileShare::eRead);
    file.ConstructionError().HandOut(err);
    if (!err)
        CheckSettingsMagic(file, pair.Current(), err);
    if (err)
        return;
    ChannelInfo read;
    ReadChannelRecord(file, read, err);
    if (!err)
        info = read;
}

void SaveSettings(const std::u16string& folder, ChannelId id, const ChannelInfo& info,
                  Win::ErrorHolder& err) {
    SwitchedFile pair;
    pair.Open(PathIn(folder, InfoBaseName(id)), MustExist::eNo, err);
    if (!err)
        WriteSettings(pair, info, err);
}

// The settings file and the switch are written completely under names of
// this creator's own, then renamed into place without overwriting: first
// the settings (N.b, where a first save leaves them), then the switch, whose
// arrival makes the channel. So a creator killed at any point leaves no
// channel without settings, and of two creators of one identifier only one
// gets the switch. The folder's shared lock, held throughout, tells
// RemoveUnfinishedCreations that the drafts and the N.b of this creator
// are not left over.
void CreateSettings(const std::u16string& folder, ChannelId id, const ChannelInfo& info,
                    Win::ErrorHolder& err) {
    Platform::FolderLock drafting;
    drafting.TakeShared(Win::ToNarrow(folder));
    std::u16string base = PathIn(folder, InfoBaseName(id));
    std::u16string settings = base + u".b", settingsDraft = DraftPathOf(settings);
    std::u16string switchPath = base + u".sw", switchDraft = DraftPathOf(switchPath);
    WriteNewFile(
        settingsDraft,
        [&info](Win::File& file, Win::ErrorHolder& writeErr) {
            file.WriteX(kSettingsMagic, sizeof kSettingsMagic, writeErr);
            if (!writeErr)
                WriteChannelRecord(info, file, writeErr);
        },
        err);
    if (!err)
        WriteNewFile(
            switchDraft,
            [](Win::File& file, Win::ErrorHolder& writeErr) {
                char current = static_cast<char>(SwitchState::eS);
                file.WriteX(&current, 1, writeErr);
            },
            err);
    // An N.b or a switch that is there already (another creator's, or left
    // by one that was killed) makes a move fail: the identifier is taken.
    // Each name is flushed to the device before the next step relies on it.
    bool settingsPlaced = false, switchPlaced = false;
    if (!err) {
        Win::File::Move(settingsDraft, settings, err);
        settingsPlaced = !err;
    }
    if (!err)
        Win::File::SyncFolderEntry(settings, err);
    if (!err) {
        Win::File::Move(switchDraft, switchPath, err);
        switchPlaced = !err;
    }
    if (!err)
        Win::File::SyncFolderEntry(switchPath, err);
    // A creation that failed after its moves takes back what it placed, so
    // that the identifier stays free and no settings without a switch stay.
    if (err && switchPlaced)
        DeleteFileIfThere(switchPath);
    if (err && settingsPlaced)
        DeleteFileIfThere(settings);
    DeleteFileIfThere(settingsDraft);
    DeleteFileIfThere(switchDraft);
}

// Only while no process holds the folder's lock: every draft writer holds
// it shared, so what is found then was left by writers that are gone.
void RemoveUnfinishedCreations(const std::u16string& folder) {
    Platform::FolderLock sweeping;
    if (!sweeping.TryExclusive(Win::ToNarrow(folder)))
        return;
    Win::ErrorHolder ignored;
    for (const std::u16string& name : ChannelFileNames(folder)) {
        if (IsUnfinished(folder, name))
            Win::File::Delete(PathIn(folder, name), ignored);
        else if (EndsWith(name, u".info.sw"))
            DeleteEmptySwitch(PathIn(folder, name));
        ignored.Release();
    }
}

// The switch is held shared with the object readers, which an exclusive
// hold would turn away as "not found" while a page is served beside an
// enumeration; only a switch that is missing or names no version is held
// as a writer holds it, to be made or set.
std::uint32_t CurrentDataSize(const std::u16string& folder, ChannelId id, DataCheck check,
                              Win::ErrorHolder& err) {
    SwitchedFile pair;
    std::u16string base = PathIn(folder, DataBaseName(id));
    pair.OpenToRead(base, err);
    if (err && err.Holds(kSwitchFileNotFound)) {
        err.Release();
        pair.Open(base, MustExist::eNo, err);
    }
    if (err || !Win::File::Exists(pair.Current()))
        return 0;
    if (check == DataCheck::eLayout) {
        DataFileReader reader;
        reader.Open(pair.Current(), err);
        return err ? 0 : reader.Size();
    }
    Win::File file(pair.Current(), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                   Win::FileShare::eRead);
    file.ConstructionError().HandOut(err);
    return err ? 0 : file.Size();
}
