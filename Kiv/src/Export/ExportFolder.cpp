/*
 * Turns a channel's name into a single folder below the chosen one and creates that path from the
 * top down. The name is cleaned before it is joined, so it adds no separator at which
 * CreateFolderLevels would split.
 */
#include "Kiv/src/Export/ExportFolder.h"

#include "WinLib2/File.h"
#include "WinLib2/Folder.h"

namespace {

bool IsControl(char16_t c) {
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

void CreateLevel(const std::u16string& path, Win::ErrorHolder& err) {
    if (Win::File::IsFolder(path))
        return;
    // Create's own error stays in this local holder; the second IsFolder check alone decides
    // whether the level failed.
    Win::ErrorHolder failure;
    if (!Win::File::Exists(path))
        Win::Folder::Create(path, failure);
    // A folder made meanwhile by someone else is as good.
    if (!Win::File::IsFolder(path))
        Win::RaiseFixedError(err, kCannotCreateFolder);
}

}  // namespace

std::u16string ExportFolderName(const std::u16string& channelName) {
    if (channelName == u"." || channelName == u"..")
        return std::u16string(channelName.size(), u'_');
    std::u16string name = channelName;
    for (char16_t& c : name)
        if (c == u'/' || IsControl(c))
            c = u'_';
    return name;
}

std::u16string ExportFolderPath(const std::u16string& chosenFolder, const std::u16string& channelName) {
    return Win::File::WithTrailingSeparator(chosenFolder) + ExportFolderName(channelName);
}

void CreateFolderLevels(const std::u16string& path, Win::ErrorHolder& err) {
    // Starting at 1 passes over a leading slash: "/a/b" creates "/a" in the loop and "/a/b" after
    // it.
    for (std::size_t slash = path.find(u'/', 1); slash != std::u16string::npos;
         slash = path.find(u'/', slash + 1)) {
        CreateLevel(path.substr(0, slash), err);
        if (err)
            return;
    }
    CreateLevel(path, err);
}
