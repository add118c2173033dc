/*
 * Saves the profile list to disk by way of a backup and loads it again. A save moves the existing
 * file to the backup name and writes a new one under the original name; on an error it deletes the
 * partial file and moves the backup back. A load feeds the file in pieces to an XmlTreeReader and
 * builds the list from the resulting tree.
 */
#include "Kiv/src/AutoSync/ProfileFile.h"

#include "Platform/CodePage/Utf8.h"
#include "Platform/Registry/RegistryLocation.h"
#include "WinLib2/File.h"

namespace {

constexpr std::uint32_t kReadPiece = 512;

std::u16string BesideRegistry(const char16_t* name) {
    // When the folder name cannot be converted, the current folder is used.
    const std::u16string folder = Platform::Utf8ToUtf16(Platform::RegistryFolder()).value_or(u".");
    return Win::File::WithTrailingSeparator(folder) + name;
}

void WritePiece(Win::File& file, const std::string& piece, Win::ErrorHolder& err) {
    file.WriteX(piece.data(), static_cast<std::uint32_t>(piece.size()), err);
}

void WriteProfiles(Win::File& file, const ProfileList& list, Win::ErrorHolder& err) {
    WritePiece(file, kProfileFileFirstLine, err);
    // The loop ends at the first failed write, and the checks below then skip the last line and
    // the flush, so that error is the one left in err.
    for (std::size_t i = 0; i < list.size() && !err; ++i)
        WritePiece(file, ProfileText(list[i]), err);
    if (!err)
        WritePiece(file, kProfileFileLastLine, err);
    if (!err)
        file.Flush(err);
}

// Puts the previous file back; the failed save's error stays the one reported.
void RestorePrevious(const std::u16string& path, const std::u16string& backup, bool madeBackup) {
    Win::ErrorHolder ignored;
    Win::File::Delete(path, ignored);
    ignored.Release();
    if (madeBackup)
        Win::File::Move(backup, path, ignored);
}

}  // namespace

std::u16string ProfileFilePath() {
    return BesideRegistry(u"autosync.dat");
}

std::u16string ProfileBackupPath() {
    return BesideRegistry(u"autosync.bak");
}

void SaveProfiles(const ProfileList& list, Win::ErrorHolder& err) {
    const std::u16string path = ProfileFilePath();
    const std::u16string backup = ProfileBackupPath();
    Platform::EnsureRegistryFolder();
    bool madeBackup = false;
    if (Win::File::Exists(path)) {
        Win::ErrorHolder ignored;
        // A missing old backup is no problem, so the result is ignored; the move below decides
        // whether the save goes on.
        Win::File::Delete(backup, ignored);
        // Without its backup the previous file is never overwritten: the
        // save fails and the file stays as it was.
        Win::File::Move(path, backup, err);
        if (err)
            return;
        madeBackup = true;
    }
    Win::File file;
    file.Open(path, Win::FileAccess::eWrite, Win::FileCreation::eCreateAlways, Win::FileShare::eNone, err);
    if (!err)
        WriteProfiles(file, list, err);
    // Closed before restoring, because the file was opened without sharing and could not be
    // deleted while open.
    file.Close();
    if (err)
        RestorePrevious(path, backup, madeBackup);
}

void LoadProfiles(ProfileList& list, Win::ErrorHolder& err) {
    // Emptied first, so that the early returns below leave no old profiles behind.
    list.clear();
    const std::u16string path = ProfileFilePath();
    if (!Win::File::Exists(path))
        return;
    Win::File file;
    file.Open(path, Win::FileAccess::eRead, Win::FileCreation::eOpenExisting, Win::FileShare::eRead, err);
    if (err)
        return;
    XmlTreeReader reader;
    char piece[kReadPiece];
    for (;;) {
        Win::ErrorHolder readError;
        const std::uint32_t count = file.Read(piece, kReadPiece, readError);
        if (readError || count == 0)
            break;
        // A piece may end in the middle of a tag; the reader keeps its state between calls.
        reader.Feed(std::string_view(piece, count));
    }
    list = ProfilesFromTree(reader.Result());
}
