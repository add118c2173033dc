#include "Platform/Registry/SqliteDatabase.h"

#include <sqlite3.h>

namespace Platform {
namespace {

constexpr int kBusyTimeoutMs = 10000;

}  // namespace

bool SqliteDatabase::Open(const std::string& path) {
    Close();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    // Another process may switch the journal mode at the same moment; the
    // mode is kept in the file, so one of them succeeding is enough.
    Execute("PRAGMA journal_mode=WAL");
    return true;
}

void SqliteDatabase::Close() {
    if (_db)
        sqlite3_close_v2(_db);
    _db = nullptr;
}

bool SqliteDatabase::Execute(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int SqliteDatabase::Changes() const {
    return sqlite3_changes(_db);
}

SqliteWriteTransaction::SqliteWriteTransaction(SqliteDatabase& db)
    : _db(db), _begun(db.Execute("BEGIN IMMEDIATE")) {}

SqliteWriteTransaction::~SqliteWriteTransaction() {
    if (_begun)
        _db.Execute("ROLLBACK");
}

bool SqliteWriteTransaction::Commit() {
    if (!_begun || !_db.Execute("COMMIT"))
        return false;
    _begun = false;
    return true;
}

}  // namespace Platform
