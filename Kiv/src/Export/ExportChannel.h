#pragma once
// The export of a channel's stored content as plain files, so that it can
// be read without the kiv: scheme. Thread-safe as far as the store is.

#include <string>

#include "Base/Exception.h"
#include "Shared/src/Channel/ChannelId.h"

class KivDb;

// Exports channel id into chosenFolder followed by the channel's name made
// safe (ExportFolderName), which is created level by level: every stored
// object reachable from the channel's URL becomes one file there. A channel
// without a data file exports nothing and succeeds. On failure err holds
// the first error ("Cannot create a folder", the store's or a file's); the
// files written before stay.
void ExportChannel(const KivDb& db, ChannelId id, const std::u16string& chosenFolder, Win::ErrorHolder& err);
