/*
 * Checks two parts of a synchronization with values built in memory, without a store, a site or a
 * thread. One part turns a channel's settings and the two overrides into the settings of a crawl;
 * the other computes a run's deadline and compares times with it.
 */
#include <gtest/gtest.h>

#include "Kiv/src/Sync/ChannelCrawlSettings.h"
#include "Kiv/src/Sync/RunDeadline.h"
#include "Kiv/src/Sync/SyncOptions.h"

namespace {

// Takes plain ints so that the tables stay readable, and narrows them without a range check. The
// day of the week isn't set.
Platform::DateTime Time(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    Platform::DateTime time;
    time.year = static_cast<std::uint16_t>(year);
    time.month = static_cast<std::uint16_t>(month);
    time.day = static_cast<std::uint16_t>(day);
    time.hour = static_cast<std::uint16_t>(hour);
    time.minute = static_cast<std::uint16_t>(minute);
    time.second = static_cast<std::uint16_t>(second);
    time.milliseconds = static_cast<std::uint16_t>(ms);
    return time;
}

TEST(ChannelCrawlSettings, CopiesTheChannelAndAppliesTheOverrides) {
    ChannelInfo channel;
    channel.SetUrl(u"http://a.test/start");
    channel.SetUserName(u"user");
    channel.SetPassword(u"secret");
    // The last flag is not a crawl option; it is set to show that it doesn't reach the crawl's
    // options.
    channel.SetFlags(kFlagFiles | kFlagOffSiteLinks | kFlagNewLinksOnly | kFlagNotSynchronized,
                     FlagState::eOn);
    // Every number differs from the others, so a value copied to the wrong field is noticed.
    channel.SetMaxLevel(3);
    channel.SetMaxOffSiteLevel(4);
    channel.SetNewLinksOnlyLevel(1);
    channel.SetMaxChannelSize(500000);
    channel.SetMaxImageSize(6000);
    channel.SetMaxFileSize(7000);

    CrawlSettings kept = ChannelCrawlSettings(channel, kKeepOption, kKeepOption);
    EXPECT_EQ(kept.startUrl, "http://a.test/start");
    EXPECT_EQ(kept.userName, "user");
    EXPECT_EQ(kept.password, "secret");
    // Five bits, 16 + 8 + 4 + 2 + 1. The test switched on only three of them; the two image bits
    // come from a new channel's defaults.
    EXPECT_EQ(kept.options, 0x1Fu) << "the channel's bits 1 to 16, no others";
    EXPECT_EQ(kept.maxLevel, 3u);
    EXPECT_EQ(kept.maxOffSiteLevel, 4u);
    EXPECT_EQ(kept.newLinksStartLevel, 1u);
    EXPECT_EQ(kept.maxChannelSize, 500000u);
    EXPECT_EQ(kept.maxImageSize, 6000u);
    EXPECT_EQ(kept.maxFileSize, 7000u);

    // The images override clears both image bits and the files override clears one, which leaves
    // the two link options.
    EXPECT_EQ(ChannelCrawlSettings(channel, kOptionOff, kOptionOff).options,
              kCrawlOffSiteLinks | kCrawlNewLinksOnly);
    EXPECT_EQ(ChannelCrawlSettings(channel, 7, kKeepOption).options & (kCrawlImages | kCrawlOffSiteImages),
              0u)
        << "any value but 0 and 1 switches off";
    // With all five bits off, the overrides must add their three bits and leave the link options
    // off.
    channel.SetFlags(0x1F, FlagState::eOff);
    EXPECT_EQ(ChannelCrawlSettings(channel, kOptionOn, kOptionOn).options,
              kCrawlImages | kCrawlOffSiteImages | kCrawlFiles);
}

TEST(RunDeadline, AddsMinutesExactlyAcrossDaysMonthsAndYears) {
    struct Case {
        Platform::DateTime start;
        std::int32_t minutes;
        Platform::DateTime deadline;
    };
    // The rows cross a leap day forwards and backwards and the end of a year. 2024 has 366 days,
    // so 1440 * 366 minutes lead exactly to the next January 1st.
    const Case cases[] = {
        {Time(2024, 2, 28, 23, 59, 30), 1, Time(2024, 2, 29, 0, 0, 30)},
        {Time(2023, 12, 31, 23, 30, 0, 999), 45, Time(2024, 1, 1, 0, 15, 0, 999)},
        {Time(2024, 3, 1, 0, 0, 0), -1, Time(2024, 2, 29, 23, 59, 0)},
        {Time(2024, 1, 1, 12, 0, 0), 0, Time(2024, 1, 1, 12, 0, 0)},
        {Time(2024, 1, 1, 0, 0, 0), 1440 * 366, Time(2025, 1, 1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        Platform::DateTime deadline = DeadlineAfter(c.start, c.minutes);
        // Neither time being later means that they are equal down to the second. Milliseconds
        // don't count in that comparison and are checked separately below.
        EXPECT_FALSE(IsLaterThan(deadline, c.deadline) || IsLaterThan(c.deadline, deadline))
            << c.minutes << " minutes after " << c.start.year << "-" << c.start.month << "-" << c.start.day;
        EXPECT_EQ(deadline.milliseconds, c.deadline.milliseconds);
    }
}

TEST(RunDeadline, ComparesFromTheYearToTheSecondOnly) {
    Platform::DateTime deadline = Time(2024, 5, 6, 7, 8, 9, 100);
    Platform::DateTime sameSecond = Time(2024, 5, 6, 7, 8, 9, 900);
    // The weekday and the milliseconds differ from the deadline's, yet the time must not count as
    // later.
    sameSecond.dayOfWeek = 3;
    EXPECT_FALSE(IsLaterThan(sameSecond, deadline));
    EXPECT_TRUE(IsLaterThan(Time(2024, 5, 6, 7, 8, 10), deadline));
    EXPECT_TRUE(IsLaterThan(Time(2025, 1, 1, 0, 0, 0), deadline));
    // Day, hour, minute and second are all greater than the deadline's, but the earlier month
    // decides.
    EXPECT_FALSE(IsLaterThan(Time(2024, 4, 30, 23, 59, 59), deadline));
}

}  // namespace
