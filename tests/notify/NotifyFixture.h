#pragma once
// A fresh registry folder per test, which also holds the notification
// database, and the notifications that are pending in it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Notify/NotificationDatabase.h"
#include "Platform/Notify/NotificationTimeText.h"
#include "Platform/Notify/UserNotifications.h"
#include "TestDates.h"
#include "TestSupport.h"
#include "WinLib2/Text.h"

namespace test {

// A local time; the day of week is left wrong, since nothing may rely on it.
inline Platform::DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return At(year, month, day, hour, minute, second).Fields();
}

// A pending notification as a line: "START|APPLICATION|ARGUMENTS".
inline std::string LineOf(const Platform::TimeNotification& notification) {
    return Platform::NotificationTimeText(notification.start) + "|" +
           Win::ToNarrow(notification.application) + "|" + Win::ToNarrow(notification.arguments);
}

class NotifyTest : public ::testing::Test {
protected:
    NotifyTest() { UseRegistryIn(_folder); }

    static std::uint32_t Set(const std::u16string& application, const std::u16string& arguments,
                             const Platform::DateTime& start) {
        return Platform::SetUserNotification({application, arguments, start});
    }

    // Every pending notification that reads, in the order they were set.
    static std::vector<std::string> Pending() {
        std::vector<std::uint32_t> handles;
        EXPECT_TRUE(Platform::GetUserNotificationHandles(handles));
        std::vector<std::string> lines;
        for (std::uint32_t handle : handles) {
            Platform::TimeNotification notification;
            if (Platform::GetUserNotification(handle, notification))
                lines.push_back(LineOf(notification));
        }
        return lines;
    }

    std::string DatabasePath() const { return Platform::NotificationDatabasePath(); }

    TempFolder _folder;
};

}  // namespace test
