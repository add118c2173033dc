#include "Platform/Registry/RegistryService.h"

#include <sys/stat.h>

#include <mutex>
#include <optional>
#include <string>

#include "Platform/CodePage/Utf8.h"
#include "Platform/Registry/KeyPath.h"
#include "Platform/Registry/RegistryLocation.h"

namespace Platform {
namespace {

// The file a path names now; a missing file has no identity.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

// The process's one connection, the file it was opened on, and the lock
// that every use takes.
struct SharedConnection {
    std::mutex lock;
    RegistryDatabase database;
    std::optional<FileIdentity> file;
    std::uint64_t openings = 0;
};

SharedConnection& Shared() {
    static SharedConnection* shared = new SharedConnection;  // never destroyed: used until the process ends
    return *shared;
}

// The database at the current location, opened when needed; null when it
// cannot be had. A database file removed or replaced meanwhile is opened
// anew, so that no value goes into a file that nobody can find any more.
// The caller holds the lock.
RegistryDatabase* CurrentDatabase(SharedConnection& shared) {
    std::string path = RegistryDatabasePath();
    if (shared.database.IsOpen() && shared.database.Path() == path && shared.file &&
        IdentityOf(path) == shared.file) {
        return &shared.database;
    }
    if (!EnsureRegistryFolder() || !shared.database.Open(path))
        return nullptr;
    shared.file = IdentityOf(path);
    ++shared.openings;
    return &shared.database;
}

std::optional<std::string> StoredPath(std::u16string_view subKey) {
    return Utf16ToUtf8(NormalizeKeyPath(subKey));
}

// Answers use(database, path, name) under the lock, or failure when the
// database or one of the texts cannot be had.
template <class Result, class Use>
Result WithDatabase(std::u16string_view subKey, std::u16string_view name, Result failure, Use use) {
    std::optional<std::string> path = StoredPath(subKey);
    std::optional<std::string> valueName = Utf16ToUtf8(name);
    if (!path || !valueName)
        return failure;
    SharedConnection& shared = Shared();
    std::lock_guard<std::mutex> hold(shared.lock);
    RegistryDatabase* database = CurrentDatabase(shared);
    if (!database)
        return failure;
    return use(*database, *path, *valueName);
}

}  // namespace

std::optional<RegistryMark> CurrentRegistryMark() {
    SharedConnection& shared = Shared();
    std::lock_guard<std::mutex> hold(shared.lock);
    RegistryDatabase* database = CurrentDatabase(shared);
    if (!database)
        return std::nullopt;
    std::optional<std::uint64_t> version = database->DataVersion();
    if (!version)
        return std::nullopt;
    return RegistryMark{shared.openings, *version};
}

bool RegistryKeyExists(std::uint32_t root, std::u16string_view subKey) {
    return WithDatabase(subKey, u"", false,
                        [&](RegistryDatabase& db, const std::string& path, const std::string&) {
                            return db.KeyExists(root, path);
                        });
}

KeyOutcome CreateRegistryKey(std::uint32_t root, std::u16string_view subKey) {
    std::u16string path = NormalizeKeyPath(subKey);
    std::vector<std::string> chain;
    for (const std::u16string& key : KeyPathWithParents(path)) {
        std::optional<std::string> stored = Utf16ToUtf8(key);
        if (!stored)
            return KeyOutcome::eFailed;
        chain.push_back(*stored);
    }
    return WithDatabase(path, u"", KeyOutcome::eFailed,
                        [&](RegistryDatabase& db, const std::string&, const std::string&) {
                            return db.CreateKey(root, chain);
                        });
}

bool ReadRegistryValue(std::uint32_t root, std::u16string_view subKey, std::u16string_view name,
                       RegistryValue& value) {
    return WithDatabase(subKey, name, false,
                        [&](RegistryDatabase& db, const std::string& path, const std::string& n) {
                            return db.ReadValue(root, path, n, value);
                        });
}

bool WriteRegistryValue(std::uint32_t root, std::u16string_view subKey, std::u16string_view name,
                        const RegistryValue& value) {
    return WithDatabase(subKey, name, false,
                        [&](RegistryDatabase& db, const std::string& path, const std::string& n) {
                            return db.WriteValue(root, path, n, value);
                        });
}

}  // namespace Platform
