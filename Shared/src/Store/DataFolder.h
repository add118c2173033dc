#pragma once
// The data folder that holds every channel's files: its path in the
// registry value "Data Folder" under Software\Brindle\Kiv, its default and
// its creation. Paths use "/" between their parts. Thread-safe.

#include <string>

#include "Base/Exception.h"

// The value of "Data Folder". When the key or the value is missing or
// empty, "larkvale/KivData" in the user's data home ($XDG_DATA_HOME, else
// ~/.local/share), which is written to "Data Folder" at once (a failed
// write is ignored).
std::u16string DataFolderPath();

// Writes path to "Data Folder", creating the key when needed. On failure
// err holds "Failed to change data folder" with the system's text.
void SetDataFolderPath(const std::u16string& path, Win::ErrorHolder& err);

// Creates path when missing, part by part: for every "/" after the first
// character the path up to it is created when missing and must be a
// folder, then the whole path. On failure err holds "Failed to create data
// folder"; the parts made so far stay.
void CreateDataFolder(const std::u16string& path, Win::ErrorHolder& err);

// The path of a channel file: the folder, a "/" when it lacks one, and name.
std::u16string PathIn(const std::u16string& folder, const std::u16string& name);

// Whether two folder paths name the same folder for a move: compared
// without regard to letter case once their trailing "/" agree (the
// current folder's is added or removed to match; an empty current folder
// becomes "/").
bool IsSameDataFolder(const std::u16string& current, const std::u16string& proposed);
