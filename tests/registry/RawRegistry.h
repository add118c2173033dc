/*
 * Holds one SQLite connection to the registry file, and each method prepares a statement of its
 * own that is finalized when the method returns. Values are rows of reg_values and keys are rows
 * of keys, both found by a root number and a path. The file has to exist already, so a test uses
 * this after the registry has been created. Failures show in the results: false, an empty
 * optional, -1 or an empty string.
 */
#pragma once
// Direct access to the registry database file, to see the bytes that are
// stored and to change rows behind the product's back.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test {

// data holds the raw bytes of the blob and may contain zero bytes.
struct StoredValue {
    std::int64_t type;
    std::string data;
};

class RawRegistry {
public:
    explicit RawRegistry(const std::string& path) {
        // Without SQLITE_OPEN_CREATE a missing file is not made.
        sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
        // Waits up to ten seconds for another connection's lock before a call gives up with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(_db, 10000);
    }
    ~RawRegistry() { sqlite3_close_v2(_db); }
    // A copy would close the same connection a second time.
    RawRegistry(const RawRegistry&) = delete;
    RawRegistry& operator=(const RawRegistry&) = delete;

    bool InsertValue(std::uint32_t root, const std::string& path, const std::string& name, int type,
                     const std::string& data) {
        // The values are bound by position, so the table must have exactly five columns in this
        // order. A row that clashes on a unique key is replaced.
        Statement insert(_db, "INSERT OR REPLACE INTO reg_values VALUES(?1, ?2, ?3, ?4, ?5)");
        sqlite3_bind_int64(insert, 1, root);
        sqlite3_bind_text(insert, 2, path.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 4, type);
        // The length is passed explicitly, so zero bytes are kept; the texts above end at their
        // first zero byte.
        sqlite3_bind_blob(insert, 5, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
        return sqlite3_step(insert) == SQLITE_DONE;
    }

    // The value's row, names compared byte for byte.
    std::optional<StoredValue> Value(std::uint32_t root, const std::string& path, const std::string& name) {
        // COLLATE BINARY overrides the columns' own collation, so a path or name that differs only
        // in case is not found.
        Statement query(_db,
                        "SELECT type, data FROM reg_values WHERE root = ?1 AND path = ?2 COLLATE BINARY "
                        "AND name = ?3 COLLATE BINARY");
        sqlite3_bind_int64(query, 1, root);
        sqlite3_bind_text(query, 2, path.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(query, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(query) != SQLITE_ROW)
            return std::nullopt;
        // SQLite returns a null pointer for an empty blob, hence the fallback to "" with length 0.
        // The bytes are copied before the statement is finalized, which would invalidate the
        // pointer.
        const char* data = static_cast<const char*>(sqlite3_column_blob(query, 1));
        return StoredValue{
            sqlite3_column_int64(query, 0),
            std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(query, 1)))};
    }

    std::vector<std::string> KeyPaths(std::uint32_t root) {
        Statement query(_db, "SELECT path FROM keys WHERE root = ?1 ORDER BY path");
        sqlite3_bind_int64(query, 1, root);
        std::vector<std::string> paths;
        while (sqlite3_step(query) == SQLITE_ROW)
            paths.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        return paths;
    }

    // For a query that yields one number. SQL that does not compile leaves a null statement, whose
    // step is not SQLITE_ROW, so -1 stays distinct from a true count of 0.
    std::int64_t Count(const char* sql) {
        Statement query(_db, sql);
        return sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int64(query, 0) : -1;
    }

    std::string Text(const char* sql) {
        Statement query(_db, sql);
        if (sqlite3_step(query) != SQLITE_ROW)
            return "";
        return reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    }

    bool DeleteKey(std::uint32_t root, const std::string& path) {
        Statement remove(_db, "DELETE FROM keys WHERE root = ?1 AND path = ?2");
        sqlite3_bind_int64(remove, 1, root);
        sqlite3_bind_text(remove, 2, path.c_str(), -1, SQLITE_TRANSIENT);
        // A DELETE that matches nothing also ends in SQLITE_DONE, so the change count is needed to
        // tell that one row went.
        return sqlite3_step(remove) == SQLITE_DONE && sqlite3_changes(_db) == 1;
    }

private:
    // Owns one prepared statement. If preparing fails the pointer stays null, which
    // sqlite3_finalize accepts.
    class Statement {
    public:
        Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr); }
        ~Statement() { sqlite3_finalize(_statement); }
        operator sqlite3_stmt*() const { return _statement; }

    private:
        sqlite3_stmt* _statement = nullptr;
    };

    sqlite3* _db = nullptr;
};

}  // namespace test
