/*
 * Tests the stored notifications and event registrations through the platform calls, against an
 * SQLite file that is fresh for each test. Most tests set rows, read them back as lines through
 * Pending and compare them whole, which checks order and content together. Others write to the
 * file directly, with SQL or raw bytes, to see how the calls treat content they did not write.
 * Failure shows as handle 0 from Set and as false from the other calls. The last test needs no
 * database and covers only the text form of a time.
 */
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NotifyFixture.h"

namespace {

using test::Local;
using test::NotifyTest;

// Runs sql on the database file as another program would.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT leaves only this helper, not the test that called it; the checks after the call still
    // run.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite fills the message only on an error, so it may be null when it is printed;
    // sqlite3_free accepts null.
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

TEST_F(NotifyTest, DatabaseLivesBesideTheRegistry) {
    EXPECT_EQ(DatabasePath(), _folder.Narrow("notifications.sqlite3"));
}

TEST_F(NotifyTest, SetNotificationsReadBackUntilCleared) {
    // A leap day, a fraction of a second and text outside ASCII go through storage together. The 7
    // milliseconds are written as .007, while a time with none gets no fraction.
    Platform::DateTime start = Local(2004, 2, 29, 23, 59, 58);
    start.milliseconds = 7;
    std::uint32_t first = Set(u"/opt/lv/kiv", u"AutoSync \"Caf\u00e9 \u65e5\u672c\"", start);
    std::uint32_t second = Set(u"/usr/bin/other", u"", Local(2030, 1, 1));
    ASSERT_NE(first, 0u);
    EXPECT_GT(second, first);
    EXPECT_EQ(Pending(), (std::vector<std::string>{
                             "2004-02-29 23:59:58.007|/opt/lv/kiv|AutoSync \"Caf\u00e9 \u65e5\u672c\"",
                             "2030-01-01 00:00:00|/usr/bin/other|"}));
    Platform::TimeNotification read;
    ASSERT_TRUE(Platform::GetUserNotification(first, read));
    // Local gives a wrong day of week, so a correct one here must have been worked out from the
    // date.
    EXPECT_EQ(read.start.dayOfWeek, 0) << "29 February 2004 was a Sunday";

    EXPECT_TRUE(Platform::ClearUserNotification(first));
    // Clearing reports whether there was something to clear, so the second call on the same handle
    // is false.
    EXPECT_FALSE(Platform::ClearUserNotification(first));
    EXPECT_FALSE(Platform::GetUserNotification(first, read));
    EXPECT_EQ(Pending(), std::vector<std::string>{"2030-01-01 00:00:00|/usr/bin/other|"});
    EXPECT_GT(Set(u"/opt/lv/kiv", u"x", Local(2030, 1, 1)), second) << "a cleared handle is not given again";
}

TEST_F(NotifyTest, StartsThatCannotBeKeptAreRefused) {
    // Each start fails for its own reason: April has 30 days, hours end at 23, and the year 10000
    // no longer fits four digits. A lone surrogate has no valid UTF-8 form. Nothing may be left
    // behind by a refused call.
    EXPECT_EQ(Set(u"/opt/lv/kiv", u"x", Local(2004, 4, 31)), 0u);
    EXPECT_EQ(Set(u"/opt/lv/kiv", u"x", Local(2004, 1, 1, 24)), 0u);
    EXPECT_EQ(Set(u"/opt/lv/kiv", u"x", Local(10000, 1, 1)), 0u);
    EXPECT_EQ(Set(u"/opt/lv/kiv", std::u16string(1, u'\xD800'), Local(2004, 1, 1)), 0u) << "a lone surrogate";
    EXPECT_TRUE(Pending().empty());
}

TEST_F(NotifyTest, TakingDueNotificationsRemovesThemEarliestFirst) {
    // The starts are set out of order so that the two orders can be told apart: taking goes by
    // start time, while Pending goes by the order of setting and lists 08:00:00 before 07:00:01. A
    // start equal to the given time is due.
    Set(u"/a", u"later today", Local(2026, 12, 24, 8, 0, 0));
    Set(u"/a", u"just now", Local(2026, 12, 24, 7, 0, 0));
    Set(u"/a", u"while the machine was off", Local(2004, 3, 1, 8, 0, 0));
    Set(u"/a", u"a second too late", Local(2026, 12, 24, 7, 0, 1));
    std::vector<Platform::TimeNotification> due;
    ASSERT_TRUE(Platform::TakeDueNotifications(Local(2026, 12, 24, 7, 0, 0), due));
    std::vector<std::string> taken;
    for (const Platform::TimeNotification& notification : due)
        taken.push_back(Win::ToNarrow(notification.arguments));
    EXPECT_EQ(taken, (std::vector<std::string>{"while the machine was off", "just now"}));
    EXPECT_EQ(Pending(), (std::vector<std::string>{"2026-12-24 08:00:00|/a|later today",
                                                   "2026-12-24 07:00:01|/a|a second too late"}));
    // The vector still holds the two taken entries, so an empty result also shows that the call
    // replaces its content and does not append.
    ASSERT_TRUE(Platform::TakeDueNotifications(Local(2026, 12, 24, 7, 0, 0), due));
    EXPECT_TRUE(due.empty()) << "a notification is taken once";
}

TEST_F(NotifyTest, EventRegistrationsAddOnceAndTheNullEventRemovesThem) {
    std::vector<std::u16string> registered;
    EXPECT_TRUE(Platform::RunAppAtEvent(u"/opt/lv/kiv", Platform::NotificationEvent::eSyncEnd));
    EXPECT_TRUE(Platform::RunAppAtEvent(u"/opt/lv/kiv", Platform::NotificationEvent::eSyncEnd));
    EXPECT_TRUE(Platform::RunAppAtEvent(u"/usr/bin/other", Platform::NotificationEvent::eSyncEnd));
    ASSERT_TRUE(Platform::ApplicationsAtEvent(Platform::NotificationEvent::eSyncEnd, registered));
    EXPECT_EQ(registered, (std::vector<std::u16string>{u"/opt/lv/kiv", u"/usr/bin/other"}));
    // The null event takes an application out of the registrations and leaves those of other
    // applications alone.
    EXPECT_TRUE(Platform::RunAppAtEvent(u"/opt/lv/kiv", Platform::NotificationEvent::eNone));
    ASSERT_TRUE(Platform::ApplicationsAtEvent(Platform::NotificationEvent::eSyncEnd, registered));
    EXPECT_EQ(registered, std::vector<std::u16string>{u"/usr/bin/other"});
}

// Rows that another program or version wrote are skipped, never taken for
// notifications, and never end the process.
TEST_F(NotifyTest, RowsThatDoNotReadAreSkipped) {
    Set(u"/a", u"good", Local(2004, 1, 1));
    // These rows have unusable times, bytes that are not UTF-8, or handles outside 32 bits: -5 is
    // below 0 and 99999999999 is above 4294967295.
    Sql(DatabasePath(),
        "INSERT INTO notifications(application, arguments, start_time) VALUES"
        "('/a', 'bad time', '31.4.2004'), ('/a', 'hour 24', '2004-01-01 24:00:00'),"
        "(x'FFFE', 'bad bytes', '2004-01-01 00:00:00'), ('/a', 'no start', ''), ('/a', 'a number', 12);"
        "INSERT INTO notifications(handle, application, arguments, start_time) VALUES"
        "(-5, '/a', 'negative handle', '2004-01-01 00:00:00'),"
        "(99999999999, '/a', 'huge handle', '2004-01-01 00:00:00');");
    std::vector<std::uint32_t> handles;
    ASSERT_TRUE(Platform::GetUserNotificationHandles(handles));
    // Listing handles does not judge the rest of a row: the good row and the five of the first
    // INSERT count, the two with explicit handles do not. Pending then drops the five because
    // GetUserNotification refuses them.
    EXPECT_EQ(handles.size(), 6u) << "every row with a handle that fits";
    EXPECT_EQ(Pending(), std::vector<std::string>{"2004-01-01 00:00:00|/a|good"});
    std::vector<Platform::TimeNotification> due;
    ASSERT_TRUE(Platform::TakeDueNotifications(Local(2030, 1, 1), due));
    // By text alone several bad rows would sort before 2030, so taking due ones has to check each
    // row and not only compare its start.
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].arguments, u"good");
}

TEST_F(NotifyTest, ATableOfAnotherVersionMakesTheCallsFail) {
    // This must come before the first notification call, because CREATE TABLE fails when the table
    // is already there.
    Sql(DatabasePath(),
        "CREATE TABLE notifications(id INTEGER, what BLOB); INSERT INTO notifications VALUES(1, 'x');");
    std::vector<std::uint32_t> handles;
    std::vector<Platform::TimeNotification> due;
    Platform::TimeNotification read;
    EXPECT_FALSE(Platform::GetUserNotificationHandles(handles));
    EXPECT_EQ(Set(u"/a", u"x", Local(2004, 1, 1)), 0u);
    EXPECT_FALSE(Platform::GetUserNotification(1, read));
    EXPECT_FALSE(Platform::ClearUserNotification(1));
    EXPECT_FALSE(Platform::TakeDueNotifications(Local(2030, 1, 1), due));
    EXPECT_TRUE(Platform::RunAppAtEvent(u"/a", Platform::NotificationEvent::eSyncEnd))
        << "the other table is still of this version";
}

TEST_F(NotifyTest, ADamagedFileMakesEveryCallFail) {
    // One file has a proper SQLite header followed by junk, one is 4096 bytes without a header,
    // and one is very short. The zero is appended on its own because a string built from a literal
    // stops at the first zero byte.
    for (std::string bytes : {std::string("SQLite format 3") + '\0' + std::string(200, '\xAB'),
                              std::string(4096, '\x01'), std::string("garbage")}) {
        test::WriteWholeFile(DatabasePath(), bytes);
        std::vector<std::uint32_t> handles;
        std::vector<std::u16string> registered;
        std::vector<Platform::TimeNotification> due;
        EXPECT_EQ(Set(u"/a", u"x", Local(2004, 1, 1)), 0u);
        EXPECT_FALSE(Platform::GetUserNotificationHandles(handles));
        EXPECT_FALSE(Platform::TakeDueNotifications(Local(2030, 1, 1), due));
        EXPECT_FALSE(Platform::RunAppAtEvent(u"/a", Platform::NotificationEvent::eSyncEnd));
        EXPECT_FALSE(Platform::ApplicationsAtEvent(Platform::NotificationEvent::eSyncEnd, registered));
        // Comparing the bytes after all the calls catches one that repairs, empties or recreates
        // the file.
        EXPECT_EQ(test::ReadWholeFile(DatabasePath()), bytes) << "a damaged file is left for the user";
    }
}

TEST(NotificationTimeText, ReadsWhatItWritesAndNothingElse) {
    Platform::DateTime time;
    // A T between date and time is accepted on reading, but writing uses a space. The day of week
    // is derived: 5 March 2004 was a Friday, counted from Sunday as 0.
    ASSERT_TRUE(Platform::ParseNotificationTime("2004-03-05T07:05:00", time));
    EXPECT_EQ(Platform::NotificationTimeText(time), "2004-03-05 07:05:00");
    EXPECT_EQ(time.dayOfWeek, 5);
    for (const char* bad : {"", "2004-03-05", "2004-3-05 07:05:00", "2004-03-05 07:05:00 ",
                            "2004-03-05 07:05:00.5", "2003-02-29 00:00:00", "2004-04-31 00:00:00",
                            "2004-01-01 24:00:00", "1600-12-31 23:59:59", "+004-01-01 00:00:00"}) {
        // A failed parse must leave the caller's value as it was, so each round starts from a
        // known year and checks it afterwards.
        Platform::DateTime untouched = test::Local(1999, 1, 1);
        EXPECT_FALSE(Platform::ParseNotificationTime(bad, untouched)) << bad;
        EXPECT_EQ(untouched.year, 1999) << bad;
    }
}

}  // namespace
