/*
 * Walks the "*.info.sw" files of a folder and stops only at channels whose settings and data size
 * both load. The constructor and Next end in SkipToLoadable, so the walk rests on a complete
 * channel or at its end. Damaged channels are passed over, while the first failure of another kind
 * is kept in _callFailure.
 */
#include "Shared/src/Store/ChannelEnumerator.h"

#include "Platform/Base/Assert.h"
#include "Shared/src/Store/ChannelFiles.h"
#include "Shared/src/Store/StoreErrors.h"
#include "WinLib2/CoreErrors.h"

namespace {
Win::FindFilters SwitchFilesOnly() {
    Win::FindFilters filters;
    filters.skipFolders = true;
    return filters;
}
// What the store's checks find in damaged files, as against a failed call.
bool TellsOfDamage(const Win::ErrorHolder& err) {
    return err.Holds(kSwitchFileInvalid) || err.Holds(kSwitchFileNotFound) || err.Holds(kUnexpectedDataFormat) ||
           err.Holds(kDataFileCorrupted) || err.Holds(Win::kReadXFailed) || err.Holds(Win::kBadStoredBool);
}
}  // namespace

ChannelEnumerator::ChannelEnumerator(const std::u16string& folder)
    : _folder(folder), _search(folder, u"*.info.sw", SwitchFilesOnly()) {
    SkipToLoadable();
}

void ChannelEnumerator::Next() {
    Assert(!AtEnd());
    _search.Next();
    SkipToLoadable();
}

void ChannelEnumerator::SkipToLoadable() {
    while (!_search.AtEnd() && !Load(_search.Name()))
        _search.Next();
}

bool ChannelEnumerator::Load(const std::u16string& switchName) {
    Win::ErrorHolder err;
    ChannelId id = ParseChannelId(switchName);
    if (id == 0)
        return false;
    ChannelInfo settings;
    LoadSettings(_folder, id, settings, err);
    // Asked for only when the settings loaded; the test below covers both calls.
    std::uint32_t dataSize = err ? 0 : CurrentDataSize(_folder, id, DataCheck::eLayout, err);
    if (err) {
        // Cloned because err ends with this call.
        if (!_callFailure && !TellsOfDamage(err))
            err.Get()->Clone(_callFailure);
        return false;
    }
    // Set together after both loads, so settings and size belong to the same channel.
    _id = id;
    _settings = settings;
    _dataSize = dataSize;
    return true;
}
