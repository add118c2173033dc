#pragma once
// The folder a channel is exported into: the chosen folder followed by the
// channel's name, made safe so that it is always one folder inside the
// chosen one, and created level by level. Thread-safe.

#include <string>

#include "Base/Exception.h"

inline constexpr Win::FixedException kCannotCreateFolder{u"Cannot create a folder"};

// The channel's name as one folder name: "/" and the control characters
// (U+0000 to U+001F, U+007F to U+009F) become "_", and a name that is
// exactly "." or ".." becomes "_" or "__". Any other name stays.
std::u16string ExportFolderName(const std::u16string& channelName);

// The chosen folder, a separator when it lacks one, and ExportFolderName.
std::u16string ExportFolderPath(const std::u16string& chosenFolder, const std::u16string& channelName);

// Creates path level by level: for every "/" after the first character the
// path up to it, then the whole path, each when missing. A part that exists
// and is no folder, or that cannot be created, gives "Cannot create a
// folder"; the levels made before stay.
void CreateFolderLevels(const std::u16string& path, Win::ErrorHolder& err);
