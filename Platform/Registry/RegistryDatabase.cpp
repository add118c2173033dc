/*
 * Keeps registry keys and values in two SQLite tables. Values are tied to keys only by equal root
 * and path, so ReadValue and WriteValue check in their SQL that the key exists. An empty path
 * means the root, which needs no row and counts as existing. Open has to succeed before the other
 * calls, which all work on its connection.
 */
#include "Platform/Registry/RegistryDatabase.h"

#include <sqlite3.h>

namespace Platform {

bool RegistryDatabase::Open(const std::string& path) {
    // The kept statement belongs to the connection that is about to be replaced, so it goes first.
    _versionQuery.reset();
    _path.clear();
    if (!_db.Open(path) || !CreateTables()) {
        _db.Close();
        return false;
    }
    // Set only after full success, so a failed Open leaves the path empty.
    _path = path;
    return true;
}

// Commit is reached only when both tables are there. NOCASE makes "Software" and "SOFTWARE" the
// same key, but it folds ASCII letters only: "Ä" and "ä" stay different.
bool RegistryDatabase::CreateTables() {
    SqliteWriteTransaction transaction(_db);
    return transaction.Begun() &&
           _db.Execute(
               "CREATE TABLE IF NOT EXISTS keys(root INTEGER, path TEXT COLLATE NOCASE, "
               "PRIMARY KEY(root, path))") &&
           _db.Execute(
               "CREATE TABLE IF NOT EXISTS reg_values(root INTEGER, path TEXT COLLATE NOCASE, "
               "name TEXT COLLATE NOCASE, type INTEGER, data BLOB, PRIMARY KEY(root, path, name))") &&
           transaction.Commit();
}

bool RegistryDatabase::KeyExists(std::uint32_t root, const std::string& path) {
    if (path.empty())
        return true;
    SqliteStatement query(_db.Handle(), "SELECT 1 FROM keys WHERE root = ?1 AND path = ?2");
    query.BindNumber(1, root);
    query.BindText(2, path);
    return query.Next() == SqliteStatement::Step::eRow;
}

KeyOutcome RegistryDatabase::CreateKey(std::uint32_t root, const std::vector<std::string>& chain) {
    if (chain.empty())
        return KeyOutcome::eOpened;
    // One transaction for the whole chain, so that other connections do not see a parent without
    // the key it was made for.
    SqliteWriteTransaction transaction(_db);
    if (!transaction.Begun())
        return KeyOutcome::eFailed;
    bool created = false;
    for (const std::string& path : chain) {
        SqliteStatement insert(_db.Handle(), "INSERT OR IGNORE INTO keys(root, path) VALUES(?1, ?2)");
        insert.BindNumber(1, root);
        insert.BindText(2, path);
        if (insert.Next() != SqliteStatement::Step::eDone)
            return KeyOutcome::eFailed;
        // Overwritten at each step, so the last entry, the key itself, decides. With "A" present
        // and "A\B" new, the changes are 0 and then 1, which gives eCreated; an ignored insert
        // changes nothing.
        created = _db.Changes() > 0;
    }
    if (!transaction.Commit())
        return KeyOutcome::eFailed;
    return created ? KeyOutcome::eCreated : KeyOutcome::eOpened;
}

bool RegistryDatabase::ReadValue(std::uint32_t root, const std::string& path, const std::string& name,
                                 RegistryValue& value) {
    // The EXISTS part treats a value as missing when its key has no row. On false the caller's
    // value is left as it was.
    SqliteStatement query(_db.Handle(),
                          "SELECT type, data FROM reg_values WHERE root = ?1 AND path = ?2 AND name = ?3 "
                          "AND (?2 = '' OR EXISTS(SELECT 1 FROM keys WHERE root = ?1 AND path = ?2))");
    query.BindNumber(1, root);
    query.BindText(2, path);
    query.BindText(3, name);
    if (query.Next() != SqliteStatement::Step::eRow)
        return false;
    value.type = static_cast<RegistryType>(static_cast<std::uint32_t>(query.ColumnNumber(0)));
    value.data = query.ColumnBlob(1);
    return true;
}

// One statement, so that a key deleted meanwhile by another process
// gets no orphaned value.
bool RegistryDatabase::WriteValue(std::uint32_t root, const std::string& path, const std::string& name,
                                  const RegistryValue& value) {
    SqliteStatement insert(_db.Handle(),
                           "INSERT OR REPLACE INTO reg_values(root, path, name, type, data) "
                           "SELECT ?1, ?2, ?3, ?4, ?5 "
                           "WHERE ?2 = '' OR EXISTS(SELECT 1 FROM keys WHERE root = ?1 AND path = ?2)");
    insert.BindNumber(1, root);
    insert.BindText(2, path);
    insert.BindText(3, name);
    insert.BindNumber(4, static_cast<std::uint32_t>(value.type));
    insert.BindBlob(5, value.data);
    // Without the key the SELECT yields no row and the statement still ends in eDone, so only the
    // count of 0 tells the failure. A replaced row counts as 1, like a new one.
    return insert.Next() == SqliteStatement::Step::eDone && _db.Changes() == 1;
}

// The query's read transaction brings the connection up to date with the
// file, which is when its counter takes in other connections' commits; the
// counter also moves with this connection's own commits, which the
// query's answer leaves out.
std::optional<std::uint64_t> RegistryDatabase::DataVersion() {
    // Prepared once and kept, so that repeated calls only run it again.
    if (!_versionQuery)
        _versionQuery = std::make_unique<SqliteStatement>(_db.Handle(), "PRAGMA data_version");
    bool read = _versionQuery->Next() == SqliteStatement::Step::eRow;
    // Ends the read transaction; left open, it would hold the connection to the state of this
    // moment.
    _versionQuery->Reset();
    unsigned int version = 0;
    if (!read || sqlite3_file_control(_db.Handle(), "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK) {
        // After a failure the next call starts with a newly prepared statement.
        _versionQuery.reset();
        return std::nullopt;
    }
    // Compare answers of one connection for equality only: a difference means a change, while the
    // number itself says nothing.
    return version;
}

}  // namespace Platform
