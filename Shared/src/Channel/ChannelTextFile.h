#pragma once
// A channel settings file (".kiv") as a whole file: read into settings the
// caller prepared (fresh defaults for an import), or written from one
// channel's settings. Not synchronized: one thread per file.

#include <string>

#include "Base/Exception.h"
#include "Shared/src/Channel/ChInfo.h"

// On failure err holds the file's error or kUnknownFileFormat, and settings
// is unchanged.
void ReadChannelTextFile(const std::u16string& path, ChannelInfo& settings, Win::ErrorHolder& err);

// Creates or overwrites path with the settings text, and cuts what an
// earlier, longer file left behind. On failure err holds the file's error.
void WriteChannelTextFile(const ChannelInfo& settings, const std::u16string& path, Win::ErrorHolder& err);
