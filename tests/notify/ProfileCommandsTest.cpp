/*
 * Runs kivctl as a child process to list sync profiles and to synchronize one by name. A test
 * creates channels in the store, saves profiles and then starts the program, so the two processes
 * meet only through files and the test site. Results are read from the printed lines, from the
 * page requests the site counted and from the notifications left pending. Runs that must not
 * depend on the real clock either pass --now or use starts in 2099.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "Kiv/src/AutoSync/ProfileFile.h"
#include "Kiv/src/AutoSync/Schedule.h"
#include "NotifyFixture.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/KivDb.h"
#include "crawler/TestSite.h"

namespace {

using test::Local;

AutoSyncProfile Profile(const std::u16string& name, RecurrenceKind kind, const Platform::DateTime& start,
                        std::int32_t every, std::uint8_t weekdays, std::vector<ChannelId> channels) {
    AutoSyncProfile profile;
    profile.name = name;
    // The order follows the fields of the recurrence. For a daily profile every may hold
    // kEveryWeekday in place of a number, and weekdays is a set of bits that the weekly kind uses.
    profile.recurrence = {kind, start, every, weekdays};
    profile.channels = std::move(channels);
    return profile;
}

// kivctl on a store of its own, with profiles saved beside its registry.
class ProfileCommands : public test::NotifyTest {
protected:
    ProfileCommands() {
        std::filesystem::create_directories(_folder.Path() / "run");
        // XDG_RUNTIME_DIR is expected to be open to its owner only, so the rights are set before
        // the variable names the folder. The base constructor has already moved the registry into
        // the temporary folder.
        std::filesystem::permissions(_folder.Path() / "run", std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", _folder.Narrow("run").c_str(), 1);
        Win::ErrorHolder err;
        SetDataFolderPath(_folder.Wide("data"), err);
        EXPECT_FALSE(err);
    }

    ChannelId Channel(const std::string& path, const std::u16string& name) {
        // The start page links to one further page, so path /a/ also serves /a/x.html. Requests
        // for the start page are what the tests count.
        _site.Set(path, test::Page("<a href=\"" + path + "x.html\">x</a>"));
        _site.Set(path + "x.html", test::Page("x"));
        // The database object ends with this function, before a test starts kivctl on the same
        // store.
        KivDb db;
        ChannelInfo info;
        info.SetName(name);
        info.SetUrl(Win::ToWide(_site.Url(path)));
        Win::ErrorHolder err;
        ChannelId id = db.CreateChannel(info, err);
        EXPECT_FALSE(err);
        return id;
    }

    static void Save(const ProfileList& profiles) {
        Win::ErrorHolder err;
        SaveProfiles(profiles, err);
        // ASSERT works only in a function that returns nothing, which is why Save has no result.
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }

    static test::ProgramResult Kivctl(std::vector<std::string> args) {
        return test::RunProgram("kivctl", std::move(args));
    }

    static std::string Kiv() { return Win::ToNarrow(KivProgramPath()); }

    test::TestSite _site;
};

TEST_F(ProfileCommands, ListTheProfilesWithTheirNextRunsAfterNow) {
    Save({Profile(u"Hourly", RecurrenceKind::eHourly, Local(2004, 3, 1, 10, 30), 1, 0, {1, 0x2A}),
          Profile(u"Work days", RecurrenceKind::eDaily, Local(2004, 2, 27, 8), kEveryWeekday, 0, {}),
          Profile(u"Twice a week", RecurrenceKind::eWeekly, Local(2004, 3, 1, 8), 1,
                  WeekdayBit(1) | WeekdayBit(4), {3})});
    // 6 March 2004 was a Saturday. The hourly run falls on the next half hour, 09:30; the weekday
    // run and the Monday and Thursday run both wait for Monday 8 March. Channels print as eight
    // hexadecimal digits, and an empty list leaves the last field empty after its tab.
    test::ProgramResult list = Kivctl({"profiles", "--now", "2004-03-06 09:00:00"});
    EXPECT_EQ(list.exitCode, 0) << list.errors;
    EXPECT_EQ(list.output,
              "Hourly\t2004-03-06 09:30:00\thourly every 1\t00000001 0000002A\n"
              "Work days\t2004-03-08 08:00:00\tdaily every weekday\t\n"
              "Twice a week\t2004-03-08 08:00:00\tweekly every 1 on mon thu\t00000003\n");
    EXPECT_EQ(Kivctl({"profiles", "--now", "24:00:00"}).exitCode, 2);
}

TEST_F(ProfileCommands, NoProfileFileListsNothing) {
    test::ProgramResult list = Kivctl({"profiles"});
    EXPECT_EQ(list.exitCode, 0) << list.errors;
    EXPECT_EQ(list.output, "");
}

TEST_F(ProfileCommands, AProfileRunSynchronizesItsChannelsInTheChannelOrderAndKeepsOneRunArmed) {
    ChannelId alpha = Channel("/a/", u"Alpha");
    ChannelId beta = Channel("/b/", u"Beta");
    Channel("/c/", u"Gamma");
    // The profile names beta before alpha and has a channel 0x77 that does not exist. The output
    // must follow the store's order and pass over the missing one.
    AutoSyncProfile morning =
        Profile(u"Morning", RecurrenceKind::eHourly, Local(2099, 1, 1, 8), 1, 0, {beta, 0x77, alpha});
    Save({morning, Profile(u"morning", RecurrenceKind::eHourly, Local(2099, 1, 1, 9), 1, 0, {alpha})});
    // The retry is armed for 23:05 and the run must replace it with the regular 08:00. The profile
    // that differs only in case keeps its notification, which therefore comes first in the list.
    ScheduleRetry(morning, Local(2098, 12, 31, 23), 5);
    Set(KivProgramPath(), u"AutoSync \"morning\"", Local(2099, 1, 1, 9));

    test::ProgramResult run = Kivctl({"sync", "--profile", "Morning"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("00000001  Alpha  ok\n00000002  Beta  ok\n"), std::string::npos) << run.output;
    EXPECT_EQ(_site.Count("/c/"), 0);
    EXPECT_EQ(Pending(),
              (std::vector<std::string>{"2099-01-01 09:00:00|" + Kiv() + "|AutoSync \"morning\"",
                                        "2099-01-01 08:00:00|" + Kiv() + "|AutoSync \"Morning\""}));
}

TEST_F(ProfileCommands, AProfileWhoseChannelsAreAllGoneRunsNothingAndStaysArmed) {
    Channel("/a/", u"Alpha");
    Save({Profile(u"Gone", RecurrenceKind::eHourly, Local(2099, 1, 1, 8), 1, 0, {0x50, 0x51})});
    test::ProgramResult run = Kivctl({"sync", "--profile", "Gone"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // A profile with no channel left must not fall back to all channels, so Alpha's page stays
    // unrequested.
    EXPECT_EQ(run.output, "No channel to synchronize.\n");
    EXPECT_EQ(_site.Count("/a/"), 0);
    EXPECT_EQ(Pending(), std::vector<std::string>{"2099-01-01 08:00:00|" + Kiv() + "|AutoSync \"Gone\""});
}

TEST_F(ProfileCommands, AProfileIsFoundByItsExactName) {
    Channel("/a/", u"Alpha");
    Save({Profile(u"Morning", RecurrenceKind::eHourly, Local(2099, 1, 1, 8), 1, 0, {1})});
    test::ProgramResult run = Kivctl({"sync", "--profile", "morning"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "kivctl sync: there is no profile named \"morning\"\n");
    EXPECT_EQ(_site.Count("/a/"), 0);
    // Save arms nothing by itself, so a pending run here could only come from the failed command.
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(Kivctl({"sync", "--profile"}).exitCode, 2);
    // A missing name, or a profile together with --all, is a usage error and gives 2, unlike the
    // unknown name's 1.
    EXPECT_EQ(Kivctl({"sync", "--profile", "Morning", "--all"}).exitCode, 2);
}

}  // namespace
