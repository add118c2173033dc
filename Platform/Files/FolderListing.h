#pragma once
// The entries of one folder, read one at a time, in the file system's
// order; "." and ".." included. Owns its open folder handle until
// destroyed. Used by one thread at a time.

#include <string>

namespace Platform {

struct FolderEntry {
    std::string name;       // file system bytes
    bool isFolder = false;  // links are followed
};

class FolderListing {
public:
    // A folder that cannot be read gives an empty listing.
    explicit FolderListing(const std::string& folder);
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // Puts the next entry into entry; false when there is none (or on a read error).
    bool Next(FolderEntry& entry);

private:
    void* _folder;  // the DIR stream, null when none
};

}  // namespace Platform
