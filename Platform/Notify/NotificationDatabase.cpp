/*
 * Keeps notifications and event registrations as rows of two SQLite tables and converts between
 * those rows and the program's values. Open must succeed before the other calls, which all work on
 * the one connection. Texts pass through UTF-8 in both directions, and start times are stored as
 * text but compared as file times. TakeDue reads and deletes within one write transaction, while
 * the other changes are single statements.
 */
#include "Platform/Notify/NotificationDatabase.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "Platform/CodePage/Utf8.h"
#include "Platform/Notify/NotificationTimeText.h"
#include "Platform/Registry/RegistryLocation.h"
#include "Platform/Registry/SqliteStatement.h"
#include "Platform/Time/FileTime.h"

namespace Platform {
namespace {

// NotificationInRow reads columns 1 to 3 by position, so this column order must stay the same here
// and in Get.
constexpr const char* kSelectNotifications =
    "SELECT handle, application, arguments, start_time FROM notifications ORDER BY handle";

// Narrows SQLite's 64-bit key to a handle. 0 is refused because Add answers it for failure, and
// 4294967296 because a plain cast would turn it into 0.
std::optional<std::uint32_t> HandleOf(std::int64_t number) {
    if (number <= 0 || number > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(number);
}

// One number per moment, so that two times can be compared without going through their fields.
std::optional<std::uint64_t> FileTimeOf(const DateTime& time) {
    std::uint64_t fileTime = 0;
    if (!SystemTimeToFileTime(time, fileTime))
        return std::nullopt;
    return fileTime;
}

// The notification in the current row of a statement made from
// kSelectNotifications; nothing when a field does not read.
std::optional<TimeNotification> NotificationInRow(const SqliteStatement& row) {
    // Both texts are converted before the check, and the result is filled only after all three
    // fields have been read, so a half-read row never gets out.
    std::optional<std::u16string> application = Utf8ToUtf16(row.ColumnBlob(1));
    std::optional<std::u16string> arguments = Utf8ToUtf16(row.ColumnBlob(2));
    TimeNotification notification;
    if (!application || !arguments || !ParseNotificationTime(row.ColumnBlob(3), notification.start))
        return std::nullopt;
    notification.application = std::move(*application);
    notification.arguments = std::move(*arguments);
    return notification;
}

// For statements that should have no further row: a row counts as failure just as an error does.
bool Execute(SqliteStatement& statement) {
    return statement.Next() == SqliteStatement::Step::eDone;
}

}  // namespace

std::string NotificationDatabasePath() {
    return RegistryFolder() + "/notifications.sqlite3";
}

bool NotificationDatabase::Open(const std::string& path) {
    if (!_db.Open(path) || !CreateTables()) {
        // Closing here makes IsOpen answer false after a failure, also when the file opened but
        // its tables could not be made.
        _db.Close();
        return false;
    }
    return true;
}

// Runs on each Open; IF NOT EXISTS leaves existing tables and their rows alone. Commit is reached
// only when both statements succeeded. AUTOINCREMENT keeps SQLite from giving a removed
// notification's handle to a later one, so an old handle cannot come to name a new row.
bool NotificationDatabase::CreateTables() {
    SqliteWriteTransaction transaction(_db);
    return transaction.Begun() &&
           _db.Execute(
               "CREATE TABLE IF NOT EXISTS notifications(handle INTEGER PRIMARY KEY AUTOINCREMENT, "
               "application TEXT NOT NULL, arguments TEXT NOT NULL, start_time TEXT NOT NULL)") &&
           _db.Execute(
               "CREATE TABLE IF NOT EXISTS event_registrations(application TEXT NOT NULL, "
               "event INTEGER NOT NULL, PRIMARY KEY(application, event))") &&
           transaction.Commit();
}

std::uint32_t NotificationDatabase::Add(const TimeNotification& notification) {
    std::optional<std::string> application = Utf16ToUtf8(notification.application);
    std::optional<std::string> arguments = Utf16ToUtf8(notification.arguments);
    std::string start = NotificationTimeText(notification.start);
    // Reading the text back before storing it refuses a start that could not be read later. A year
    // of 12345, for example, is written with five digits, and the parser accepts exactly four.
    DateTime readBack;
    if (!application || !arguments || !ParseNotificationTime(start, readBack))
        return 0;
    SqliteStatement insert(_db.Handle(),
                           "INSERT INTO notifications(application, arguments, start_time) VALUES(?1, ?2, ?3) "
                           "RETURNING handle");
    insert.BindText(1, *application);
    insert.BindText(2, *arguments);
    insert.BindText(3, start);
    if (insert.Next() != SqliteStatement::Step::eRow)
        return 0;
    // The handle must be read while the statement stands on its row. The Execute below then steps
    // once more, which brings the INSERT to its end.
    std::optional<std::uint32_t> handle = HandleOf(insert.ColumnNumber(0));
    if (!Execute(insert) || !handle)
        return 0;
    return *handle;
}

bool NotificationDatabase::Handles(std::vector<std::uint32_t>& handles) {
    handles.clear();
    SqliteStatement query(_db.Handle(), kSelectNotifications);
    SqliteStatement::Step step;
    while ((step = query.Next()) == SqliteStatement::Step::eRow)
        if (std::optional<std::uint32_t> handle = HandleOf(query.ColumnNumber(0)))
            handles.push_back(*handle);
    return step == SqliteStatement::Step::eDone;
}

bool NotificationDatabase::Get(std::uint32_t handle, TimeNotification& notification) {
    SqliteStatement query(_db.Handle(),
                          "SELECT handle, application, arguments, start_time FROM notifications "
                          "WHERE handle = ?1");
    // A handle that names no row gives eDone at once, which is answered like an error. The
    // caller's notification is assigned only after the whole row has been read.
    query.BindNumber(1, handle);
    if (query.Next() != SqliteStatement::Step::eRow)
        return false;
    std::optional<TimeNotification> found = NotificationInRow(query);
    if (!found)
        return false;
    notification = std::move(*found);
    return true;
}

bool NotificationDatabase::Remove(std::uint32_t handle) {
    SqliteStatement remove(_db.Handle(), "DELETE FROM notifications WHERE handle = ?1");
    remove.BindNumber(1, handle);
    // A DELETE that matches no row also ends with eDone, so the count of changed rows is what
    // tells a removed notification from an unknown handle.
    return Execute(remove) && _db.Changes() == 1;
}

// Collects the due rows first, deletes them next, commits, and sorts last. Selecting and deleting
// in the same transaction keeps two callers from both being handed the same notification.
bool NotificationDatabase::TakeDue(const DateTime& now, std::vector<TimeNotification>& due) {
    due.clear();
    std::optional<std::uint64_t> nowTime = FileTimeOf(now);
    SqliteWriteTransaction transaction(_db);
    if (!nowTime || !transaction.Begun())
        return false;
    std::vector<std::uint32_t> taken;
    {
        // This block ends the query before the deletions start, since SQLite does not define
        // whether a running SELECT still sees rows that are changed under it.
        SqliteStatement query(_db.Handle(), kSelectNotifications);
        SqliteStatement::Step step;
        while ((step = query.Next()) == SqliteStatement::Step::eRow) {
            std::optional<std::uint32_t> handle = HandleOf(query.ColumnNumber(0));
            std::optional<TimeNotification> notification = NotificationInRow(query);
            // Both sides hold a value here: nowTime was checked above, and a start that parsed is
            // convertible. That matters because an empty optional compares as less than any number
            // and would count as due.
            if (handle && notification && FileTimeOf(notification->start) <= nowTime) {
                taken.push_back(*handle);
                due.push_back(std::move(*notification));
            }
        }
        if (step != SqliteStatement::Step::eDone)
            return false;
    }
    for (std::uint32_t handle : taken)
        if (!Remove(handle))
            return false;
    if (!transaction.Commit()) {
        // Without the commit the rows are still in the table and will be found again, so handing
        // them out now would start their programs twice.
        due.clear();
        return false;
    }
    // The query delivers rows by handle, and the stable sort keeps that order among equal starts.
    std::stable_sort(due.begin(), due.end(), [](const TimeNotification& a, const TimeNotification& b) {
        return FileTimeOf(a.start) < FileTimeOf(b.start);
    });
    return true;
}

bool NotificationDatabase::RegisterForEvent(const std::u16string& application, NotificationEvent event) {
    std::optional<std::string> stored = Utf16ToUtf8(application);
    if (!stored)
        return false;
    // The primary key covers application and event together, so with OR IGNORE a repeated
    // registration succeeds and changes nothing. The DELETE has no ?2, which is why the event is
    // bound only for the INSERT.
    const char* sql = event == NotificationEvent::eNone
                          ? "DELETE FROM event_registrations WHERE application = ?1"
                          : "INSERT OR IGNORE INTO event_registrations(application, event) VALUES(?1, ?2)";
    SqliteStatement change(_db.Handle(), sql);
    change.BindText(1, *stored);
    if (event != NotificationEvent::eNone)
        change.BindNumber(2, static_cast<std::uint32_t>(event));
    return Execute(change);
}

bool NotificationDatabase::RegisteredFor(NotificationEvent event, std::vector<std::u16string>& applications) {
    applications.clear();
    SqliteStatement query(
        _db.Handle(), "SELECT application FROM event_registrations WHERE event = ?1 ORDER BY application");
    query.BindNumber(1, static_cast<std::uint32_t>(event));
    SqliteStatement::Step step;
    // An application whose text is not readable as UTF-8 is passed over without making the call
    // fail.
    while ((step = query.Next()) == SqliteStatement::Step::eRow)
        if (std::optional<std::u16string> application = Utf8ToUtf16(query.ColumnBlob(0)))
            applications.push_back(std::move(*application));
    return step == SqliteStatement::Step::eDone;
}

}  // namespace Platform
