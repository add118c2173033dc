// The path operations of File.
#include "Platform/Base/SystemError.h"
#include "Platform/Files/PathCalls.h"
#include "WinLib2/File.h"
#include "WinLib2/Text.h"

namespace Win {

// The answer holds only for the moment of the call, as another process may create or remove the
// path right after. Code that needs a new file should rely on FileCreation::eCreateNew instead.
bool File::Exists(const std::u16string& path) {
    return Platform::PathExists(ToNarrow(path));
}

bool File::IsFolder(const std::u16string& path) {
    return Platform::PathIsFolder(ToNarrow(path));
}

void File::Delete(const std::u16string& path, ErrorHolder& err) {
    // On success err is left untouched, so an error already in it stays there.
    if (!Platform::DeleteFile(ToNarrow(path)))
        RaiseSystemError(err, u"File::Delete: failed to delete a file");
}

void File::Move(const std::u16string& from, const std::u16string& to, ErrorHolder& err) {
    if (!Platform::MoveFile(ToNarrow(from), ToNarrow(to)))
        RaiseSystemError(err, u"File::Move: failed to move a file");
}

void File::Copy(const std::u16string& from, const std::u16string& to, FileOverwrite overwrite,
                ErrorHolder& err) {
    // Any value but eAllowed keeps an existing target, so overwriting has to be asked for.
    Platform::CopyTarget target = overwrite == FileOverwrite::eAllowed ? Platform::CopyTarget::eOverwrite
                                                                       : Platform::CopyTarget::eKeepExisting;
    if (!Platform::CopyFile(ToNarrow(from), ToNarrow(to), target))
        RaiseSystemError(err, u"File::Copy: failed to copy a file");
}

void File::SyncFolderEntry(const std::u16string& path, ErrorHolder& err) {
    if (!Platform::SyncFolderEntry(ToNarrow(path)))
        RaiseSystemError(err, u"File::SyncFolderEntry: failed to flush a folder's entries");
}

// Looks at the text alone, so the folder need not exist: "a" gives "a/" and "a/" stays. An empty
// path becomes "/", which is the root and not the current folder.
std::u16string File::WithTrailingSeparator(const std::u16string& path) {
    if (!path.empty() && path.back() == u'/')
        return path;
    return path + u'/';
}

}  // namespace Win
