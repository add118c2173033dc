#pragma once
// Searches a folder for names that match a pattern ("*" any run, "?" one
// character; case-sensitive, as the file system is) and hands out one
// entry at a time, in the file system's order. Names that the system code
// page cannot express are passed over. Owns its open search until
// destroyed; one thread.

#include <string>

#include "Platform/Files/FolderListing.h"

namespace Win {

// Which entries a search passes over.
struct FindFilters {
    bool skipFolders = false;
    bool skipFiles = false;
    bool skipDotNames = true;  // names that begin with "." (also "." and "..")
};

class FindFile {
public:
    // Searches the folder, a "/" when it lacks one, and pattern; the search
    // stands on its first entry. A folder that cannot be read gives none.
    FindFile(const std::u16string& folder, const std::u16string& pattern, FindFilters filters = {});
    FindFile(const FindFile&) = delete;
    FindFile& operator=(const FindFile&) = delete;

    bool AtEnd() const { return _atEnd; }
    // The current entry; the search must not be at its end.
    const std::u16string& Name() const;
    bool IsFolder() const;
    // Goes to the next entry; the search must not be at its end.
    void Next();

private:
    bool Accepts(const Platform::FolderEntry& entry, const std::u16string& name) const;

    Platform::FolderListing _listing;
    std::u16string _pattern;
    FindFilters _filters;
    bool _atEnd = false;
    std::u16string _name;
    bool _isFolder = false;
};

}  // namespace Win
