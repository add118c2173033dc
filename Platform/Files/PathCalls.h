#pragma once
// Calls on paths (file system bytes). Failures return false with the
// calling thread's last error code set. Thread-safe. Tests can make delete,
// move and the folder sync fail on purpose (FaultInjection.h).

#include <string>

namespace Platform {

enum class CopyTarget { eOverwrite, eKeepExisting };

// The folder that holds path: everything before its last "/" ("/" for a
// name right under the root, "." for a name without "/").
std::string ContainingFolder(const std::string& path);

// Whether something (a file, a folder, ...) exists at path; links are followed.
bool PathExists(const std::string& path);
bool PathIsFolder(const std::string& path);
// Whether path is a file that holds no byte; links are followed.
bool PathIsEmptyFile(const std::string& path);

// Removes a file; folders are refused.
bool DeleteFile(const std::string& path);
// Renames a file or folder; fails with "File exists" when to exists.
bool MoveFile(const std::string& from, const std::string& to);
// Copies a file's bytes. The source is read under a shared lock and the
// target written under an exclusive one, so a file is never copied onto
// itself. The copy is flushed to the device together with its folder
// entry (SyncFolderEntry). A target that could not be written and flushed
// completely is removed.
bool CopyFile(const std::string& from, const std::string& to, CopyTarget target);
// Flushes the entries of the folder that holds path (created, renamed or
// removed names) to the device, so that a power loss after a rename or a
// new file keeps the name. A path without "/" is in the working folder.
bool SyncFolderEntry(const std::string& path);
// Creates one folder; fails when it exists or its parent is missing.
bool CreateFolder(const std::string& path);

}  // namespace Platform
