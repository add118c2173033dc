/*
 * Runs the prepare, bind, step and reset cycle of one statement behind a failure flag that stays
 * set. After the first error later binds do nothing and Next() answers eFailed, so a caller can
 * bind everything and look at Next() alone.
 */
#include "Platform/Registry/SqliteStatement.h"

#include <sqlite3.h>

namespace Platform {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    Check(sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr));
    // SQL holding nothing but spaces or a comment prepares with SQLITE_OK yet yields no statement.
    if (!_statement)
        _failed = true;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

void SqliteStatement::Check(int result) {
    if (result != SQLITE_OK)
        _failed = true;
}

void SqliteStatement::BindNumber(int index, std::int64_t value) {
    if (!_failed)
        Check(sqlite3_bind_int64(_statement, index, value));
}

void SqliteStatement::BindText(int index, std::string_view utf8) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
    if (!_failed)
        Check(
            sqlite3_bind_text64(_statement, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

// A blob never binds as NULL, not even when empty, so that an empty value
// reads back as zero bytes.
void SqliteStatement::BindBlob(int index, std::string_view bytes) {
    if (_failed)
        return;
    if (bytes.empty())
        Check(sqlite3_bind_zeroblob(_statement, index, 0));
    else
        Check(sqlite3_bind_blob64(_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
}

SqliteStatement::Step SqliteStatement::Next() {
    if (_failed)
        return Step::eFailed;
    switch (sqlite3_step(_statement)) {
        case SQLITE_ROW:
            return Step::eRow;
        case SQLITE_DONE:
            return Step::eDone;
        default:
            // A busy timeout ends here too. Reset() does not clear the flag, so trying again takes
            // a new SqliteStatement.
            _failed = true;
            return Step::eFailed;
    }
}

void SqliteStatement::Reset() {
    if (!_failed)
        sqlite3_reset(_statement);
}

std::int64_t SqliteStatement::ColumnNumber(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string SqliteStatement::ColumnBlob(int column) const {
    const void* bytes = sqlite3_column_blob(_statement, column);
    int size = sqlite3_column_bytes(_statement, column);
    // SQLite returns a null pointer for a zero-length blob, which is no error here.
    if (!bytes || size <= 0)
        return {};
    return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

}  // namespace Platform
