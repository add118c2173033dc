/*
 * Starts the programs registered for a time or for an event, and lists those registrations.
 * RunDueNotifications and RunEventApplications both fetch their list from the notification
 * database first and then pass each item to Start. A database failure ends either at once, while a
 * program that does not start only turns the result into kFailed. ListNotifications starts
 * nothing.
 */
#include "tools/kivnotify/Agent.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Notify/NotificationDatabase.h"
#include "Platform/Notify/NotificationTimeText.h"
#include "Platform/Notify/UserNotifications.h"
#include "Platform/Process/ChildProcess.h"
#include "WinLib2/Text.h"

namespace kivnotify {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;

int ReportDatabaseFailure() {
    std::fprintf(stderr, "kivnotify: cannot use the notification database %s\n",
                 Platform::NotificationDatabasePath().c_str());
    return kFailed;
}

// Starts application with arguments as one word; false when it did not start.
bool Start(const std::u16string& application, const std::u16string& arguments) {
    // Arguments with blanks in them stay a single word, and empty arguments give no word at all
    // rather than an empty one.
    std::vector<std::u16string> words;
    if (!arguments.empty())
        words.push_back(arguments);
    Win::ErrorHolder err;
    Platform::ChildProcess started = Platform::StartProgram(application, words, err);
    std::string line = Win::ToNarrow(application) + (arguments.empty() ? "" : " " + Win::ToNarrow(arguments));
    if (err) {
        std::fprintf(stderr, "kivnotify: %s: %s\n", line.c_str(), Win::ToNarrow(err.Text()).c_str());
        return false;
    }
    // Nothing here waits for the program or looks at its exit code, so true says only that it
    // started.
    std::printf("started %s\n", line.c_str());
    started.Detach();
    return true;
}

const char* EventName(Platform::NotificationEvent event) {
    return event == Platform::NotificationEvent::eSyncEnd ? "sync-end" : "none";
}

}  // namespace

int RunDueNotifications(const Platform::DateTime& now) {
    std::vector<Platform::TimeNotification> due;
    if (!Platform::TakeDueNotifications(now, due))
        return ReportDatabaseFailure();
    int code = kDone;
    // One program that does not start must not keep the rest from their turn, so the loop goes on
    // and only the code remembers it.
    for (const Platform::TimeNotification& notification : due)
        if (!Start(notification.application, notification.arguments))
            code = kFailed;
    return code;
}

int RunEventApplications(Platform::NotificationEvent event) {
    std::vector<std::u16string> applications;
    if (!Platform::ApplicationsAtEvent(event, applications))
        return ReportDatabaseFailure();
    int code = kDone;
    // Every application gets the same fixed argument, whatever the event.
    for (const std::u16string& application : applications)
        if (!Start(application, Platform::kSyncEndCommandLine))
            code = kFailed;
    return code;
}

int ListNotifications() {
    std::vector<std::uint32_t> handles;
    std::vector<std::u16string> registered;
    // Both queries come before any output, so a database failure never leaves half a list on
    // standard output.
    if (!Platform::GetUserNotificationHandles(handles) ||
        !Platform::ApplicationsAtEvent(Platform::NotificationEvent::eSyncEnd, registered))
        return ReportDatabaseFailure();
    for (std::uint32_t handle : handles) {
        Platform::TimeNotification notification;
        // A handle whose entry cannot be read still gets its line, and the result stays kDone.
        if (Platform::GetUserNotification(handle, notification))
            std::printf("%u\t%s\t%s\t%s\n", handle,
                        Platform::NotificationTimeText(notification.start).c_str(),
                        Win::ToNarrow(notification.application).c_str(),
                        Win::ToNarrow(notification.arguments).c_str());
        else
            std::printf("%u\tunreadable\n", handle);
    }
    for (const std::u16string& application : registered)
        std::printf("%s\t%s\n", EventName(Platform::NotificationEvent::eSyncEnd),
                    Win::ToNarrow(application).c_str());
    return kDone;
}

}  // namespace kivnotify
