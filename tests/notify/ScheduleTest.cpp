/*
 * Tests how profiles become pending notifications and how the sync-end trigger is switched. The
 * scheduling functions get the current time as an argument, so each expected start can be worked
 * out by hand. They find a profile's old runs among the pending notifications by program and
 * quoted name, remove them and set a new one, which moves it to the end of the list. The trigger
 * joins two stores: a number in the registry and a registration in the notification database.
 */
#include <string>
#include <vector>

#include "Kiv/src/AutoSync/Schedule.h"
#include "NotifyFixture.h"
#include "Platform/Registry/RegistryService.h"
#include "WinLib2/Registry.h"

namespace {

using test::Local;

AutoSyncProfile Hourly(const std::u16string& name, const Platform::DateTime& start, std::int32_t every = 1) {
    AutoSyncProfile profile;
    profile.name = name;
    profile.recurrence.kind = RecurrenceKind::eHourly;
    profile.recurrence.start = start;
    profile.recurrence.every = every;
    profile.recurrence.weekdays = 0;
    // Only the name and the recurrence differ between these tests; one channel is enough.
    profile.channels = {1};
    return profile;
}

class Schedule : public test::NotifyTest {
protected:
    std::string Kiv() const { return Win::ToNarrow(KivProgramPath()); }
};

TEST_F(Schedule, ARunStartsKivWithAutoSyncAndTheQuotedName) {
    EXPECT_EQ(Kiv(), std::string(KIV_BIN_DIR) + "/kiv");
    // Counting hourly from 10:30 gives 11:30, 12:30 and 13:30, the first that is later than 12:45.
    ScheduleNextRun(Hourly(u"Morning news", Local(2004, 3, 1, 10, 30)), Local(2004, 3, 1, 12, 45));
    EXPECT_EQ(Pending(),
              std::vector<std::string>{"2004-03-01 13:30:00|" + Kiv() + "|AutoSync \"Morning news\""});
}

TEST_F(Schedule, SavingThreeProfilesLeavesExactlyThreeOfKivAndOnlyKivsAreTouched) {
    Set(KivProgramPath(), u"AutoSync \"Gone\"", Local(2004, 1, 1));
    // The last three characters are swapped for capitals, which relies on the path ending in kiv.
    // A run set under that spelling must count as Kiv's own and be removed.
    std::u16string kivInCapitals = KivProgramPath();
    kivInCapitals.replace(kivInCapitals.size() - 3, 3, u"KIV");
    Set(kivInCapitals, u"anything", Local(2004, 1, 1));
    // The arguments equal those of profile A, so only the program tells this entry apart, and it
    // has to survive.
    Set(u"/usr/bin/other", u"AutoSync \"A\"", Local(2004, 1, 1));
    ProfileList profiles = {Hourly(u"A", Local(2030, 1, 1, 8)), Hourly(u"B", Local(2004, 3, 1, 10, 30), 12),
                            Hourly(u"C", Local(2030, 1, 2, 8))};

    // Profile B repeats every 12 hours: 10:30 and 22:30 on 1 March are past, so 10:30 on 2 March
    // is next. A and C have not begun and get their start itself.
    ScheduleAllRuns(profiles, Local(2004, 3, 2, 0, 0));
    EXPECT_EQ(Pending(), (std::vector<std::string>{
                             "2004-01-01 00:00:00|/usr/bin/other|AutoSync \"A\"",
                             "2030-01-01 08:00:00|" + Kiv() + "|AutoSync \"A\"",
                             "2004-03-02 10:30:00|" + Kiv() + "|AutoSync \"B\"",
                             "2030-01-02 08:00:00|" + Kiv() + "|AutoSync \"C\"",
                         }));
    ScheduleAllRuns(profiles, Local(2004, 3, 2, 0, 0));
    EXPECT_EQ(Pending().size(), 4u) << "saving again replaces, it does not add";
}

TEST_F(Schedule, ARetryReplacesOnlyTheRunsOfExactlyThatName) {
    AutoSyncProfile upper = Hourly(u"Morning", Local(2030, 1, 1, 8));
    AutoSyncProfile lower = Hourly(u"morning", Local(2030, 1, 1, 9));
    ScheduleNextRun(upper, Local(2004, 1, 1));
    ScheduleNextRun(lower, Local(2004, 1, 1));
    // Scheduling the same profile twice in a row must not leave a second run behind once the retry
    // is set.
    ScheduleNextRun(lower, Local(2004, 1, 1));
    Set(u"/usr/bin/other", u"AutoSync \"morning\"", Local(2004, 1, 1));
    Platform::DateTime now = Local(2004, 3, 1, 12, 58, 30);
    now.milliseconds = 500;

    // Five minutes after 12:58:30.500 is 13:03:30.500, so the milliseconds are kept. Names are
    // compared with case, and the same arguments under another program are not touched.
    ScheduleRetry(lower, now, 5);
    EXPECT_EQ(Pending(), (std::vector<std::string>{
                             "2030-01-01 08:00:00|" + Kiv() + "|AutoSync \"Morning\"",
                             "2004-01-01 00:00:00|/usr/bin/other|AutoSync \"morning\"",
                             "2004-03-01 13:03:30.500|" + Kiv() + "|AutoSync \"morning\"",
                         }));
}

TEST_F(Schedule, NamesOfAnyCharactersNeverBreakTheSchedule) {
    // Quotes inside a name must not confuse the search for its old runs. U+1F600 is a valid
    // surrogate pair and is kept, whereas 0xDC00 alone cannot be stored. The empty name and the
    // one of 3000 characters count as ordinary names.
    for (std::u16string name :
         {std::u16string(u"A \"quoted\" <name> & more"), std::u16string(u"\u00e9\u65e5\U0001F600"),
          std::u16string(1, u'\xDC00'), std::u16string(3000, u'x'), std::u16string()}) {
        ScheduleNextRun(Hourly(name, Local(2030, 1, 1)), Local(2004, 1, 1));
        ScheduleRetry(Hourly(name, Local(2030, 1, 1)), Local(2004, 1, 1), 5);
    }
    EXPECT_EQ(Pending().size(), 4u) << "each name but the lone surrogate has its one retry";
    // Clearing goes by the program and not by a list of profiles, so it needs no names.
    ClearScheduledRuns();
    EXPECT_TRUE(Pending().empty());
}

// The setting as another program wrote it.
void WriteTrigger(Platform::RegistryType type, std::string data) {
    Win::SimpleKey key;
    // The key has to exist before the value is written. An existing key is fine too, since the
    // cases of one test write to it in turn. Writing below SimpleKey allows a type and length that
    // its own calls would not produce.
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
    ASSERT_TRUE(Platform::WriteRegistryValue(Win::Registry::kLocalMachine, Win::kKivKey,
                                             kActiveSyncTriggerValue, {type, std::move(data)}));
}

std::uint32_t TriggerValue() {
    Win::SimpleKey key;
    // The start value is neither 0 nor 1, so a missing key or value cannot pass for a setting.
    std::uint32_t value = 0xDEAD;
    key.Open(Win::Registry::kLocalMachine, Win::kKivKey);
    if (key.IsOpen())
        key.QueryNumber(kActiveSyncTriggerValue, value);
    return value;
}

TEST_F(Schedule, TheTriggerIsOnOnlyForANumberThatIsNotZero) {
    using Platform::RegistryType;
    EXPECT_FALSE(IsActiveSyncTriggerOn()) << "missing";
    // The bytes 1 0 0 0 are 1 as a little-endian number, and 0 0 0 1 are 1 as a big-endian one.
    // Two bytes are too short for a number, and text or binary does not count whatever it holds.
    // Lengths are given because the data contains zero bytes.
    struct Case {
        RegistryType type;
        std::string data;
        bool on;
    } cases[] = {
        {RegistryType::eNumber, std::string("\1\0\0\0", 4), true},
        {RegistryType::eNumber, std::string("\0\0\0\0", 4), false},
        {RegistryType::eNumberBigEndian, std::string("\0\0\0\1", 4), true},
        {RegistryType::eNumber, std::string("\1\0", 2), false},
        {RegistryType::eText, std::string("1\0\0\0", 4), false},
        {RegistryType::eBinary, std::string("\1\0\0\0", 4), false},
    };
    for (const Case& c : cases) {
        WriteTrigger(c.type, c.data);
        EXPECT_EQ(IsActiveSyncTriggerOn(), c.on)
            << static_cast<int>(c.type) << " of " << c.data.size() << " bytes";
    }
}

TEST_F(Schedule, TurningTheTriggerOnRegistersKivAndOffRemovesIt) {
    std::vector<std::u16string> registered;
    ASSERT_TRUE(SetActiveSyncTrigger(true));
    EXPECT_TRUE(IsActiveSyncTriggerOn());
    EXPECT_EQ(TriggerValue(), 1u);
    ASSERT_TRUE(Platform::ApplicationsAtEvent(Platform::NotificationEvent::eSyncEnd, registered));
    EXPECT_EQ(registered, std::vector<std::u16string>{KivProgramPath()});

    ASSERT_TRUE(SetActiveSyncTrigger(false));
    EXPECT_FALSE(IsActiveSyncTriggerOn());
    // Turning off writes 0 and keeps the value; it does not delete it.
    EXPECT_EQ(TriggerValue(), 0u);
    ASSERT_TRUE(Platform::ApplicationsAtEvent(Platform::NotificationEvent::eSyncEnd, registered));
    EXPECT_TRUE(registered.empty());
}

TEST_F(Schedule, TheSettingStaysWhenTheRegistrationFails) {
    // Turning the trigger off first stores a real 0, so the later check shows an unchanged setting
    // and not a missing one. The database is spoiled only after that, because this call needs it
    // too.
    ASSERT_TRUE(SetActiveSyncTrigger(false));
    test::WriteWholeFile(DatabasePath(), "not a database at all, and long enough to be read as one");
    EXPECT_FALSE(SetActiveSyncTrigger(true));
    EXPECT_EQ(TriggerValue(), 0u);
    EXPECT_FALSE(IsActiveSyncTriggerOn());
}

}  // namespace
