// kivnotify: starts the programs whose time notifications are due, or those
// registered for an event. "kivnotify help" tells the commands.

#include <cstdio>
#include <cstring>

#include "Platform/Notify/NotificationTimeText.h"
#include "Platform/Time/LocalTime.h"
#include "tools/kivnotify/Agent.h"

namespace {

constexpr int kUsage = 2;

int ShowUsage() {
    std::fprintf(stderr,
                 "usage: kivnotify run [--now \"YYYY-MM-DD HH:MM:SS\"]   start the due notifications\n"
                 "       kivnotify event sync-end                      start what runs after a device sync\n"
                 "       kivnotify list                                show the pending notifications\n");
    return kUsage;
}

// "run" with an optional test clock in place of the local time now.
int Run(int count, char** words) {
    Platform::DateTime now = Platform::LocalTimeNow();
    if (count == 2 && std::strcmp(words[0], "--now") == 0) {
        if (!Platform::ParseNotificationTime(words[1], now)) {
            std::fprintf(stderr, "kivnotify: \"%s\" is no time of the form YYYY-MM-DD HH:MM:SS\n", words[1]);
            return kUsage;
        }
    } else if (count != 0) {
        return ShowUsage();
    }
    return kivnotify::RunDueNotifications(now);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return ShowUsage();
    const char* command = argv[1];
    if (std::strcmp(command, "run") == 0)
        return Run(argc - 2, argv + 2);
    if (std::strcmp(command, "event") == 0 && argc == 3 && std::strcmp(argv[2], "sync-end") == 0)
        return kivnotify::RunEventApplications(Platform::NotificationEvent::eSyncEnd);
    if (std::strcmp(command, "list") == 0 && argc == 2)
        return kivnotify::ListNotifications();
    if (std::strcmp(command, "help") == 0) {
        ShowUsage();
        return 0;
    }
    return ShowUsage();
}
