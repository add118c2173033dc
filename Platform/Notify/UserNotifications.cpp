/*
 * Wraps each database operation in a connection of its own. A call goes through WithDatabase,
 * which makes sure of the folder, opens the file, runs the given operation and closes the
 * connection by leaving scope. No connection or other state is shared between calls.
 */
#include "Platform/Notify/UserNotifications.h"

#include "Platform/Notify/NotificationDatabase.h"
#include "Platform/Registry/RegistryLocation.h"

namespace Platform {
namespace {

// Answers use(database), or failure when the database cannot be opened.
template <class Result, class Use>
Result WithDatabase(Result failure, Use use) {
    // The folder comes first because the database file lies in it. The path is asked for anew on
    // each call, so a changed location takes effect at the next one.
    NotificationDatabase database;
    if (!EnsureRegistryFolder() || !database.Open(NotificationDatabasePath()))
        return failure;
    return use(database);
}

}  // namespace

std::uint32_t SetUserNotification(const TimeNotification& notification) {
    // The type of this 0 sets the result type. A plain 0 would make it int, and a handle such as
    // 3000000000 would not fit.
    return WithDatabase(std::uint32_t{0}, [&](NotificationDatabase& db) { return db.Add(notification); });
}

bool GetUserNotificationHandles(std::vector<std::uint32_t>& handles) {
    // Handles clears the list too, but it is not reached when the database cannot be opened.
    handles.clear();
    return WithDatabase(false, [&](NotificationDatabase& db) { return db.Handles(handles); });
}

bool GetUserNotification(std::uint32_t handle, TimeNotification& notification) {
    return WithDatabase(false, [&](NotificationDatabase& db) { return db.Get(handle, notification); });
}

bool ClearUserNotification(std::uint32_t handle) {
    return WithDatabase(false, [&](NotificationDatabase& db) { return db.Remove(handle); });
}

bool RunAppAtEvent(const std::u16string& application, NotificationEvent event) {
    return WithDatabase(false,
                        [&](NotificationDatabase& db) { return db.RegisterForEvent(application, event); });
}

bool ApplicationsAtEvent(NotificationEvent event, std::vector<std::u16string>& applications) {
    applications.clear();
    return WithDatabase(false,
                        [&](NotificationDatabase& db) { return db.RegisteredFor(event, applications); });
}

bool TakeDueNotifications(const DateTime& now, std::vector<TimeNotification>& due) {
    due.clear();
    return WithDatabase(false, [&](NotificationDatabase& db) { return db.TakeDue(now, due); });
}

}  // namespace Platform
