/*
 * Checks the text form of a channel: exact export, line-by-line import, and a trip through both.
 * Export and Import in the fixture pass the text through files in a temporary folder, and the
 * small builders make the expiry rules that the tests expect. Import is lenient after the header
 * line: an unusable line leaves its setting alone and raises no error, while a wrong header
 * rejects the file as a whole. Expected channels are built with the ordinary setters, so the
 * changed bit is compared along with the values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "ChannelSupport.h"
#include "Shared/src/Channel/ChannelText.h"
#include "TestSupport.h"

namespace {

Week NoDays() {
    Week week;
    week.fill(WeekEntry{0, 0, 0});
    return week;
}

// Takes the total in minutes: 1470 is 1440 + 30 and prints as 1d 0h 30m.
ExpireInfo Interval(std::uint64_t minutes) {
    ExpireInfo rule;
    rule.SetInterval(minutes);
    return rule;
}

// Days count from 0 for Sunday, and an entry holds its state, hour and minute. Days not listed
// stay at zero, and a day listed twice keeps the later entry.
ExpireInfo WeekOf(std::initializer_list<std::pair<int, WeekEntry>> days) {
    Week week = NoDays();
    for (const auto& [day, entry] : days)
        week[day] = entry;
    ExpireInfo rule;
    rule.SetWeek(week);
    return rule;
}

class ChannelText : public ::testing::Test {
protected:
    // Uses EXPECT rather than ASSERT because ASSERT cannot stand in a function that returns a
    // value.
    std::string Export(const ChannelInfo& info) const {
        Win::ErrorHolder err;
        {
            // The inner block ends the life of the File, opened here without sharing, before the
            // same path is read back.
            Win::File file(_folder.Wide("out.kiv"), Win::FileAccess::eWrite, Win::FileCreation::eCreateAlways,
                           Win::FileShare::eNone);
            EXPECT_FALSE(file.ConstructionError());
            ExportChannelText(info, file, err);
        }
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return test::ReadWholeFile(_folder.Path() / "out.kiv");
    }

    // Imports bytes into info; returns the error text ("" for success).
    std::u16string Import(const std::string& bytes, ChannelInfo& info) const {
        test::WriteWholeFile(_folder.Path() / "in.kiv", bytes);
        Win::File file(_folder.Wide("in.kiv"), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                       Win::FileShare::eRead);
        EXPECT_FALSE(file.ConstructionError());
        Win::ErrorHolder err;
        ImportChannelText(file, info, err);
        return err.Text();
    }

private:
    test::TempFolder _folder;
};

TEST_F(ChannelText, ExportOfTheDefaultChannelIsExact) {
    // Sizes are written in KB with six decimals: 71680 / 1024 gives 70.000000. A channel size of 0
    // is written as unlimited.
    EXPECT_EQ(Export(ChannelInfo()),
              "KivChannelInfo10\r\n"
              "name: \r\n"
              "url: \r\n"
              "max-level: 2\r\n"
              "max-channel-size: unlimited\r\n"
              "images: yes\r\n"
              "off-site-images: yes\r\n"
              "max-image-size: 70.000000\r\n"
              "files: no\r\n"
              "max-file-size: 120.000000\r\n"
              "off-site-links: no\r\n"
              "max-off-site-level: 1\r\n"
              "new-links-only: no\r\n"
              "new-links-only-level: 0\r\n"
              "expires: Never\r\n");
}

// User name, password, last sync and the kFlagNotSynchronized flag are all set here and must not
// appear in the text.
TEST_F(ChannelText, ExportWritesEverySettingOfAChannelAndLeavesOutTheSecrets) {
    ChannelInfo info;
    info.SetName(u"Zpr\u00e1vy");
    info.SetUrl(u"https://news.test/a?b=1");
    info.SetFlags(kFlagImages | kFlagOffSiteImages, FlagState::eOff);
    info.SetFlags(kFlagFiles | kFlagOffSiteLinks | kFlagNewLinksOnly | kFlagNotSynchronized, FlagState::eOn);
    info.SetMaxLevel(-3);
    // 1000 / 1024 is exactly 0.9765625, halfway between two six-digit values. The expected text
    // rounds it away from zero, to 0.976563, and treats the negative image size below the same
    // way.
    info.SetMaxChannelSize(1000);
    info.SetMaxImageSize(-1000);
    info.SetMaxFileSize(0x7FFFFFFF);
    info.SetMaxOffSiteLevel(12);
    info.SetNewLinksOnlyLevel(1);
    info.SetUserName(u"joe");
    info.SetPassword(u"secret");
    info.SetLastSync(test::At(2024, 1, 1));
    info.SetExpires(Interval(1470));
    EXPECT_EQ(Export(info),
              "KivChannelInfo10\r\n"
              "name: Zpr\xC3\xA1vy\r\n"
              "url: https://news.test/a?b=1\r\n"
              "max-level: -3\r\n"
              "max-channel-size: 0.976563\r\n"
              "images: no\r\n"
              "off-site-images: no\r\n"
              "max-image-size: -0.976563\r\n"
              "files: yes\r\n"
              "max-file-size: 2097151.999023\r\n"
              "off-site-links: yes\r\n"
              "max-off-site-level: 12\r\n"
              "new-links-only: yes\r\n"
              "new-links-only-level: 1\r\n"
              "expires: Interval 1d 0h 30m\r\n");
}

// An interval is split into days, hours and minutes, with zero parts kept: 3 * 1440 + 23 * 60 + 1
// gives 3d 23h 1m. A week lists its days in order from Sunday, whatever order they were given in,
// and takes only entries whose first value is 1, so the Wednesday entry with 2 is left out. A week
// without days still prints the kind and a blank.
TEST(ExpireText, NamesTheKindAndItsTimes) {
    ExpireInfo activeSync;
    activeSync.SetActiveSync();
    struct Case {
        ExpireInfo rule;
        const char* text;
    } cases[] = {
        {ExpireInfo(), "Never"},
        {activeSync, "ActiveSync"},
        {Interval(1470), "Interval 1d 0h 30m"},
        {Interval(0), "Interval 0d 0h 0m"},
        {Interval(59), "Interval 0d 0h 59m"},
        {Interval(3 * 1440 + 23 * 60 + 1), "Interval 3d 23h 1m"},
        {WeekOf({{1, {1, 8, 0}}, {5, {1, 17, 30}}}), "Week Mon-08:00 Fri-17:30"},
        {WeekOf({{0, {1, 0, 5}}, {6, {1, 23, 59}}, {3, {2, 10, 0}}}), "Week Sun-00:05 Sat-23:59"},
        {WeekOf({}), "Week "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpireText(c.rule), c.text);
}

// Each row imports its lines into a copy of base and applies the expected change to another copy.
// A row with kNothing therefore demands that no field differs, the changed bit included.
TEST_F(ChannelText, ImportAppliesEachLineByItsRules) {
    ChannelInfo base;
    base.SetName(u"Old");
    base.SetUrl(u"http://old.test/");
    base.SetUserName(u"joe");
    base.SetPassword(u"pw");
    base.SetLastSync(test::At(2024, 1, 1));
    // Not the default 0, so rows such as nan or 1e-999 show that the old size is kept and not
    // reset.
    base.SetMaxChannelSize(5000);
    ExpireInfo activeSync;
    activeSync.SetActiveSync();
    // A rule other than Never, so that importing Never is a visible change and an unknown kind can
    // be seen to leave the rule alone.
    base.SetExpires(activeSync);
    // The setters above raised the changed bit. With it down, a row also shows whether its import
    // raises the bit.
    base.ClearSettingsChanged();

    using Change = std::function<void(ChannelInfo&)>;
    const Change kNothing = [](ChannelInfo&) {};
    // Sizes without a known unit count in KB: 64 gives 65536, and 0.5 x gives 512. Units work in
    // either case, so 100b is 100 bytes and 1.5 M is 1572864. Fractions of a byte are cut, and a
    // result of zero is ignored, as with 0.5b. Values out of range are clamped: 2 G is 2147483648,
    // one too many, and becomes 0x7FFFFFFF. The words unlimited, nan and inf change nothing.
    struct Case {
        // Key and value part at the first colon and are trimmed, so "name: a: b " gives "a: b".
        // When a key comes twice, the last line alone counts: 64 followed by unlimited leaves the
        // size and the changed bit as they were. Keys for user name, password and last sync are
        // ignored.
        const char* lines;
        // Levels are read up to the first character that does not fit, so 7x is 7 and abc is 0,
        // while negative levels are ignored. For flags, yes in any letter case and 1 switch on,
        // and other words, even true, switch off. Interval parts add up, 2h 90m being 210 minutes,
        // and a number wraps at 65536: 65537m is 1 minute, and 65536m is 0 and so ignored.
        Change expected;
    } cases[] = {
        // name and url
        {"name: News", [](ChannelInfo& i) { i.SetName(u"News"); }},
        {"name:", [](ChannelInfo& i) { i.SetName(u""); }},
        {"name: a: b ", [](ChannelInfo& i) { i.SetName(u"a: b"); }},
        {"name: Zpr\xC3\xA1vy", [](ChannelInfo& i) { i.SetName(u"Zpr\u00e1vy"); }},
        {"url: h.a.test", [](ChannelInfo& i) { i.SetUrl(u"http://h.a.test/"); }},
        {"url: https://h.a.test/x", [](ChannelInfo& i) { i.SetUrl(u"https://h.a.test/x"); }},
        {"url: ftp://a/b", kNothing},
        {"url:", kNothing},
        {"url: https://", kNothing},
        {"url: h.a.test/\xFF", kNothing},
        {"url: :8080: x/", kNothing},
        // levels
        {"max-level: 7x", [](ChannelInfo& i) { i.SetMaxLevel(7); }},
        {"max-level: -3", kNothing},
        {"max-level: abc", [](ChannelInfo& i) { i.SetMaxLevel(0); }},
        {"max-level: +4", [](ChannelInfo& i) { i.SetMaxLevel(4); }},
        {"max-level: 99999999999", [](ChannelInfo& i) { i.SetMaxLevel(0x7FFFFFFF); }},
        {"max-off-site-level: 0", [](ChannelInfo& i) { i.SetMaxOffSiteLevel(0); }},
        {"new-links-only-level: 3", [](ChannelInfo& i) { i.SetNewLinksOnlyLevel(3); }},
        // sizes
        {"max-image-size: 64", [](ChannelInfo& i) { i.SetMaxImageSize(65536); }},
        {"max-image-size: 1.5 M", [](ChannelInfo& i) { i.SetMaxImageSize(1572864); }},
        {"max-image-size: 100b", [](ChannelInfo& i) { i.SetMaxImageSize(100); }},
        {"max-image-size: 1g", [](ChannelInfo& i) { i.SetMaxImageSize(1073741824); }},
        {"max-image-size: 0.5 x", [](ChannelInfo& i) { i.SetMaxImageSize(512); }},
        {"max-image-size: 0.5b", [](ChannelInfo&) {}},
        {"max-file-size: .0000201", [](ChannelInfo&) {}},
        {"max-image-size: 2.5e1K", [](ChannelInfo& i) { i.SetMaxImageSize(25600); }},
        {"max-image-size: -1", [](ChannelInfo& i) { i.SetMaxImageSize(-1024); }},
        {"max-image-size: unlimited", kNothing},
        {"max-image-size: 0 B", kNothing},
        {"max-channel-size: 2 G", [](ChannelInfo& i) { i.SetMaxChannelSize(0x7FFFFFFF); }},
        {"max-channel-size: 1e300", [](ChannelInfo& i) { i.SetMaxChannelSize(0x7FFFFFFF); }},
        {"max-channel-size: 1e999", [](ChannelInfo& i) { i.SetMaxChannelSize(0x7FFFFFFF); }},
        {"max-channel-size: -1e999", [](ChannelInfo& i) { i.SetMaxChannelSize(INT32_MIN); }},
        {"max-channel-size: 1e-999", kNothing},
        {"max-channel-size: nan", kNothing},
        {"max-channel-size: inf", kNothing},
        {"max-file-size: 120", [](ChannelInfo& i) { i.SetMaxFileSize(122880); }},
        // flags
        {"files: Yes", [](ChannelInfo& i) { i.SetFlags(kFlagFiles, FlagState::eOn); }},
        {"images: true", [](ChannelInfo& i) { i.SetFlags(kFlagImages, FlagState::eOff); }},
        {"images: 1", kNothing},
        {"off-site-images: no", [](ChannelInfo& i) { i.SetFlags(kFlagOffSiteImages, FlagState::eOff); }},
        {"off-site-links: YES", [](ChannelInfo& i) { i.SetFlags(kFlagOffSiteLinks, FlagState::eOn); }},
        {"new-links-only: 1", [](ChannelInfo& i) { i.SetFlags(kFlagNewLinksOnly, FlagState::eOn); }},
        // expiry rules
        {"expires: interval 2h 90m", [](ChannelInfo& i) { i.SetExpires(Interval(210)); }},
        {"expires:   Interval   1d  ", [](ChannelInfo& i) { i.SetExpires(Interval(1440)); }},
        {"expires: Interval 1d 1h 1m 5x -3h 0m", [](ChannelInfo& i) { i.SetExpires(Interval(1501)); }},
        {"expires: Interval 0d", kNothing},
        {"expires: Interval 65536m", kNothing},
        {"expires: Interval 65537m", [](ChannelInfo& i) { i.SetExpires(Interval(1)); }},
        {"expires: Never", [](ChannelInfo& i) { i.SetExpires(ExpireInfo()); }},
        {"expires: Week mon-25:00", [](ChannelInfo& i) { i.SetExpires(WeekOf({})); }},
        {"expires: Week Mon-24:00 Tue-23:59",
         [](ChannelInfo& i) {
             // Hours end at 23, so Mon-24:00 is dropped while the rest of the line still applies.
             i.SetExpires(WeekOf({{2, {1, 23, 59}}}));
         }},
        {"expires: WEEK", [](ChannelInfo& i) { i.SetExpires(WeekOf({})); }},
        {"expires: Week Mon-08:00 fri-17:30 SUN-9:5",
         [](ChannelInfo& i) {
             // Day names match in any letter case, and single digits are accepted: SUN-9:5 is
             // 09:05.
             i.SetExpires(WeekOf({{0, {1, 9, 5}}, {1, {1, 8, 0}}, {5, {1, 17, 30}}}));
         }},
        {"expires: Week Mon--08::00 Tue-7:60 Wed-08 Monday-08:00 Thu-x:y",
         [](ChannelInfo& i) {
             // Repeated separators count as one, so Mon--08::00 is 08:00. Minute 60, a missing
             // minute and the full name Monday each drop their entry, while letters in place of
             // numbers read as 00:00.
             i.SetExpires(WeekOf({{1, {1, 8, 0}}, {4, {1, 0, 0}}}));
         }},
        {"expires: Week Mon-08:00 Mon-09:15",
         [](ChannelInfo& i) {
             // The later of two entries for one day wins.
             i.SetExpires(WeekOf({{1, {1, 9, 15}}}));
         }},
        {"expires: Sometimes", kNothing},
        {"expires:", kNothing},
        // keys and lines
        {"  MAX-LEVEL  :  5  ", [](ChannelInfo& i) { i.SetMaxLevel(5); }},
        {"max-level 5", kNothing},
        {"max-level: 5\r\nmax-level: 6", [](ChannelInfo& i) { i.SetMaxLevel(6); }},
        {"max-image-size: 64\r\nmax-image-size: unlimited", kNothing},
        {"user name: x\r\npassword: y\r\nuser: x\r\nlast sync: never", kNothing},
        {"\r\n\r\n   \r\n:\r\n: value\r\nname\r\n", kNothing},
        {"max-level: 5\nfiles: yes\rname: n\n\rurl: h.a.test",
         [](ChannelInfo& i) {
             // CR, LF and LF followed by CR all end a line, so the four settings are found
             // although the breaks are mixed.
             i.SetMaxLevel(5);
             i.SetFlags(kFlagFiles, FlagState::eOn);
             i.SetName(u"n");
             i.SetUrl(u"http://h.a.test/");
         }},
    };
    for (const Case& c : cases) {
        ChannelInfo imported = base;
        // The error text must be empty even for rows whose lines are ignored.
        ASSERT_EQ(Import(std::string("KivChannelInfo10\r\n") + c.lines + "\r\n", imported), u"") << c.lines;
        ChannelInfo expected = base;
        c.expected(expected);
        test::ExpectSameChannel(imported, expected, c.lines);
    }
}

// Blanks around the header and its letter case do not matter, and the file may end without a line
// break. A blank line before it, another number, extra characters or an embedded zero byte make
// the import fail, and nothing is applied.
TEST_F(ChannelText, ImportAcceptsOnlyTheHeaderAsFirstLine) {
    struct Case {
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"KivChannelInfo10\r\nmax-level: 5\r\n", true},
        {"  \tkivchannelinfo10  \nmax-level: 5", true},
        {"KIVCHANNELINFO10", true},
        {"", false},
        {"\r\nKivChannelInfo10\r\nmax-level: 5\r\n", false},
        {"KivChannelInfo11\r\nmax-level: 5\r\n", false},
        {"KivChannelInfo10x\r\nmax-level: 5\r\n", false},
        {"max-level: 5\r\nKivChannelInfo10\r\n", false},
        {std::string("KivChannel") + '\0' + "Info10\r\nmax-level: 5\r\n", false},
    };
    for (const Case& c : cases) {
        ChannelInfo info;
        info.SetName(u"kept");
        std::u16string error = Import(c.bytes, info);
        EXPECT_EQ(error, c.accepted ? u"" : u"ChannelInfo::Import: unknown file format") << c.bytes;
        // Level 5 is expected when the header is accepted and the text has a max-level line.
        // Otherwise the default 2 stays, as for a file that consists of the header alone.
        EXPECT_EQ(info.MaxLevel(), c.accepted && c.bytes.find("max") != std::string::npos ? 5 : 2) << c.bytes;
        EXPECT_EQ(info.Name(), u"kept");
    }
}

TEST_F(ChannelText, GarbageAndBinaryBytesImportNothingHarmful) {
    // With a fixed seed mt19937 gives the same numbers on each run, so a failing round can be
    // repeated.
    std::mt19937 random(20240301);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(1 + random() % 8192, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        // Even rounds stay pure noise and must fail at the header. Odd rounds get a valid header,
        // so that the noise reaches the line parser.
        if (round % 2 == 1) {
            // Binary noise after a valid header, with some separators mixed in.
            for (std::size_t i = 0; i < bytes.size(); i += 1 + random() % 40)
                bytes[i] = ":\r\n- "[random() % 5];
            bytes = "KivChannelInfo10\r\n" + bytes;
        }
        ChannelInfo info;
        std::u16string error = Import(bytes, info);
        if (round % 2 == 0) {
            EXPECT_EQ(error, u"ChannelInfo::Import: unknown file format");
            test::ExpectSameChannel(info, ChannelInfo(), "garbage");
        } else {
            EXPECT_EQ(error, u"");
            // Whatever the noise held, levels cannot turn negative, because import ignores
            // negative values.
            EXPECT_GE(info.MaxLevel(), 0);
            EXPECT_GE(info.MaxOffSiteLevel(), 0);
            EXPECT_GE(info.NewLinksOnlyLevel(), 0);
        }
    }
}

// User name, password and last sync keep their defaults here, since export leaves them out and the
// comparison would fail. Levels are not negative for a similar reason: import would skip them.
TEST_F(ChannelText, ExportedSettingsImportBackUnchanged) {
    ChannelInfo info;
    info.SetName(u"Round trip");
    info.SetUrl(u"http://h.a.test:8080/x");
    info.SetFlags(kFlagFiles | kFlagNewLinksOnly, FlagState::eOn);
    info.SetMaxLevel(4);
    info.SetMaxOffSiteLevel(0);
    info.SetNewLinksOnlyLevel(2);
    // All three sizes are whole multiples of 1024, so their text in KB is exact: 10 * 1048576 is
    // written as 10240.000000.
    info.SetMaxChannelSize(10 * 1048576);
    info.SetMaxImageSize(1024);
    info.SetMaxFileSize(3 * 1024);
    // Covers three kinds of rule in turn. 1501 minutes travel as 1d 1h 1m and add up to the same
    // total on import.
    for (const ExpireInfo& rule : {Interval(1501), WeekOf({{2, {1, 6, 7}}, {6, {1, 23, 0}}}), ExpireInfo()}) {
        info.SetExpires(rule);
        // A fresh channel for each rule, so that nothing from the round before can hide a setting
        // that was lost.
        ChannelInfo imported;
        ASSERT_EQ(Import(Export(info), imported), u"");
        test::ExpectSameChannel(imported, info, ExpireText(rule));
    }
}

}  // namespace
