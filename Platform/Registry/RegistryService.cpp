#include "Platform/Registry/RegistryService.h"

#include <mutex>
#include <optional>
#include <string>

#include "Platform/CodePage/Utf8.h"
#include "Platform/Registry/KeyPath.h"
#include "Platform/Registry/RegistryLocation.h"

namespace Platform {
namespace {

// The process's one connection and the lock that every use takes.
struct SharedConnection {
    std::mutex lock;
    RegistryDatabase database;
};

SharedConnection& Shared() {
    static SharedConnection* shared = new SharedConnection;  // never destroyed: used until the process ends
    return *shared;
}

// The database at the current location, opened when needed; null when it
// cannot be had. The caller holds the lock.
RegistryDatabase* CurrentDatabase(SharedConnection& shared) {
    std::string path = RegistryDatabasePath();
    if (shared.database.IsOpen() && shared.database.Path() == path)
        return &shared.database;
    if (!EnsureRegistryFolder() || !shared.database.Open(path))
        return nullptr;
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
