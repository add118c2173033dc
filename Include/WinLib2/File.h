#pragma once
// A file handle with the store's binary encodings. Every failure becomes an
// Exception with a fixed message naming the operation, followed by the
// system's text where a system call failed. After a failure the file stays
// open with its position undefined; callers close or delete it. Every
// operation but Open asks that the file be open (consistency check).
// A File owns its descriptor, which child processes never inherit, and
// closes it when destroyed. A File is used by one thread at a time.

#include <cstdint>
#include <string>

#include "Base/Exception.h"
#include "Platform/Files/FileDescriptor.h"

namespace Win {

enum class FileAccess { eRead, eWrite, eReadWrite };

// The platform's creation dispositions.
enum class FileCreation {
    eCreateNew,        // fails when the file exists
    eCreateAlways,     // creates or truncates
    eOpenExisting,     // fails when the file is missing
    eOpenAlways,       // opens or creates, never truncates
    eTruncateExisting  // opens and truncates; fails when missing
};

// What other opens of the same file may do while this one is open. An open
// without sharing makes every other open fail, in this process and in
// others; shared reading lets other shared readers in. An open for writing
// shares with nobody either way, since no open lets writers in.
enum class FileShare { eNone, eRead };

enum class FileOverwrite { eAllowed, eRefused };

class File {
public:
    static constexpr std::uint32_t kInvalidPosition = 0xFFFFFFFF;

    File() = default;
    // Opens as Open does; a failure is kept in ConstructionError().
    File(const std::u16string& path, FileAccess access, FileCreation creation, FileShare share);
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Closes any open file first. Paths are UTF-16 with "/" between the
    // parts. A truncating creation cuts the file only once the open has
    // succeeded, so an open refused for sharing leaves the file as it was;
    // folders cannot be opened. On failure err holds "File::Open: failed
    // to open, create or overwrite a file" and the file is closed.
    void Open(const std::u16string& path, FileAccess access, FileCreation creation, FileShare share,
              ErrorHolder& err);
    void Close();
    bool IsOpen() const { return _handle >= 0; }
    ErrorHolder& ConstructionError() { return _constructionError; }

    // Reads up to count bytes; returns how many were read (0 at the end).
    std::uint32_t Read(void* buffer, std::uint32_t count, ErrorHolder& err);
    // Reads exactly count bytes; fewer is "File::ReadX: unexpected end of file".
    void ReadX(void* buffer, std::uint32_t count, ErrorHolder& err);
    std::uint32_t Write(const void* buffer, std::uint32_t count, ErrorHolder& err);
    void WriteX(const void* buffer, std::uint32_t count, ErrorHolder& err);
    void Flush(ErrorHolder& err);
    // Cuts or extends the file at the current position.
    void SetEndOfFile(ErrorHolder& err);
    // Each moves by a signed 32-bit distance and returns the new position
    // from the beginning. A position that would be negative or not below
    // kInvalidPosition fails and leaves the position; on failure err holds
    // the operation's message and the result is kInvalidPosition.
    std::uint32_t SetPosBegin(std::int32_t distance, ErrorHolder& err);
    std::uint32_t SetPosCurrent(std::int32_t distance, ErrorHolder& err);
    std::uint32_t SetPosEnd(std::int32_t distance, ErrorHolder& err);
    // kInvalidPosition for a file of 4 GiB or more.
    std::uint32_t Size() const;
    // The open file's version; false when it cannot be had.
    bool Version(Platform::FileVersion& version) const;

    // The store encodings, little-endian. On failure the value is 0 / false
    // / empty and err holds the error. A string whose count is 0, larger
    // than what is left of the file, or whose last unit is not zero fails
    // with "File::ReadX: unexpected end of file" before anything is
    // allocated for it; other zero units inside are kept.
    std::uint32_t GetLong(ErrorHolder& err);
    std::uint16_t GetShort(ErrorHolder& err);
    bool GetBool(ErrorHolder& err);
    std::u16string GetWideString(ErrorHolder& err);
    std::string GetNarrowString(ErrorHolder& err);
    void PutLong(std::uint32_t value, ErrorHolder& err);
    void PutShort(std::uint16_t value, ErrorHolder& err);
    void PutBool(bool value, ErrorHolder& err);
    void PutWideString(const std::u16string& value, ErrorHolder& err);
    void PutNarrowString(const std::string& value, ErrorHolder& err);

    // Path operations; thread-safe. Each that takes err leaves it holding
    // its message and the system's text on failure.
    static bool Exists(const std::u16string& path);
    static bool IsFolder(const std::u16string& path);
    // Deletes a file; folders are refused.
    static void Delete(const std::u16string& path, ErrorHolder& err);
    // Renames a file or folder; fails when to exists.
    static void Move(const std::u16string& from, const std::u16string& to, ErrorHolder& err);
    // Copies a file's bytes; fails when the source is opened without
    // sharing, when from and to are the same file, and, when overwriting is
    // refused, when to exists. A target left half-written is removed.
    static void Copy(const std::u16string& from, const std::u16string& to, FileOverwrite overwrite,
                     ErrorHolder& err);
    // Flushes the entries of the folder that holds path to the device, so
    // that a new or renamed name there survives a power loss.
    static void SyncFolderEntry(const std::u16string& path, ErrorHolder& err);
    // The path with a trailing separator ("/") appended when it lacks one.
    static std::u16string WithTrailingSeparator(const std::u16string& path);

private:
    // Reads a string's count of units of unitSize bytes and checks it
    // against the rest of the file. On failure returns 0, err holds the error.
    std::uint32_t GetStringCount(std::uint32_t unitSize, ErrorHolder& err);

    int _handle = -1;
    ErrorHolder _constructionError;
};

// Store magic numbers of the bool encoding.
inline constexpr std::uint32_t kStoredTrue = 0x5FE14CD8;
inline constexpr std::uint32_t kStoredFalse = 0x4BADBAD5;

}  // namespace Win
