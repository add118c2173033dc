#pragma once
// The channel settings files that the import list offers: the folder it
// starts in and the ".kiv" files of a folder. Thread-safe.

#include <string>
#include <vector>

// The user's documents folder with "Kiv/" appended.
std::u16string DefaultImportFolder();

// The full paths of the "*.kiv" files in folder, sorted in ascending order
// of their character codes (a path that begins another comes first); none
// when the folder cannot be read.
std::vector<std::u16string> ChannelFilesIn(const std::u16string& folder);
