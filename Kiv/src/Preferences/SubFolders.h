#pragma once
// The sub-folders of a folder, as the folder dialog's tree shows them:
// every entry that is a folder (hidden ones too, so that any path can be
// walked), "." and ".." left out. Thread-safe.

#include <string>
#include <string_view>
#include <vector>

// Their names in the file system's order; none when folder cannot be listed.
std::vector<std::u16string> SubFolderNames(const std::u16string& folder);
// Yes when folder has at least one sub-folder.
bool HasSubFolder(const std::u16string& folder);
// The path of the sub-folder name of folder ("/" + name for the root).
std::u16string SubFolderPath(const std::u16string& folder, std::u16string_view name);
