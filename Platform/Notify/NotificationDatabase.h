#pragma once
// The notification database: the pending time notifications and the event
// registrations of every program of the user, in one SQLite file beside the
// registry (RegistryFolder()/notifications.sqlite3), shared by Kiv, kivctl
// and the agent kivnotify:
//   notifications(handle INTEGER PRIMARY KEY AUTOINCREMENT, application TEXT,
//                 arguments TEXT, start_time TEXT)
//   event_registrations(application TEXT, event INTEGER, PRIMARY KEY(application, event))
// Texts are UTF-8; start_time is NotificationTimeText's form. A file of
// another version or a damaged one makes the calls fail; rows that do not
// read as a notification are skipped. Owns its connection; one thread at a
// time.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Notify/TimeNotification.h"
#include "Platform/Registry/SqliteDatabase.h"

namespace Platform {

// The database file's path as the environment says now.
std::string NotificationDatabasePath();

class NotificationDatabase {
public:
    // Opens or creates the file at path with its tables; false leaves it closed.
    bool Open(const std::string& path);
    bool IsOpen() const { return _db.IsOpen(); }

    // Adds notification; its handle, or 0 when it could not be added (also
    // when a text or the start cannot be stored).
    std::uint32_t Add(const TimeNotification& notification);
    // Every pending notification's handle, in the order they were added.
    bool Handles(std::vector<std::uint32_t>& handles);
    // False when handle names no pending notification that reads.
    bool Get(std::uint32_t handle, TimeNotification& notification);
    // False when handle names no pending notification.
    bool Remove(std::uint32_t handle);
    // Removes every notification that is due at now (its start at or before
    // now) and hands them out, earliest first, in one transaction; rows
    // that do not read are left alone.
    bool TakeDue(const DateTime& now, std::vector<TimeNotification>& due);

    // Registers application for event; eNone removes its registrations.
    bool RegisterForEvent(const std::u16string& application, NotificationEvent event);
    // The applications registered for event, in the order of their texts.
    bool RegisteredFor(NotificationEvent event, std::vector<std::u16string>& applications);

private:
    bool CreateTables();

    SqliteDatabase _db;
};

}  // namespace Platform
