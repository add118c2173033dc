#pragma once
// A folder opened by descriptor, whose entries are listed, measured and
// removed relative to it, so that nothing outside it is ever touched:
// symbolic links are never followed below it (a link is an entry like a
// file, and removing it removes the link only), and a sub-folder is opened
// only when it is a real folder. Owns its descriptor; move-only; one thread.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// A link is eOther, whatever it points to.
enum class EntryKind { eFile, eFolder, eOther };

struct ContainedEntry {
    std::string name;  // file system bytes, never "." or ".."
    EntryKind kind = EntryKind::eOther;
    std::uint64_t size = 0;  // bytes of a file; 0 for the other kinds
};

class ContainedFolder {
public:
    ContainedFolder() = default;
    // Opens path as a folder, following links on the way there; stays
    // closed when path is no folder or cannot be opened.
    explicit ContainedFolder(const std::string& path);
    ~ContainedFolder() { Close(); }
    ContainedFolder(ContainedFolder&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    ContainedFolder& operator=(ContainedFolder&& other) noexcept;
    ContainedFolder(const ContainedFolder&) = delete;
    ContainedFolder& operator=(const ContainedFolder&) = delete;

    bool IsOpen() const { return _fd >= 0; }
    // The sub-folder name of this one; closed when name is a link, no folder
    // or cannot be opened.
    ContainedFolder Sub(const std::string& name) const;
    // Every entry, in the file system's order; none when closed.
    std::vector<ContainedEntry> Entries() const;
    // Removes the entry name when it is not a folder; false on failure.
    bool RemoveFile(const std::string& name) const;
    // Removes the empty sub-folder name; false on failure (for example when
    // it is not empty).
    bool RemoveFolder(const std::string& name) const;

private:
    explicit ContainedFolder(int fd) : _fd(fd) {}
    void Close();

    int _fd = -1;
};

}  // namespace Platform
