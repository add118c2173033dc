/*
 * Walks a folder listing and stops at each entry that passes the pattern and the filters. The
 * constructor joins folder and pattern, splits the result again at its last "/", and moves to the
 * first match, so AtEnd must be asked before Name or IsFolder.
 */
#include "WinLib2/FindFile.h"

#include <utility>

#include "Platform/Base/Assert.h"
#include "Platform/Files/Wildcard.h"
#include "WinLib2/File.h"
#include "WinLib2/Text.h"

namespace Win {

namespace {

// The folder part of a search path: everything up to its last "/".
std::u16string FolderOf(const std::u16string& searchPath) {
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0: the folder is empty and PatternOf
    // returns the whole text.
    return searchPath.substr(0, searchPath.rfind(u'/') + 1);
}

std::u16string PatternOf(const std::u16string& searchPath) {
    return searchPath.substr(searchPath.rfind(u'/') + 1);
}

}  // namespace

FindFile::FindFile(const std::u16string& folder, const std::u16string& pattern, FindFilters filters)
    : _listing(ToNarrow(FolderOf(File::WithTrailingSeparator(folder) + pattern))),
      _pattern(PatternOf(File::WithTrailingSeparator(folder) + pattern)),
      _filters(filters) {
    Next();
}

// The reference is to the search's own string, which Next changes; copy the name to keep it.
const std::u16string& FindFile::Name() const {
    Assert(!_atEnd);
    return _name;
}

bool FindFile::IsFolder() const {
    Assert(!_atEnd);
    return _isFolder;
}

void FindFile::Next() {
    Assert(!_atEnd);
    Platform::FolderEntry entry;
    while (_listing.Next(entry)) {
        std::u16string name = ToWide(entry.name);
        if (Accepts(entry, name)) {
            _name = std::move(name);
            _isFolder = entry.isFolder;
            return;
        }
    }
    _atEnd = true;
    _name.clear();
}

bool FindFile::Accepts(const Platform::FolderEntry& entry, const std::u16string& name) const {
    // The empty name is refused first, since "*" would match it.
    if (name.empty() || !Platform::MatchesWildcard(name, _pattern))
        return false;
    if (_filters.skipDotNames && name[0] == u'.')
        return false;
    return entry.isFolder ? !_filters.skipFolders : !_filters.skipFiles;
}

}  // namespace Win
