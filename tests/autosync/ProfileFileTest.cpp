/*
 * Checks how schedules are written to and read from their file, first as text alone, then on disk.
 * The text tests compare with one fixed sample or change one piece of it through WithLine and look
 * at which profiles survive. The disk tests use a fixture that points the registry into a
 * temporary folder, since the profile file and its backup lie beside it. A save turns the file
 * before into the backup, and the failure tests break that sequence at different points to see
 * that the older data is still there.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "Kiv/src/AutoSync/Calendar.h"
#include "Kiv/src/AutoSync/ProfileFile.h"
#include "Platform/Files/FaultInjection.h"
#include "LocalDates.h"
#include "TestSupport.h"

using test::Local;

namespace {

// Local leaves the weekday out of range, so it is worked out here; the start then holds a
// consistent date, as one read from a file should when lists are compared.
AutoSyncProfile Profile(const char16_t* name, RecurrenceKind kind, Platform::DateTime start,
                        std::int32_t every, std::uint8_t weekdays, std::vector<ChannelId> channels) {
    AutoSyncProfile profile;
    profile.name = name;
    profile.recurrence.kind = kind;
    profile.recurrence.start = start;
    profile.recurrence.start.dayOfWeek =
        static_cast<std::uint16_t>(DayOfWeek(start.day, start.month, start.year));
    profile.recurrence.every = every;
    profile.recurrence.weekdays = weekdays;
    profile.channels = std::move(channels);
    return profile;
}

// The profiles are chosen to differ: hourly, daily on weekdays and weekly; two channels, none, and
// the largest 32-bit number; only Work has a named connection. kThreeProfilesText is the same list
// as text, so the two must be changed together.
ProfileList ThreeProfiles() {
    ProfileList list;
    list.push_back(
        Profile(u"Morning news", RecurrenceKind::eHourly, Local(2004, 3, 1, 10, 30), 3, 0, {0x2A, 1}));
    AutoSyncProfile work =
        Profile(u"Work", RecurrenceKind::eDaily, Local(2004, 12, 31, 0, 0, 59), kEveryWeekday, 0, {});
    work.connection = {ConnectionKind::eConnect, u"Office line"};
    list.push_back(work);
    list.push_back(Profile(u"Weekend", RecurrenceKind::eWeekly, Local(2004, 3, 5, 7, 5, 0), 2,
                           WeekdayBit(1) | WeekdayBit(5), {0xFFFFFFFF}));
    return list;
}

// Channels are written as eight upper-case hex digits, while dates and times have no leading
// zeros. Weekdays appear only in the weekly pattern. Many tests below search for exact pieces of
// this text, so a changed line here must be changed there too.
const char kThreeProfilesText[] =
    "<kiv-auto-sync-profiles>\r\n"
    "<kiv-auto-sync-profile>\r\n"
    "  <name>Morning news</name>\r\n"
    "  <channels-to-sync>\r\n"
    "    <channel>0000002A</channel>\r\n"
    "    <channel>00000001</channel>\r\n"
    "  </channels-to-sync>\r\n"
    "  <recurrence-pattern type=\"hourly\">\r\n"
    "    <start-date>1.3.2004</start-date>\r\n"
    "    <start-time>10:30:0</start-time>\r\n"
    "    <every>3</every>\r\n"
    "  </recurrence-pattern>\r\n"
    "  <connection type=\"always-connected\"></connection>\r\n"
    "</kiv-auto-sync-profile>\r\n"
    "<kiv-auto-sync-profile>\r\n"
    "  <name>Work</name>\r\n"
    "  <channels-to-sync>\r\n"
    "  </channels-to-sync>\r\n"
    "  <recurrence-pattern type=\"daily\">\r\n"
    "    <start-date>31.12.2004</start-date>\r\n"
    "    <start-time>0:0:59</start-time>\r\n"
    "    <every>weekday</every>\r\n"
    "  </recurrence-pattern>\r\n"
    "  <connection type=\"connect\">    <connection-name>Office line</connection-name>\r\n"
    "  </connection>\r\n"
    "</kiv-auto-sync-profile>\r\n"
    "<kiv-auto-sync-profile>\r\n"
    "  <name>Weekend</name>\r\n"
    "  <channels-to-sync>\r\n"
    "    <channel>FFFFFFFF</channel>\r\n"
    "  </channels-to-sync>\r\n"
    "  <recurrence-pattern type=\"weekly\">\r\n"
    "    <start-date>5.3.2004</start-date>\r\n"
    "    <start-time>7:5:0</start-time>\r\n"
    "    <every>2</every>\r\n"
    "    <weekdays><mon/><fri/></weekdays>\r\n"
    "  </recurrence-pattern>\r\n"
    "  <connection type=\"always-connected\"></connection>\r\n"
    "</kiv-auto-sync-profile>\r\n"
    "</kiv-auto-sync-profiles>\r\n";

// One profile's text in the file's form with one line replaced.
std::string WithLine(const std::string& text, const std::string& line, const std::string& replacement) {
    // Only the first occurrence is replaced. Where a piece appears in more than one profile, the
    // caller has to include enough of the text around it to pick the right one.
    std::string changed = text;
    const std::size_t at = changed.find(line);
    // A piece that is not found is reported and the text is returned as it was. The check below is
    // needed as well, since replacing at npos would throw.
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos)
        changed.replace(at, line.size(), replacement);
    return changed;
}

// Names are enough to tell which profiles were kept, and they read better in a failure than whole
// profiles.
std::vector<std::u16string> Names(const ProfileList& list) {
    std::vector<std::u16string> names;
    for (const AutoSyncProfile& profile : list)
        names.push_back(profile.name);
    return names;
}

class ProfileFileTest : public ::testing::Test {
protected:
    // Runs before each test, so that Dat and Bak name the files that saving and loading really
    // use. Each test gets its own fixture and with it a new folder.
    void SetUp() override { test::UseRegistryIn(_folder); }
    std::string Dat() const { return _folder.Narrow("autosync.dat"); }
    std::string Bak() const { return _folder.Narrow("autosync.bak"); }
    // For loads that should succeed. An error is recorded but the list is still returned, so the
    // caller's comparison runs too.
    ProfileList Load() {
        ProfileList list;
        Win::ErrorHolder err;
        LoadProfiles(list, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return list;
    }
    void Save(const ProfileList& list) {
        Win::ErrorHolder err;
        SaveProfiles(list, err);
        // A fatal check leaves only this helper; the test that called Save goes on after it.
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }

    test::TempFolder _folder;
};

TEST(ProfileText, IsTheFilesFormByteForByte) {
    // An empty list still gets its document element, so a file without profiles differs from an
    // empty file.
    EXPECT_EQ(ProfileFileText({}), "<kiv-auto-sync-profiles>\r\n</kiv-auto-sync-profiles>\r\n");
    EXPECT_EQ(ProfileFileText(ThreeProfiles()), kThreeProfilesText);
}

TEST(ProfileText, ReadsBackWhatItWrote) {
    EXPECT_EQ(ProfilesFromText(kThreeProfilesText), ThreeProfiles());
    EXPECT_TRUE(ProfilesFromText(ProfileFileText({})).empty());
}

TEST(ProfileText, NamesOfAnyCharactersSurvive) {
    ProfileList list = ThreeProfiles();
    // Holds text that looks like the file's own tags, and entities already spelled out. Unless the
    // ampersand is escaped as well, &amp; would come back as a bare ampersand.
    list[0].name = u"<kiv-auto-sync-profile> & </name>&amp;&lt;";
    // Adds characters beyond ASCII, one that needs two UTF-16 units, and line breaks and a tab,
    // which must not be folded into spaces.
    list[1].name = u"Zürich \u65e5\u672c \U0001F600 \"quoted\" a>b\r\n\ttab";
    list[1].connection.name = u"<dial> & hang up";
    list[2].name = u"";
    const std::string text = ProfileFileText(list);
    // Only the ampersand and the less-than sign are escaped; the greater-than sign stays as it is.
    EXPECT_NE(text.find("  <name>&lt;kiv-auto-sync-profile> &amp; &lt;/name>&amp;amp;&amp;lt;</name>\r\n"),
              std::string::npos);
    EXPECT_EQ(ProfilesFromText(text), list);
}

TEST(ProfileText, UnescapedAmpersandsOfOlderFilesStayAsTheyAre) {
    const std::string text =
        WithLine(kThreeProfilesText, "<name>Work</name>", "<name>News & Weather &c</name>");
    // Neither ampersand here begins a known entity, so both are taken literally and the profile is
    // not rejected.
    EXPECT_EQ(Names(ProfilesFromText(text))[1], u"News & Weather &c");
}

TEST(ProfileText, ChannelsReadInEitherCaseWithOrWithoutPlus) {
    // All five mean 0x2A. In the last one reading stops at the z, and the digits before it count.
    for (const char* form : {"2a", "+2A", "0000002a", "2A", "2az"}) {
        const std::string text = WithLine(kThreeProfilesText, "<channel>FFFFFFFF</channel>",
                                          std::string("<channel>") + form + "</channel>");
        const ProfileList list = ProfilesFromText(text);
        ASSERT_EQ(list.size(), 3u) << form;
        EXPECT_EQ(list[2].channels, std::vector<ChannelId>{0x2A}) << form;
    }
    // An empty channel element still counts as a channel, number 0, while an element of another
    // name inside the list is skipped without harm to the profile.
    const std::string empty =
        WithLine(kThreeProfilesText, "<channel>FFFFFFFF</channel>", "<channel></channel>");
    EXPECT_EQ(ProfilesFromText(empty)[2].channels, std::vector<ChannelId>{0});
    const std::string other = WithLine(kThreeProfilesText, "<channel>FFFFFFFF</channel>", "<other>5</other>");
    EXPECT_TRUE(ProfilesFromText(other)[2].channels.empty());
}

TEST(ProfileText, EmptyWeekdaysMeanTheStartsDay) {
    // The element is present but empty. Leaving it out altogether is a different case, which drops
    // the profile.
    const std::string text =
        WithLine(kThreeProfilesText, "<weekdays><mon/><fri/></weekdays>", "<weekdays></weekdays>");
    EXPECT_EQ(ProfilesFromText(text)[2].recurrence.weekdays, WeekdayBit(5));  // 5.3.2004 was a Friday
}

TEST(ProfileText, UnusableProfilesAreDroppedAndTheOthersKept) {
    struct Damage {
        const char* line;
        const char* replacement;
        std::vector<std::u16string> kept;
    };
    const std::vector<std::u16string> all = {u"Morning news", u"Work", u"Weekend"};
    const std::vector<std::u16string> noWeekend = {u"Morning news", u"Work"};
    const std::vector<std::u16string> noMorning = {u"Work", u"Weekend"};
    const std::vector<std::u16string> noWork = {u"Morning news", u"Weekend"};
    // Numbers are read up to the first character that does not fit, so +3x counts as 3, and
    // leading zeros do no harm. Missing minutes between two colons are accepted, a missing third
    // part is not. 2147483648 is one more than a signed 32-bit number holds, and 100000000 in hex
    // is one more than a channel holds. In the last row the changed start tag no longer matches
    // its end tag, which spoils the whole document and keeps nothing.
    const Damage damages[] = {
        {"<start-date>5.3.2004<", "<start-date>31.4.2004<", noWeekend},
        {"<start-time>7:5:0<", "<start-time>24:00:00<", noWeekend},
        {"type=\"daily\"", "type=\"Daily\"", noWork},
        {"type=\"hourly\"", "type=\"minutely\"", noMorning},
        {"<every>weekday</every>", "<every>Weekday</every>", noWork},
        {"<every>weekday</every>", "<every>-1</every>", noWork},
        {"<every>3</every>", "<every>0</every>", noMorning},
        {"<every>3</every>", "<every>-2</every>", noMorning},
        {"<every>3</every>", "<every>2147483648</every>", noMorning},
        {"<every>3</every>", "<every>+3x</every>", all},
        {"<every>2</every>", "", noWeekend},
        {"<weekdays><mon/><fri/></weekdays>", "<weekdays><mon/><Fri/></weekdays>", noWeekend},
        {"<weekdays><mon/><fri/></weekdays>", "", noWeekend},
        {"<channel>FFFFFFFF</channel>", "<channel>100000000</channel>", noWeekend},
        {"<start-date>1.3.2004<", "<start-date>1.3.<", noMorning},
        {"<start-date>1.3.2004<", "<start-date>1.3.1600<", noMorning},
        {"<start-date>1.3.2004<", "<start-date>1.3.65536<", noMorning},
        {"<start-date>1.3.2004<", "<start-date> 1.3.2004<", noMorning},
        {"<start-date>1.3.2004<", "<start-date>01.03.02004<", all},
        {"<start-time>10:30:0<", "<start-time>10:30<", noMorning},
        {"<start-time>10:30:0<", "<start-time>10::0<", all},
        {"<name>Work</name>", "<nam>Work</nam>", noWork},
        {"  <connection type=\"connect\">", "  <connection type=\"dial\">", noWork},
        {"<connection-name>Office line</connection-name>", "", noWork},
        {"<channels-to-sync>\r\n  </channels-to-sync>", "", noWork},
        {"<kiv-auto-sync-profile>\r\n  <name>Weekend", "<kiv-auto-sync-profilE>\r\n  <name>Weekend", {}},
    };
    // Each damage is applied alone to a fresh copy, so rows do not affect one another.
    for (const Damage& d : damages) {
        std::string text = WithLine(kThreeProfilesText, d.line, d.replacement);
        EXPECT_EQ(Names(ProfilesFromText(text)), d.kept) << d.line << " -> " << d.replacement;
    }
}

TEST(ProfileText, DamageBelowTheDocumentElementLosesEverything) {
    const std::string whole = kThreeProfilesText;
    const std::size_t third = whole.find("  <name>Weekend");
    // The cut falls inside the end tag of the third name. The two complete profiles before it are
    // lost as well, because an element inside the document was left open.
    EXPECT_TRUE(ProfilesFromText(whole.substr(0, third + 20)).empty());
    const std::size_t lastLine = whole.find("</kiv-auto-sync-profiles>");
    // Here only the end of the document element is missing, wholly or in part, and the profiles,
    // all complete, are kept.
    EXPECT_EQ(ProfilesFromText(whole.substr(0, lastLine)).size(), 3u);
    EXPECT_EQ(ProfilesFromText(whole.substr(0, lastLine + 10)).size(), 3u);
    // The document element has to come first: neither an XML declaration nor a comment may stand
    // before it.
    EXPECT_TRUE(ProfilesFromText("<?xml version=\"1.0\"?>\r\n" + whole).empty());
    EXPECT_TRUE(ProfilesFromText("<!-- profiles -->\r\n" + whole).empty());
    // A construction the reader does not know between profiles keeps those before it.
    const std::string comment = WithLine(whole, "<kiv-auto-sync-profile>\r\n  <name>Work",
                                         "<!-- x --><kiv-auto-sync-profile>\r\n  <name>Work");
    EXPECT_EQ(Names(ProfilesFromText(comment)), std::vector<std::u16string>{u"Morning news"});
    EXPECT_TRUE(ProfilesFromText("").empty());
    // A well-formed document with another root element holds no profiles.
    EXPECT_TRUE(ProfilesFromText("<other></other>").empty());
}

TEST(ProfileText, AttributesMayCarrySpacesAroundTheirEqualsAndOthersBeside) {
    // Tab and line break separate attributes as a space does, and an attribute with an unknown
    // name is passed over.
    const std::string text = WithLine(kThreeProfilesText, "<recurrence-pattern type=\"hourly\">",
                                      "<recurrence-pattern\tlang = \"en\"\r\n type=\"hourly\" >");
    EXPECT_EQ(ProfilesFromText(text).size(), 3u);
    // Without white space between two attributes the tag itself is malformed, so all three
    // profiles are lost and not just the one it belongs to.
    const std::string glued = WithLine(kThreeProfilesText, "<recurrence-pattern type=\"hourly\">",
                                       "<recurrence-pattern lang=\"en\"type=\"hourly\">");
    EXPECT_TRUE(ProfilesFromText(glued).empty());
}

TEST_F(ProfileFileTest, LivesBesideTheRegistry) {
    Save(ThreeProfiles());
    EXPECT_EQ(test::ReadWholeFile(Dat()), kThreeProfilesText);
    // The first save finds no earlier file, so there is nothing to turn into a backup.
    EXPECT_FALSE(std::filesystem::exists(Bak()));

    test::TempFolder config;
    // With the registry's own variable gone, the location comes from the configuration folder
    // instead. The variable set by the fixture would otherwise decide it.
    unsetenv("LARKVALE_REGISTRY");
    setenv("XDG_CONFIG_HOME", config.Narrow().c_str(), 1);
    EXPECT_EQ(Win::ToNarrow(ProfileFilePath()), config.Narrow("larkvale/autosync.dat"));
    EXPECT_EQ(Win::ToNarrow(ProfileBackupPath()), config.Narrow("larkvale/autosync.bak"));
    // The test never makes the larkvale folder, so saving has to create it.
    Save({});
    EXPECT_EQ(test::ReadWholeFile(config.Narrow("larkvale/autosync.dat")),
              "<kiv-auto-sync-profiles>\r\n</kiv-auto-sync-profiles>\r\n");
    // The environment belongs to the whole process, and the folder it names is deleted at the end
    // of this test.
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ProfileFileTest, SavingKeepsThePreviousVersionAsBackup) {
    // A missing file is not an error: it loads as an empty list, as on a first start.
    EXPECT_TRUE(Load().empty());
    ProfileList list = ThreeProfiles();
    Save(list);
    list.pop_back();
    Save(list);
    // The backup is the file from the save before, with three profiles, while the main file now
    // holds two.
    EXPECT_EQ(test::ReadWholeFile(Bak()), kThreeProfilesText);
    EXPECT_EQ(Load(), list);
}

TEST_F(ProfileFileTest, LoadsFilesLongerThanOneReadPiece) {
    ProfileList list;
    for (int i = 0; i < 40; ++i) {
        list.push_back(ThreeProfiles()[static_cast<std::size_t>(i % 3)]);
        // The number makes each name unique, so a piece that is lost, doubled or out of order
        // shows in the comparison.
        list.back().name += u" " + Win::ToWide(std::to_string(i));
    }
    Save(list);
    EXPECT_EQ(Load(), list);
}

TEST_F(ProfileFileTest, ADamagedFileIsLeftAsItIsUntilASaveSucceeds) {
    // Cut off in the middle, then followed by a control character, a byte that is not valid UTF-8
    // and two opening brackets.
    const std::string damaged = std::string(kThreeProfilesText).substr(0, 700) + "\x01\xff<<";
    test::WriteWholeFile(Dat(), damaged);
    // Load also checks that no error is set: damaged content gives an empty list, unlike a file
    // that cannot be opened.
    EXPECT_TRUE(Load().empty());
    EXPECT_EQ(test::ReadWholeFile(Dat()), damaged);
    Save(ThreeProfiles());
    // The damaged bytes move to the backup unchanged, so what was in them can still be recovered
    // by hand.
    EXPECT_EQ(test::ReadWholeFile(Bak()), damaged);
}

// The process may write no file beyond limit bytes while it lives.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so an object of this class should live only around
    // the save under test.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &_previous);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the save can report.
        _oldHandler = signal(SIGXFSZ, SIG_IGN);
        // Starts as a copy so that the hard limit stays as it was. Only the soft one is lowered,
        // which an ordinary process may raise again afterwards.
        rlimit small = _previous;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit goes first: while it is still low, the signal must stay ignored.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_previous);
        signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _previous{};
    void (*_oldHandler)(int) = nullptr;
};

TEST_F(ProfileFileTest, ASaveThatRunsOutOfRoomPutsThePreviousFileBack) {
    ProfileList previous = ThreeProfiles();
    previous.resize(1);
    Save(previous);
    const std::string before = test::ReadWholeFile(Dat());
    Win::ErrorHolder err;
    {
        // The one-profile file fits with 100 bytes to spare and the three-profile text does not,
        // so the save fails partway through writing, after the old file has been moved away.
        FileSizeLimit limit(before.size() + 100);
        SaveProfiles(ThreeProfiles(), err);
    }
    ASSERT_TRUE(err);
    // The message must carry the system's own reason, not just say that saving failed.
    EXPECT_NE(Win::ToNarrow(err.Text()).find("The system tells us"), std::string::npos)
        << Win::ToNarrow(err.Text());
    // Compared byte for byte, so neither a half-written file nor a missing one would pass.
    EXPECT_EQ(test::ReadWholeFile(Dat()), before);
    EXPECT_EQ(Load(), previous);
}

TEST_F(ProfileFileTest, AFailedFirstSaveLeavesNoFileAndNoOlderBackupInItsPlace) {
    // A backup without a main file, which the failing save might wrongly take for the previous
    // version and put in its place.
    test::WriteWholeFile(Bak(), "stale");
    Win::ErrorHolder err;
    {
        // Ten bytes do not even hold the first line, so any save fails.
        FileSizeLimit limit(10);
        SaveProfiles(ThreeProfiles(), err);
    }
    ASSERT_TRUE(err);
    // The part that was written is removed again; left behind, it would later load as a damaged
    // file.
    EXPECT_FALSE(std::filesystem::exists(Dat()));
    EXPECT_EQ(test::ReadWholeFile(Bak()), "stale");
}

TEST_F(ProfileFileTest, APreviousFileThatCannotBecomeTheBackupIsNeverOverwritten) {
    ProfileList previous = ThreeProfiles();
    previous.resize(1);
    Save(previous);
    const std::string before = test::ReadWholeFile(Dat());
    Win::ErrorHolder err;
    {
        Platform::FileFaultsReset reset;
        // Makes the move from the main file to the backup fail. The new text goes to the same path
        // as the old, so the save must give up before it opens that path for writing.
        Platform::InjectFileFault(Platform::FileOperation::eMove, 1, EIO);
        SaveProfiles(ThreeProfiles(), err);
    }
    ASSERT_TRUE(err);
    EXPECT_EQ(test::ReadWholeFile(Dat()), before);
    EXPECT_EQ(Load(), previous);
}

TEST_F(ProfileFileTest, AnUnopenableFileIsAnError) {
    // A folder in the file's place exists but cannot be read as a file, which sets this apart from
    // a missing one.
    std::filesystem::create_directory(Dat());
    // Filled beforehand so that the last check shows a failed load empties the list and does not
    // leave the old profiles in it.
    ProfileList list = ThreeProfiles();
    Win::ErrorHolder err;
    LoadProfiles(list, err);
    EXPECT_TRUE(err);
    EXPECT_TRUE(list.empty());
}

}  // namespace
