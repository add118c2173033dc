#pragma once
// One prepared SQLite statement with bound parameters. Owns the statement;
// the connection must remain open while it lives. One thread at a time.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SqliteStatement {
public:
    enum class Step { eRow, eDone, eFailed };

    // Prepares sql; a failure shows as eFailed on the first Next().
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1. A failed bind fails the statement.
    void BindNumber(int index, std::int64_t value);
    void BindText(int index, std::string_view utf8);
    void BindBlob(int index, std::string_view bytes);

    Step Next();
    // Makes the statement ready to run again, its parameters kept.
    void Reset();
    std::int64_t ColumnNumber(int column) const;
    std::string ColumnBlob(int column) const;

private:
    void Check(int result);

    sqlite3_stmt* _statement = nullptr;
    bool _failed = false;
};

}  // namespace Platform
