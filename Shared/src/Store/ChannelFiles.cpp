#include "Shared/src/Store/ChannelFiles.h"

#include <cstring>

#include "Shared/src/Channel/ChannelRecord.h"
#include "Shared/src/Store/DataFileReader.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/StoreErrors.h"
#include "Shared/src/Store/SwitchedFile.h"
#include "WinLib2/File.h"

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

// The other file is written over from its start without truncation: a stale
// longer tail behind the new record is never read.
namespace {
// Writes info as the new version of the held pair and makes it current,
// then deletes the previous version.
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
}  // namespace

void SaveSettings(const std::u16string& folder, ChannelId id, const ChannelInfo& info,
                  Win::ErrorHolder& err) {
    SwitchedFile pair;
    pair.Open(PathIn(folder, InfoBaseName(id)), MustExist::eNo, err);
    if (!err)
        WriteSettings(pair, info, err);
}

void CreateSettings(const std::u16string& folder, ChannelId id, const ChannelInfo& info,
                    Win::ErrorHolder& err) {
    SwitchedFile pair;
    std::u16string base = PathIn(folder, InfoBaseName(id));
    pair.Create(base, err);
    if (err)
        return;
    WriteSettings(pair, info, err);
    if (!err)
        return;
    // The identifier was never handed out: free it again.
    Win::ErrorHolder ignored;
    std::u16string switchPath = pair.SwitchPath();
    pair.Close();
    Win::File::Delete(switchPath, ignored);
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
