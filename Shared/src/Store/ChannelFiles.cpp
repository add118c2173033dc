#include "Shared/src/Store/ChannelFiles.h"

#include <cstring>
#include <functional>

#include "Platform/Protect/RandomToken.h"
#include "Shared/src/Channel/ChannelRecord.h"
#include "Shared/src/Store/DataFileReader.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/StoreErrors.h"
#include "Shared/src/Store/SwitchedFile.h"
#include "WinLib2/File.h"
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

void DeleteIfThere(const std::u16string& path) {
    Win::ErrorHolder ignored;
    if (Win::File::Exists(path))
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
// gets the switch.
void CreateSettings(const std::u16string& folder, ChannelId id, const ChannelInfo& info,
                    Win::ErrorHolder& err) {
    std::u16string base = PathIn(folder, InfoBaseName(id));
    std::u16string unique = u".new-" + Win::ToWide(Platform::RandomToken(8));
    std::u16string settings = base + u".b", settingsDraft = settings + unique;
    std::u16string switchPath = base + u".sw", switchDraft = switchPath + unique;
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
        DeleteIfThere(switchPath);
    if (err && settingsPlaced)
        DeleteIfThere(settings);
    DeleteIfThere(settingsDraft);
    DeleteIfThere(switchDraft);
}

std::uint32_t CurrentDataSize(const std::u16string& folder, ChannelId id, DataCheck check,
                              Win::ErrorHolder& err) {
    SwitchedFile pair;
    pair.Open(PathIn(folder, DataBaseName(id)), MustExist::eNo, err);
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
