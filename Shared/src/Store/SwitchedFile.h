#pragma once
// A version pair with its switch: for a base path N the files N.a and N.b
// hold two versions of one content, and the one-byte file N.sw names the
// current one ('B' for N.a, 's' for N.b). A new version is written to the
// other file, flushed, and made current by Commit, so that readers, which
// open the current file by the byte they read, see the old or the new
// version, never a half-written one.
// The switch file is held open without sharing while the object is open: a
// second opening of the same pair fails, in this process and in others;
// only openings to read (OpenToRead) share it with each other.
// A new switch is written whole under a draft name and renamed into place,
// so that no switch is ever seen without its letter.
// Owns the switch file; one thread at a time.

#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "WinLib2/File.h"

enum class SwitchState : char { eUnknown = 0, eB = 'B', eS = 's' };

enum class MustExist { eNo, eYes };

// What marks the name of a draft: a file written under a name of its
// writer's own beside its final name and renamed there when complete.
inline constexpr std::u16string_view kDraftMarker = u".new-";
// A draft name for path that no other writer gets: path, the marker and a
// random token.
std::u16string DraftPathOf(const std::u16string& path);
// Deletes the file at path when there is one; errors are ignored.
void DeleteFileIfThere(const std::u16string& path);

class SwitchedFile {
public:
    SwitchedFile() = default;
    SwitchedFile(const SwitchedFile&) = delete;
    SwitchedFile& operator=(const SwitchedFile&) = delete;

    // Opens the switch of base. A missing switch fails with "Switch file not
    // found" when mustExist is set; otherwise a new switch naming N.a is
    // made and then both versions are deleted. Of two openers making the
    // switch at once one makes it and the other opens it as it finds it (and
    // fails while it is held). An empty switch, left by a process that was
    // killed while making one before switches were made whole, names no
    // version: it counts as missing, and with mustExist clear the held
    // switch gets its letter B in place and both versions are deleted. A
    // byte other than 'B' or 's' fails with "Switch file contains invalid
    // data". On failure the state is eUnknown and the switch closed.
    void Open(const std::u16string& base, MustExist mustExist, Win::ErrorHolder& err);
    // Opens the existing switch of base only to read which file is current,
    // beside other readers: it fails while a writer holds the switch, and a
    // writer cannot take it meanwhile. Fails as Open with mustExist set (an
    // empty switch too); the switch so opened is never committed.
    void OpenToRead(const std::u16string& base, Win::ErrorHolder& err);
    void Close();

    SwitchState State() const { return _state; }
    // The current and the other file's path; the state must be known.
    std::u16string Current() const;
    std::u16string Other() const;
    std::u16string SwitchPath() const { return _base + u".sw"; }

    // Makes the other file current: flushes the folder's entries, so that
    // the other file's name is on the device before the switch names it,
    // then writes its letter at position 0 of the switch and flushes it.
    // On failure err holds the file error and the switch names the same
    // file as before.
    void Commit(Win::ErrorHolder& err);

private:
    void OpenExisting(Win::FileAccess access, Win::FileShare share, Win::ErrorHolder& err);
    void CreateNew(Win::ErrorHolder& err);
    void StartWithoutVersions(Win::ErrorHolder& err);
    void DeleteVersions();
    void WriteState(SwitchState state, Win::ErrorHolder& err);

    std::u16string _base;
    Win::File _switch;
    SwitchState _state = SwitchState::eUnknown;
};
