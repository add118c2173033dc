/*
 * Checks the settings rows of a channel: an option parses typed text into a value, shows it as
 * text and may react to a tap. A Parse that refuses reports through an ErrorHolder and keeps the
 * old value; Tap asks an OptionHost, here FakeHost, for a URL or an expiry rule. ChannelOptions
 * copies a ChannelInfo into sixteen such rows and WriteTo copies them back, which the last tests
 * follow from end to end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kiv/src/Dialogs/ChannelOptions.h"
#include "Kiv/src/Dialogs/DialogErrors.h"
#include "Shared/src/Channel/ChannelErrors.h"

namespace {

// Answers the URL and expiry dialogs as told and records refusals.
class FakeHost : public OptionHost {
public:
    bool urlAnswer = false;
    std::u16string typedUrl;
    std::u16string urlShown;
    bool expiryAnswer = false;
    ExpireInfo chosenRule;
    std::vector<std::u16string> refusals;

    bool AskUrl(std::u16string& text) override {
        // The text offered is kept before it is overwritten, so a test can see what the dialog
        // would have started with even when it is cancelled.
        urlShown = text;
        if (urlAnswer)
            text = typedUrl;
        return urlAnswer;
    }
    bool AskExpiry(ExpireInfo& rule) override {
        if (expiryAnswer)
            rule = chosenRule;
        return expiryAnswer;
    }
    void ShowInvalidValue(const Win::ErrorHolder& err) override { refusals.push_back(err.Text()); }
};

TEST(SizeOption, ParsesNumberAndUnitAndShowsSizeText) {
    struct Case {
        std::u16string typed;
        std::int32_t bytes;
        std::u16string shown;
    };
    // The number is multiplied by its unit and cut to whole bytes: 2.5 M is 2.5 * 1048576 =
    // 2621440, and 0.5b becomes 0. A missing or unknown unit counts as kB, so 3 x is 3072. 5 G
    // would be 5368709120 and stays at the largest signed 32-bit value, while a negative or
    // unreadable text gives 0, which is shown as Unlimited.
    const Case cases[] = {
        {u"2.5 M", 2621440, u"2.50 MB"},   {u"0", 0, u"Unlimited"},
        {u"100", 102400, u"100.00 kB"},    {u"100 kB", 102400, u"100.00 kB"},
        {u"100b", 100, u"100.00 B"},       {u"1 g", 1073741824, u"1.00 GB"},
        {u"  7   m", 7340032, u"7.00 MB"}, {u"3 x", 3072, u"3.00 kB"},
        {u"Unlimited", 0, u"Unlimited"},   {u"", 0, u"Unlimited"},
        {u"0.5b", 0, u"Unlimited"},        {u"5 G", 2147483647, u"2.00 GB"},
        {u"-4", 0, u"Unlimited"},          {u"1.5\u00e9", 1536, u"1.50 kB"},
    };
    for (const Case& c : cases) {
        // The start value differs from each expected one, so a Parse that changed nothing would be
        // noticed.
        SizeOption option(u"Max. image size", 70 * 1024);
        Win::ErrorHolder err;
        option.Parse(c.typed, err);
        EXPECT_FALSE(err);
        EXPECT_EQ(option.Value(), c.bytes) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(option.DisplayText(), c.shown) << std::string(c.typed.begin(), c.typed.end());
    }
}

TEST(NumberOption, RefusesValuesOutsideItsBoundsAndKeepsTheOldOne) {
    struct Case {
        std::u16string typed;
        bool accepted;
        std::uint32_t value;
    };
    // The old value is 5, and both bounds, 1 and 10, belong to the range. Text after the digits is
    // ignored, so 7x is taken as 7.
    const Case narrow[] = {{u"1", true, 1},  {u"10", true, 10}, {u"0", false, 5}, {u"11", false, 5},
                           {u"7x", true, 7}, {u"", false, 5},   {u"-1", false, 5}};
    for (const Case& c : narrow) {
        NumberOption option(u"n", 5, 1, 10);
        Win::ErrorHolder err;
        option.Parse(c.typed, err);
        EXPECT_EQ(!err, c.accepted);
        if (err) {
            EXPECT_TRUE(err.Holds(kNumberOutOfRange));
        }
        EXPECT_EQ(option.Value(), c.value);
    }
    // With the full unsigned 32-bit range as bounds, 4294967296 cut to 32 bits would be 0 and
    // pass, so its refusal shows that the overflow is noticed before the bounds are compared. The
    // long row of nines does not fit 64 bits either.
    const Case full[] = {{u"4294967295", true, 4294967295u},
                         {u"4294967296", false, 2},
                         {u"99999999999999999999", false, 2},
                         {u"0", true, 0}};
    for (const Case& c : full) {
        NumberOption option(u"n", 2, 0, 4294967295u);
        Win::ErrorHolder err;
        option.Parse(c.typed, err);
        EXPECT_EQ(!err, c.accepted);
        EXPECT_EQ(option.Value(), c.value);
    }
    NumberOption option(u"n", 4294967295u, 0, 4294967295u);
    EXPECT_EQ(option.DisplayText(), u"4294967295");
    EXPECT_TRUE(option.IsNumeric());
    EXPECT_EQ(std::u16string(kNumberOutOfRange.Text()), u"The specified number is out of range.");
}

TEST(ExpiryOption, ShowsTheRuleAsTheListDoes) {
    Week monFri;
    for (WeekEntry& entry : monFri)
        entry = WeekEntry{0, 0, 0};
    monFri[1] = WeekEntry{1, 8, 0};
    monFri[5] = WeekEntry{1, 17, 30};
    // The copy keeps the times of both days and changes only their marks, so a day name that still
    // appeared could not have come from a mark of 1.
    Week none = monFri;
    none[1].enabled = 0;
    none[5].enabled = 2;  // only exactly 1 counts as enabled
    struct Case {
        ExpireInfo rule;
        std::u16string shown;
    };
    auto interval = [](std::uint64_t minutes) {
        ExpireInfo rule;
        rule.SetInterval(minutes);
        return rule;
    };
    auto week = [](const Week& days) {
        ExpireInfo rule;
        rule.SetWeek(days);
        return rule;
    };
    ExpireInfo activeSync;
    activeSync.SetActiveSync();
    // Intervals are split into days, hours and minutes, and parts of zero are left out: 1501 is
    // 1440 + 60 + 1, shown as 1d 1h 1m, and 2880 is 2d alone. An interval of 0 still shows 0m,
    // since the text would otherwise have no number.
    const Case cases[] = {
        {ExpireInfo(), u"Never"},
        {activeSync, u"After ActiveSync"},
        {interval(0), u"After 0m since the last sync"},
        {interval(1470), u"After 1d 30m since the last sync"},
        {interval(60), u"After 1h since the last sync"},
        {interval(2880), u"After 2d since the last sync"},
        {interval(1501), u"After 1d 1h 1m since the last sync"},
        {week(monFri), u"Mon Fri"},
        {week(none), u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpiryDisplayText(c.rule), c.shown);
}

TEST(ExpiryOption, TakesTheRuleOnlyWhenTheDialogEndsWithOk) {
    FakeHost host;
    host.chosenRule.SetInterval(90);
    ExpiryOption option(u"Channel expires", ExpireInfo());
    // Tap returns true for a cancelled dialog too: the result tells that the option handles taps
    // itself, not that its value changed.
    EXPECT_TRUE(option.Tap(host));
    EXPECT_EQ(option.Value(), ExpireInfo());
    host.expiryAnswer = true;
    EXPECT_TRUE(option.Tap(host));
    EXPECT_EQ(option.DisplayText(), u"After 1h 30m since the last sync");
}

TEST(UrlOption, KeepsOnlyHttpPrefixesAsTyped) {
    struct Case {
        std::u16string typed;
        bool accepted;
        std::u16string stored;
    };
    const Case cases[] = {
        {u"ftp://x", false, u"http://old/"},
        {u"example.com", true, u"http://example.com/"},
        {u"HTTPS://Example.com/a?b", true, u"HTTPS://Example.com/a?b"},
        {u"http://user:pw@host:8080/x", true, u"http://host:8080/x"},
    };
    for (const Case& c : cases) {
        UrlOption option(u"Url", u"http://old/");
        Win::ErrorHolder err;
        option.Parse(c.typed, err);
        EXPECT_EQ(!err, c.accepted);
        if (err) {
            EXPECT_EQ(std::u16string(err.Text()), u"Only HTTP protocol is supported.");
        }
        EXPECT_EQ(option.Value(), c.stored);
    }
}

TEST(UrlOption, TapParsesTheDialogsTextAndShowsARefusal) {
    FakeHost host;
    UrlOption option(u"Url", u"http://old/");
    EXPECT_TRUE(option.Tap(host));  // cancelled
    EXPECT_EQ(host.urlShown, u"http://old/");
    host.urlAnswer = true;
    host.typedUrl = u"ftp://x";
    EXPECT_TRUE(option.Tap(host));
    EXPECT_EQ(option.Value(), u"http://old/");
    // Tap has no error parameter, so a refusal reaches the user through ShowInvalidValue. The
    // accepted URL below must add none, so the count stays 1.
    ASSERT_EQ(host.refusals.size(), 1u);
    EXPECT_EQ(host.refusals[0], u"Only HTTP protocol is supported.");
    host.typedUrl = u"news.example/today";
    EXPECT_TRUE(option.Tap(host));
    EXPECT_EQ(option.Value(), u"http://news.example/today");
    EXPECT_EQ(host.refusals.size(), 1u);
}

TEST(Options, PasswordIsShownAsAsterisksAndYesNoFlipsOnTap) {
    PasswordOption password(u"Password", u"s3cret");
    EXPECT_TRUE(password.IsSecret());
    // One asterisk stands for each character. DisplayText still gives the real text, so whatever
    // is drawn for a secret option has to come from ShownText.
    EXPECT_EQ(password.ShownText(), u"******");
    EXPECT_EQ(password.DisplayText(), u"s3cret");

    FakeHost host;
    YesNoOption images(u"Download images", true);
    EXPECT_EQ(images.ShownText(), u"Yes");
    EXPECT_TRUE(images.Tap(host));
    EXPECT_EQ(images.ShownText(), u"No");
    EXPECT_TRUE(images.Tap(host));
    EXPECT_TRUE(images.Value());

    TextOption name(u"Name", u"a");
    // A plain text option does not handle the tap itself, which the false result tells the caller.
    EXPECT_FALSE(name.Tap(host));
    EXPECT_FALSE(name.IsSecret());
    EXPECT_FALSE(name.IsNumeric());
}

TEST(ChannelOptions, ListsTheSixteenOptionsOfTheDefaults) {
    // The order is fixed: the position in this table is the index At takes, and the next test
    // addresses rows by these numbers.
    const std::pair<std::u16string, std::u16string> rows[] = {
        {u"Name", u""},
        {u"Url", u""},
        {u"Max. level", u"2"},
        {u"Max. chann. size", u"Unlimited"},
        {u"Download images", u"Yes"},
        {u"Off-site images", u"Yes"},
        {u"Max. image size", u"70.00 kB"},
        {u"Download files", u"No"},
        {u"Max. file size", u"120.00 kB"},
        {u"Follow off-site links", u"No"},
        {u"Max. off-site level", u"1"},
        {u"Get new links only", u"No"},
        {u"New links start level", u"0"},
        {u"User name", u""},
        {u"Password", u""},
        {u"Channel expires", u"Never"},
    };
    // Braces are needed, because with parentheses this would declare a function instead of an
    // object.
    ChannelOptions options{ChannelInfo()};
    for (int i = 0; i < ChannelOptions::kCount; ++i) {
        EXPECT_EQ(options.At(i).Label(), rows[i].first) << i;
        EXPECT_EQ(options.At(i).ShownText(), rows[i].second) << i;
    }
}

TEST(ChannelOptions, WritesEveryOptionBackAndPassesOtherFieldsThrough) {
    ChannelInfo info;
    info.SetFlags(kFlagNotSynchronized, FlagState::eOn);
    // Cleared before the options are copied, so that the mark seen after WriteTo has been set
    // anew.
    info.ClearSettingsChanged();
    SystemTime lastSync = SystemTime::Now();
    info.SetLastSync(lastSync);

    ChannelOptions options(info);
    FakeHost host;
    const std::pair<int, std::u16string> typed[] = {
        {0, u"News"}, {1, u"news.example"}, {2, u"3"},  {3, u"1 M"}, {6, u"64"},
        {8, u"100b"}, {10, u"4"},           {12, u"1"}, {13, u"me"}, {14, u"pw"},
    };
    for (const auto& [row, text] : typed) {
        Win::ErrorHolder err;
        options.At(row).Parse(text, err);
        ASSERT_FALSE(err) << row;
    }
    // Row 5, the off-site images, is never touched, so its Yes must reach the flags unchanged.
    for (int row : {4, 7, 9, 11})  // images off, files, off-site links, new links on
        options.At(row).Tap(host);
    host.expiryAnswer = true;
    host.chosenRule.SetActiveSync();
    options.At(15).Tap(host);

    options.WriteTo(info);
    EXPECT_EQ(info.Name(), u"News");
    EXPECT_EQ(info.Url(), u"http://news.example/");
    EXPECT_EQ(info.MaxLevel(), 3);
    EXPECT_EQ(info.MaxChannelSize(), 1048576);
    EXPECT_EQ(info.MaxImageSize(), 65536);
    EXPECT_EQ(info.MaxFileSize(), 100);
    EXPECT_EQ(info.MaxOffSiteLevel(), 4);
    EXPECT_EQ(info.NewLinksOnlyLevel(), 1);
    EXPECT_EQ(info.UserName(), u"me");
    EXPECT_EQ(info.Password(), u"pw");
    EXPECT_EQ(info.Expires().Kind(), ExpireKind::eActiveSync);
    // Images went from on to off, so their flag is gone, while the three rows tapped from No to
    // Yes are on. kFlagNotSynchronized belongs to no option and has to come through from info.
    EXPECT_EQ(info.Flags(), kFlagOffSiteImages | kFlagFiles | kFlagOffSiteLinks | kFlagNewLinksOnly |
                                kFlagNotSynchronized | kFlagSettingsChanged);
    std::uint64_t written = 0;
    std::uint64_t kept = 0;
    ASSERT_TRUE(lastSync.ToFileTime(written));
    ASSERT_TRUE(info.LastSync().ToFileTime(kept));
    EXPECT_EQ(kept, written);
    EXPECT_TRUE(info.LastSync().IsValid());
}

TEST(ChannelOptions, WritingBackUnchangedOptionsChangesNothing) {
    ChannelInfo info;
    info.SetUrl(u"http://a/");
    info.SetMaxLevel(-1);  // a stored level out of the signed range survives the round trip
    info.ClearSettingsChanged();
    ChannelInfo copy = info;
    // The copy already equals the options, so a WriteTo that set the changed mark for equal values
    // would show in Flags.
    ChannelOptions(info).WriteTo(copy);
    EXPECT_EQ(copy.Flags(), info.Flags());
    EXPECT_EQ(copy.MaxLevel(), -1);
}

}  // namespace
