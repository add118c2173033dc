#pragma once
// The registry's tables in one database file:
//   keys(root INTEGER, path TEXT COLLATE NOCASE, PRIMARY KEY(root, path))
//   reg_values(root INTEGER, path TEXT COLLATE NOCASE, name TEXT COLLATE NOCASE,
//              type INTEGER, data BLOB, PRIMARY KEY(root, path, name))
// Paths are normalized key paths, names value names, both UTF-8. The root
// itself (path "") always exists and has no row. Owns its connection; one
// thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Registry/RegistryValue.h"
#include "Platform/Registry/SqliteDatabase.h"
#include "Platform/Registry/SqliteStatement.h"

namespace Platform {

enum class KeyOutcome { eFailed, eCreated, eOpened };

class RegistryDatabase {
public:
    // Opens or creates the file at path with its tables; false leaves it closed.
    bool Open(const std::string& path);
    bool IsOpen() const { return _db.IsOpen(); }
    const std::string& Path() const { return _path; }

    bool KeyExists(std::uint32_t root, const std::string& path);
    // Creates the missing keys of chain (parents first, the key last).
    KeyOutcome CreateKey(std::uint32_t root, const std::vector<std::string>& chain);
    // False when the key or the value is missing; value is then unchanged.
    bool ReadValue(std::uint32_t root, const std::string& path, const std::string& name,
                   RegistryValue& value);
    // Creates or replaces the value; false when the key does not exist.
    bool WriteValue(std::uint32_t root, const std::string& path, const std::string& name,
                    const RegistryValue& value);
    // A number that changes whenever a connection, of this or another
    // process, has committed to the file since it was last asked for; none
    // when the file cannot be read.
    std::optional<std::uint64_t> DataVersion();

private:
    bool CreateTables();

    SqliteDatabase _db;
    std::string _path;
    // Asked for often (before every cached answer), so prepared once per connection.
    std::unique_ptr<SqliteStatement> _versionQuery;
};

}  // namespace Platform
