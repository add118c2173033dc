/*
 * Checks the channel object in memory: its defaults, which setters raise the changed bit, and the
 * two texts about the last sync. The top bit of the flag word, 0x80000000, records that a setting
 * changed and is part of what Flags() returns, so tests that need a plain starting word call
 * ClearSettingsChanged() first. AgeText takes the present time as an argument and can be tested
 * with fixed dates. LastSyncText depends on the locale, so its test runs in a fixture that pins
 * LC_ALL.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "ChannelSupport.h"
#include "Shared/src/Channel/ChInfo.h"

namespace {

using test::At;

TEST(ChannelInfo, StartsWithTheDefaults) {
    const ChannelInfo info;
    EXPECT_EQ(info.Name(), u"");
    EXPECT_EQ(info.Url(), u"");
    // 9 is 1 + 8. The flag test below switches on kFlagImages and kFlagOffSiteImages and still
    // finds 9, so both are on by default.
    EXPECT_EQ(info.Flags(), 9u);
    EXPECT_EQ(info.MaxLevel(), 2);
    EXPECT_EQ(info.MaxOffSiteLevel(), 1);
    EXPECT_EQ(info.NewLinksOnlyLevel(), 0);
    EXPECT_EQ(info.MaxChannelSize(), 0);
    // Sizes count bytes: 71680 is 70 * 1024, and 122880 is 120 * 1024.
    EXPECT_EQ(info.MaxImageSize(), 71680);
    EXPECT_EQ(info.MaxFileSize(), 122880);
    EXPECT_EQ(info.UserName(), u"");
    EXPECT_EQ(info.Password(), u"");
    EXPECT_EQ(info.Expires(), ExpireInfo());
    EXPECT_FALSE(info.LastSync().IsValid());
}

// Runs each setter three times on one channel: with the value it already holds, with a different
// one, then with the first again. The url and user name rows differ in letter case alone, so the
// setters must compare case-sensitively.
TEST(ChannelInfo, SettersMarkTheSettingsChangedOnlyForARealChange) {
    using Setter = std::function<void(ChannelInfo&)>;
    struct Case {
        const char* what;
        Setter same;
        Setter changed;
        // False for name, expiry and last sync, whose setters store a new value without raising
        // the changed bit.
        bool marks;
    } cases[] = {
        {"url", [](ChannelInfo& i) { i.SetUrl(u"http://a.example/"); },
         [](ChannelInfo& i) { i.SetUrl(u"http://A.example/"); }, true},
        {"max-level", [](ChannelInfo& i) { i.SetMaxLevel(2); }, [](ChannelInfo& i) { i.SetMaxLevel(3); },
         true},
        {"max-off-site-level", [](ChannelInfo& i) { i.SetMaxOffSiteLevel(1); },
         [](ChannelInfo& i) { i.SetMaxOffSiteLevel(0); }, true},
        {"new-links-only-level", [](ChannelInfo& i) { i.SetNewLinksOnlyLevel(0); },
         [](ChannelInfo& i) { i.SetNewLinksOnlyLevel(4); }, true},
        {"max-channel-size", [](ChannelInfo& i) { i.SetMaxChannelSize(0); },
         [](ChannelInfo& i) { i.SetMaxChannelSize(1); }, true},
        {"max-image-size", [](ChannelInfo& i) { i.SetMaxImageSize(71680); },
         [](ChannelInfo& i) { i.SetMaxImageSize(0); }, true},
        {"max-file-size", [](ChannelInfo& i) { i.SetMaxFileSize(122880); },
         [](ChannelInfo& i) { i.SetMaxFileSize(-1); }, true},
        {"user name", [](ChannelInfo& i) { i.SetUserName(u"joe"); },
         [](ChannelInfo& i) { i.SetUserName(u"Joe"); }, true},
        {"password", [](ChannelInfo& i) { i.SetPassword(u""); }, [](ChannelInfo& i) { i.SetPassword(u"x"); },
         true},
        {"name", [](ChannelInfo& i) { i.SetName(u""); }, [](ChannelInfo& i) { i.SetName(u"News"); }, false},
        {"expires", [](ChannelInfo& i) { i.SetExpires(ExpireInfo()); },
         [](ChannelInfo& i) {
             ExpireInfo rule;
             rule.SetInterval(60);
             i.SetExpires(rule);
         },
         false},
        {"last sync", [](ChannelInfo& i) { i.SetLastSync(SystemTime()); },
         [](ChannelInfo& i) { i.SetLastSync(SystemTime::Now()); }, false},
    };
    for (const Case& c : cases) {
        ChannelInfo info;
        // The url and user name rows need a stored value that their `same` setter repeats. Setting
        // these raises the changed bit, so it is cleared before the row starts.
        info.SetUrl(u"http://a.example/");
        info.SetUserName(u"joe");
        info.ClearSettingsChanged();
        c.same(info);
        EXPECT_EQ(info.Flags(), 9u) << c.what;
        c.changed(info);
        EXPECT_EQ(info.Flags(), c.marks ? 0x80000009u : 9u) << c.what;
        // Going back to the first value does not lower the bit; ClearSettingsChanged() is what
        // lowers it.
        c.same(info);
        EXPECT_EQ(info.Flags(), c.marks ? 0x80000009u : 9u) << c.what << " (the bit stays)";
    }
}

TEST(ChannelInfo, FlagSetterMarksTheSettingsChangedWhenTheWordChanges) {
    ChannelInfo info;
    // Both calls ask for the state the flags already have, so the word stays 9 and the changed bit
    // stays down.
    info.SetFlags(kFlagImages | kFlagOffSiteImages, FlagState::eOn);
    info.SetFlags(kFlagFiles, FlagState::eOff);
    EXPECT_EQ(info.Flags(), 9u);
    info.SetFlags(kFlagNotSynchronized, FlagState::eOn);
    // 9 plus 0x20 for kFlagNotSynchronized plus the changed bit 0x80000000.
    EXPECT_EQ(info.Flags(), 0x80000029u);
    EXPECT_TRUE(info.HasFlags(kFlagNotSynchronized | kFlagImages));
    // Leaves 0x29. Switching off images removes 1 and files were already off, so the next call
    // gives 0x28 and raises the changed bit again.
    info.ClearSettingsChanged();
    info.SetFlags(kFlagImages | kFlagFiles, FlagState::eOff);
    EXPECT_EQ(info.Flags(), 0x80000028u);
    EXPECT_FALSE(info.HasFlags(kFlagImages));
}

TEST(ChannelInfo, CopiesAreIndependent) {
    ChannelInfo info;
    info.SetName(u"News");
    info.SetPassword(u"secret");
    ChannelInfo copy = info;
    copy.SetName(u"Other");
    EXPECT_EQ(info.Name(), u"News");
    EXPECT_EQ(copy.Password(), u"secret");
    EXPECT_EQ(copy.Flags(), info.Flags());
}

TEST(ChannelInfo, AgeTextCountsWholeSecondsAndLeavesOutZeroParts) {
    const SystemTime now = At(2024, 3, 1, 10, 0, 0, 400);
    struct Case {
        SystemTime lastSync;
        const char16_t* text;
    } cases[] = {
        {SystemTime(), u"Age:  not available"},
        {At(2024, 3, 1, 10, 0, 0, 401), u"Age:  ehm, causality problem"},
        {At(2024, 3, 1, 10, 0, 0, 400), u"Age:  0s"},
        {At(2024, 3, 1, 9, 59, 59, 500), u"Age:  0s"},
        {At(2024, 3, 1, 9, 59, 1), u"Age:  59s"},
        {At(2024, 3, 1, 9, 0, 0), u"Age:  1h 0s"},
        {At(2024, 2, 28, 9, 54, 57), u"Age:  2d 5m 3s"},  // across the leap day
        {At(2023, 3, 1, 10, 0, 0), u"Age:  366d 0s"},
        {At(2023, 12, 31, 23, 59, 59), u"Age:  60d 10h 1s"},
        {SystemTime(At(2024, 2, 30).Fields(), TimeValidity::eValid), u"Age:  not available"},
    };
    for (const Case& c : cases) {
        ChannelInfo info;
        info.SetLastSync(c.lastSync);
        EXPECT_EQ(info.AgeText(now), c.text);
    }
}

// Pins LC_ALL to C for the expected date format and puts the environment back afterwards, since
// the variable belongs to the whole process and would leak into later tests.
class CLocale : public ::testing::Test {
protected:
    void SetUp() override {
        const char* previous = std::getenv("LC_ALL");
        // Copied into a string because the pointer from getenv may become invalid once setenv
        // changes the variable.
        _previous = previous ? previous : "";
        // Tells an unset variable from one set to an empty string, which _previous alone cannot
        // do.
        _hadPrevious = previous != nullptr;
        setenv("LC_ALL", "C", 1);
    }
    void TearDown() override {
        if (_hadPrevious)
            setenv("LC_ALL", _previous.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

private:
    std::string _previous;
    bool _hadPrevious = false;
};

TEST_F(CLocale, LastSyncTextShowsTheShortDateAndTheTimeWithoutSeconds) {
    ChannelInfo info;
    EXPECT_EQ(info.LastSyncText(), u"Last sync:  not available");
    info.SetLastSync(At(2024, 1, 5, 9, 7, 42));
    EXPECT_EQ(info.LastSyncText(), u"Last sync:  01/05/24, 09:07");
    // The fields hold a real date here, so the validity mark alone decides. The next case is the
    // reverse: marked valid, but with an impossible date.
    info.SetLastSync(SystemTime(At(2024, 1, 5, 9, 7, 42).Fields(), TimeValidity::eNotValid));
    EXPECT_EQ(info.LastSyncText(), u"Last sync:  not available");
    info.SetLastSync(SystemTime(At(2024, 2, 30, 9, 7).Fields(), TimeValidity::eValid));
    EXPECT_EQ(info.LastSyncText(), u"Last sync:  not available");
    // Seconds are cut off, not rounded: 23:59:59.999 stays 23:59 on the same day.
    info.SetLastSync(At(1999, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(info.LastSyncText(), u"Last sync:  12/31/99, 23:59");
}

}  // namespace
