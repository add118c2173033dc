#pragma once
// One SQLite connection shared with other processes: write-ahead logging
// and a busy timeout, so that readers and one writer work at once and a
// writer waits for another instead of failing. Owns the connection; one
// thread at a time.

#include <string>

struct sqlite3;

namespace Platform {

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase() { Close(); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens or creates the database file at path; false leaves it closed.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    sqlite3* Handle() const { return _db; }

    // Runs fixed SQL without parameters; false when it fails.
    bool Execute(const char* sql);
    // Rows changed by the last statement.
    int Changes() const;

private:
    sqlite3* _db = nullptr;
};

// A write transaction that takes the write lock at once (waiting through
// the busy timeout) and rolls back unless committed.
class SqliteWriteTransaction {
public:
    explicit SqliteWriteTransaction(SqliteDatabase& db);
    ~SqliteWriteTransaction();
    SqliteWriteTransaction(const SqliteWriteTransaction&) = delete;
    SqliteWriteTransaction& operator=(const SqliteWriteTransaction&) = delete;

    bool Begun() const { return _begun; }
    bool Commit();

private:
    SqliteDatabase& _db;
    bool _begun;
};

}  // namespace Platform
