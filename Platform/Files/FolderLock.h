#pragma once
// An advisory lock on a folder, taken by every process
// that leaves files under names of its own there for a moment (drafts that
// it renames into place), so that a process holding the lock exclusively
// knows that every such file it finds was left by one that is gone. Shared
// locks keep out only the exclusive one. Owns its open folder until
// released or destroyed; one thread.

#include <string>

namespace Platform {

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes a shared lock on folder (file system bytes), waiting while an
    // exclusive holder has it. False when the folder cannot be opened or locked.
    bool TakeShared(const std::string& folder);
    // Takes the exclusive lock on folder without waiting. False when another
    // holder, in this process or another, has any lock on it, or the folder
    // cannot be opened.
    bool TryExclusive(const std::string& folder);
    void Release();

private:
    bool Take(const std::string& folder, int operation);

    int _folder = -1;
};

}  // namespace Platform
