#include "Shared/src/Store/SwitchedFile.h"

#include "Platform/Base/Assert.h"
#include "Shared/src/Store/StoreErrors.h"

void SwitchedFile::Open(const std::u16string& base, MustExist mustExist, Win::ErrorHolder& err) {
    Close();
    _base = base;
    if (Win::File::Exists(SwitchPath()))
        OpenExisting(Win::FileAccess::eReadWrite, Win::FileShare::eNone, err);
    else if (mustExist == MustExist::eYes)
        Win::RaiseFixedError(err, kSwitchFileNotFound);
    else
        CreateNew(err);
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
    if (err)
        Close();
}

void SwitchedFile::OpenExisting(Win::FileAccess access, Win::FileShare share, Win::ErrorHolder& err) {
    _switch.Open(SwitchPath(), access, Win::FileCreation::eOpenExisting, share, err);
    char letter = 0;
    if (!err)
        _switch.ReadX(&letter, 1, err);
    if (err)
        return;
    if (letter != static_cast<char>(SwitchState::eB) && letter != static_cast<char>(SwitchState::eS)) {
        Win::RaiseFixedError(err, kSwitchFileInvalid);
        return;
    }
    _state = static_cast<SwitchState>(letter);
}

// Without a switch neither version is current: leftovers are removed and
// the pair starts empty with N.a named current. They are removed only once
// the new switch is held, so that an opener that made the switch meanwhile
// keeps the versions it writes.
void SwitchedFile::CreateNew(Win::ErrorHolder& err) {
    _switch.Open(SwitchPath(), Win::FileAccess::eReadWrite, Win::FileCreation::eCreateNew,
                 Win::FileShare::eNone, err);
    if (err)
        return;
    Win::ErrorHolder ignored;
    if (Win::File::Exists(_base + u".a"))
        Win::File::Delete(_base + u".a", ignored);
    ignored.Release();
    if (Win::File::Exists(_base + u".b"))
        Win::File::Delete(_base + u".b", ignored);
    WriteState(SwitchState::eB, err);
    if (!err) {
        _state = SwitchState::eB;
        return;
    }
    // A switch without its letter would make every later open fail: the
    // one this call made goes again.
    _switch.Close();
    ignored.Release();
    Win::File::Delete(SwitchPath(), ignored);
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
