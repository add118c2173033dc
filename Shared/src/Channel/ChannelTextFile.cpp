/*
 * Opens the file with the access and sharing each direction needs, runs the text import or export
 * on it, and stops at the first error.
 */
#include "Shared/src/Channel/ChannelTextFile.h"

#include "Shared/src/Channel/ChannelText.h"
#include "WinLib2/File.h"

void ReadChannelTextFile(const std::u16string& path, ChannelInfo& settings, Win::ErrorHolder& err) {
    Win::File file;
    file.Open(path, Win::FileAccess::eRead, Win::FileCreation::eOpenExisting, Win::FileShare::eRead, err);
    if (err)
        return;
    ImportChannelText(file, settings, err);
}

void WriteChannelTextFile(const ChannelInfo& settings, const std::u16string& path, Win::ErrorHolder& err) {
    Win::File file;
    file.Open(path, Win::FileAccess::eWrite, Win::FileCreation::eOpenAlways, Win::FileShare::eNone, err);
    if (err)
        return;
    ExportChannelText(settings, file, err);
    if (err)
        return;
    // Opening keeps an existing file's old bytes, so the end is set where the new text stops.
    file.SetEndOfFile(err);
}
