#include "Shared/src/Store/SwitchedFile.h"

#include "Platform/Base/Assert.h"
#include "Platform/Files/FolderLock.h"
#include "Platform/Files/PathCalls.h"
#include "Platform/Protect/RandomToken.h"
#include "Shared/src/Store/StoreErrors.h"
#include "WinLib2/Text.h"

std::u16string DraftPathOf(const std::u16string& path) {
    return path + std::u16string(kDraftMarker) + Win::ToWide(Platform::RandomToken(8));
}

void DeleteFileIfThere(const std::u16string& path) {
    Win::ErrorHolder ignored;
    if (Win::File::Exists(path))
        Win::File::Delete(path, ignored);
}

void SwitchedFile::Open(const std::u16string& base, MustExist mustExist, Win::ErrorHolder& err) {
    Close();
    _base = base;
    if (Win::File::Exists(SwitchPath()))
        OpenExisting(Win::FileAccess::eReadWrite, Win::FileShare::eNone, err);
    else if (mustExist == MustExist::eYes)
        Win::RaiseFixedError(err, kSwitchFileNotFound);
    else
        CreateNew(err);
    if (!err && _state == SwitchState::eUnknown) {
        if (mustExist == MustExist::eYes)
            Win::RaiseFixedError(err, kSwitchFileNotFound);
        else
            StartWithoutVersions(err);
    }
    if (err)
        Close();
}

void SwitchedFile::OpenToRead(const std::u16string& base, Win::ErrorHolder& err) {
    Close();
    _base = base;
    if (Win::File::Exists(SwitchPath()))
        OpenExisting(Win::FileAccess::eRead, Win::FileShare::eRead, err);
    else
        Win::RaiseFixedError(err, kSwitchFileNotFound);
    if (!err && _state == SwitchState::eUnknown)
        Win::RaiseFixedError(err, kSwitchFileNotFound);
    if (err)
        Close();
}

// An empty switch leaves the state eUnknown without an error.
void SwitchedFile::OpenExisting(Win::FileAccess access, Win::FileShare share, Win::ErrorHolder& err) {
    _switch.Open(SwitchPath(), access, Win::FileCreation::eOpenExisting, share, err);
    if (err || _switch.Size() == 0)
        return;
    char letter = 0;
    _switch.ReadX(&letter, 1, err);
    if (err)
        return;
    if (letter != static_cast<char>(SwitchState::eB) && letter != static_cast<char>(SwitchState::eS)) {
        Win::RaiseFixedError(err, kSwitchFileInvalid);
        return;
    }
    _state = static_cast<SwitchState>(letter);
}

// Without a switch neither version is current: the new switch names N.a
// and leftovers are removed. The draft of the switch stays locked through
// its rename, so the switch is held from the moment it arrives; a rename
// never overwrites, so when another opener's switch arrived first, that one
// is opened instead. Leftovers are removed only once the switch is held, so
// that an opener that made it meanwhile keeps the versions it writes. The
// folder's shared lock tells a sweep of drafts (RemoveUnfinishedCreations)
// that this draft's writer still runs.
void SwitchedFile::CreateNew(Win::ErrorHolder& err) {
    Platform::FolderLock drafting;
    drafting.TakeShared(Platform::ContainingFolder(Win::ToNarrow(SwitchPath())));
    std::u16string draft = DraftPathOf(SwitchPath());
    _switch.Open(draft, Win::FileAccess::eReadWrite, Win::FileCreation::eCreateNew, Win::FileShare::eNone,
                 err);
    if (err)
        return;
    WriteState(SwitchState::eB, err);
    if (!err)
        Win::File::Move(draft, SwitchPath(), err);
    if (!err) {
        DeleteVersions();
        _state = SwitchState::eB;
        return;
    }
    _switch.Close();
    DeleteFileIfThere(draft);
    if (!Win::File::Exists(SwitchPath()))
        return;
    err.Release();
    OpenExisting(Win::FileAccess::eReadWrite, Win::FileShare::eNone, err);
}

// The held switch names no version (it is empty): both versions go and the
// letter B is written in place. A kill before the letter is in leaves it
// empty, which the next opener reads the same way.
void SwitchedFile::StartWithoutVersions(Win::ErrorHolder& err) {
    DeleteVersions();
    WriteState(SwitchState::eB, err);
    if (!err)
        _state = SwitchState::eB;
}

void SwitchedFile::DeleteVersions() {
    DeleteFileIfThere(_base + u".a");
    DeleteFileIfThere(_base + u".b");
}

void SwitchedFile::Close() {
    _switch.Close();
    _state = SwitchState::eUnknown;
}

std::u16string SwitchedFile::Current() const {
    Assert(_state != SwitchState::eUnknown);
    return _base + (_state == SwitchState::eB ? u".a" : u".b");
}

std::u16string SwitchedFile::Other() const {
    Assert(_state != SwitchState::eUnknown);
    return _base + (_state == SwitchState::eB ? u".b" : u".a");
}

void SwitchedFile::Commit(Win::ErrorHolder& err) {
    Assert(_state != SwitchState::eUnknown);
    SwitchState other = _state == SwitchState::eB ? SwitchState::eS : SwitchState::eB;
    Win::File::SyncFolderEntry(SwitchPath(), err);
    if (err)
        return;
    WriteState(other, err);
    if (err) {
        // The letter may have reached the file although the flush failed;
        // put the old one back so that the switch agrees with the state.
        Win::ErrorHolder ignored;
        WriteState(_state, ignored);
        return;
    }
    _state = other;
}

void SwitchedFile::WriteState(SwitchState state, Win::ErrorHolder& err) {
    char letter = static_cast<char>(state);
    _switch.SetPosBegin(0, err);
    if (!err)
        _switch.WriteX(&letter, 1, err);
    if (!err)
        _switch.Flush(err);
}
