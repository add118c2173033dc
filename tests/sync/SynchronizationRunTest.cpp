/*
 * Runs synchronizations inside the test process over channels of a fresh store, and checks each
 * channel's result, the reports, the requests the sites received and the stored state. Registry
 * values are set before the run they are meant for. The fixture's Synchronize loads the channels,
 * crawls on a second thread, waits for it and then records the channels' states, so flags and
 * times are read only after it returns. Tests that must act in the middle of a run do so from the
 * callbacks of the recorded reports.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/MessageBox/MessageBox.h"
#include "SyncFixture.h"
#include "crawler/TestSite.h"

namespace {

using test::NameOf;
using test::Page;

// The site belongs to the fixture, so all channels of a test share one host and differ by their
// path. Results and reports go by a channel's index in the request, not by its id.
class Synchronization : public test::SyncTest {
protected:
    // A channel whose start page links one image.
    ChannelId PictureChannel(const std::string& path) {
        // The path needs its closing slash, since the names are appended directly. It also serves
        // as the channel's name.
        _site.Set(path, Page("<a href=\"" + path + "x.html\">x</a><img src=\"" + path + "p.gif\">"));
        _site.Set(path + "x.html", Page("x"));
        _site.Set(path + "p.gif", test::Object("image/gif", "GIF87a...."));
        return NewChannel(_site.Url(path), Win::ToWide(path));
    }

    test::TestSite _site;
};

TEST_F(Synchronization, SynchronizesEachChannelAndRecordsItsState) {
    ChannelId first = PictureChannel("/a/");
    ChannelId second = PictureChannel("/b/");
    SynchronizationRun run(Request({first, second}), _reports);
    Synchronize(run);

    // The channels run strictly one after the other: the second starts only after the first has
    // ended.
    EXPECT_EQ(_reports.events,
              (std::vector<std::string>{"start 0", "end 0", "start 1", "end 1", "run ended"}));
    EXPECT_FALSE(run.Result(0));
    EXPECT_FALSE(run.Result(1));
    EXPECT_TRUE(Stored(first).Has(NameOf(_site.Url("/a/p.gif"))));
    EXPECT_TRUE(Stored(second).Has(NameOf(_site.Url("/b/x.html"))));
    ChannelInfo info = Load(first);
    // The commit writes the time during the run, and the states are recorded after it. A valid
    // time shows that the later step didn't overwrite the earlier one.
    EXPECT_TRUE(info.LastSync().IsValid()) << "the commit's record is kept";
    EXPECT_FALSE(info.HasFlags(kFlagNotSynchronized));
}

TEST_F(Synchronization, TheImagesOverrideSwitchesImagesOffForEveryChannel) {
    // A second loopback address makes this another host, so its image counts as off-site.
    test::TestSite other("127.0.0.2");
    _site.Set("/", Page("<a href=\"/one.html\">one</a>"));
    // The images are on the linked page and not on the start page, whose own images are level 0
    // and are fetched in spite of the override.
    _site.Set("/one.html",
              Page("<img src=\"/on-site.gif\"><img src=\"" + other.Url("/off-site.gif") + "\">"));
    ChannelId id = NewChannel(_site.Url("/"));
    // Both image flags must be on to begin with; otherwise the missing requests would prove
    // nothing about the override.
    ASSERT_TRUE(Load(id).HasFlags(kFlagImages | kFlagOffSiteImages));
    RunRequest request = Request({id});
    request.images = kOptionOff;
    SynchronizationRun run(std::move(request), _reports);
    Synchronize(run);
    EXPECT_FALSE(run.Result(0));
    EXPECT_EQ(_site.Requests(), (std::vector<std::string>{"/", "/one.html"}));
    EXPECT_TRUE(other.Requests().empty());
}

TEST_F(Synchronization, AFailedCrawlReplacesTheContentUnlessCommitKanalIsZero) {
    ChannelId id = PictureChannel("/");
    {
        SynchronizationRun run(Request({id}), _reports);
        Synchronize(run);
        ASSERT_FALSE(run.Result(0));
    }
    // Only 1000 of the 50,000 bytes arrive, so x.html fails while the start page still succeeds.
    // The crawl thus has some content but isn't complete.
    test::Reply cut = Page(std::string(50'000, 'c'));
    cut.cutAfter = 1000;
    _site.Set("/x.html", cut);

    // With 0, a failed crawl leaves the stored content alone.
    SetNumber(u"Commit kanal", 0);
    {
        SynchronizationRun run(Request({id}), _reports);
        Synchronize(run);
        EXPECT_EQ(ResultText(run, 0), "Failed to read data from the Internet.");
    }
    EXPECT_TRUE(Stored(id).Has(NameOf(_site.Url("/x.html")))) << "the previous content stays";
    EXPECT_TRUE(Load(id).HasFlags(kFlagNotSynchronized));

    // The same failure once more, now with the value that lets an incomplete crawl be committed.
    SetNumber(u"Commit kanal", 1);
    // The failed run before this didn't commit, so this is still the time of the first run.
    SystemTime before = Load(id).LastSync();
    {
        SynchronizationRun run(Request({id}), _reports);
        Synchronize(run);
        EXPECT_EQ(ResultText(run, 0), "Failed to read data from the Internet.");
    }
    test::StoredChannel stored = Stored(id);
    EXPECT_TRUE(stored.Has(NameOf(_site.Url("/")))) << "the partly downloaded content replaces it";
    // The page that was cut off is not stored in part; it is missing from the new content.
    EXPECT_FALSE(stored.Has(NameOf(_site.Url("/x.html"))));
    ChannelInfo info = Load(id);
    // A commit alone doesn't clear the flag: the channel still counts as not synchronized because
    // its crawl failed.
    EXPECT_TRUE(info.HasFlags(kFlagNotSynchronized));
    std::uint64_t was = 0, is = 0;
    ASSERT_TRUE(before.ToFileTime(was) && info.LastSync().ToFileTime(is));
    EXPECT_GT(is, was) << "the commit records the time";
}

TEST_F(Synchronization, AnUnreachableSiteFailsTheChannelAndKeepsItsContent) {
    ChannelId id = 0;
    std::string start;
    {
        // The site lives only inside this block. After it nothing answers at the address in start,
        // while the channel keeps pointing there.
        test::TestSite gone;
        gone.Set("/", Page("<a href=\"/x.html\">x</a>"));
        gone.Set("/x.html", Page("x"));
        start = gone.Url("/");
        id = NewChannel(start);
        SynchronizationRun run(Request({id}), _reports);
        Synchronize(run);
        ASSERT_FALSE(run.Result(0));
    }
    SystemTime before = Load(id).LastSync();
    // Even the value that allows incomplete content must not let a crawl without a single object
    // replace what is stored.
    SetNumber(u"Commit kanal", 1);
    SynchronizationRun run(Request({id}), _reports);
    Synchronize(run);
    EXPECT_EQ(ResultText(run, 0), "Failed to send request to remote host.");
    EXPECT_TRUE(Stored(id).Has(NameOf(start))) << "an empty crawl never replaces the stored content";
    ChannelInfo info = Load(id);
    EXPECT_TRUE(info.HasFlags(kFlagNotSynchronized));
    std::uint64_t was = 0, is = 0;
    ASSERT_TRUE(before.ToFileTime(was) && info.LastSync().ToFileTime(is));
    EXPECT_EQ(is, was) << "no commit, no new synchronization time";
}

TEST_F(Synchronization, SkipCurrentEndsTheChannelAndTheRunGoesOn) {
    // A braced list is evaluated from left to right, so /a/, /b/ and /c/ have the indexes 0, 1 and
    // 2.
    std::vector<ChannelId> ids = {PictureChannel("/a/"), PictureChannel("/b/"), PictureChannel("/c/")};
    SynchronizationRun run(Request(ids), _reports);
    std::vector<SkipAnswer> answers;
    _reports.onBytes = [&](std::size_t index) {
        // Waiting for body bytes of the second channel makes sure that its crawl is running when
        // the skip is asked for.
        if (index == 1) {
            answers.push_back(run.RequestSkip(SkipChoice::eSkipCurrent));
            // The callback removes itself, so further reads add no second answer. It does so last,
            // because its captures go with it.
            _reports.onBytes = nullptr;
        }
    };
    Synchronize(run);
    EXPECT_FALSE(run.Result(0));
    EXPECT_EQ(ResultText(run, 1), "Synchronization has been aborted by user");
    EXPECT_FALSE(run.Result(2));
    EXPECT_EQ(answers, std::vector<SkipAnswer>{SkipAnswer::eAccepted});
    EXPECT_FALSE(Load(ids[2]).HasFlags(kFlagNotSynchronized));
    EXPECT_TRUE(Load(ids[1]).HasFlags(kFlagNotSynchronized));
}

TEST_F(Synchronization, SkipAllEndsTheRunAfterTheCurrentChannelAndASecondSkipIsRefused) {
    std::vector<ChannelId> ids = {PictureChannel("/a/"), PictureChannel("/b/"), PictureChannel("/c/")};
    SynchronizationRun run(Request(ids), _reports);
    std::vector<SkipAnswer> answers;
    _reports.onBytes = [&](std::size_t) {
        answers.push_back(run.RequestSkip(SkipChoice::eSkipAll));
        // The first request is still waiting to be carried out, so this one is refused and changes
        // nothing.
        answers.push_back(run.RequestSkip(SkipChoice::eSkipCurrent));
        _reports.onBytes = nullptr;
    };
    Synchronize(run);
    EXPECT_EQ(answers, (std::vector<SkipAnswer>{SkipAnswer::eAccepted, SkipAnswer::eAlreadyPending}));
    EXPECT_EQ(ResultText(run, 0), "Synchronization has been aborted by user");
    // A channel that was never begun has its own sentence; only the one that was running counts as
    // aborted.
    EXPECT_EQ(ResultText(run, 1), "Channel wasn't synchronized.");
    EXPECT_EQ(ResultText(run, 2), "Channel wasn't synchronized.");
    EXPECT_EQ(_site.Count("/b/"), 0);
    // The flag is recorded for channels the run never reached, too.
    EXPECT_TRUE(Load(ids[2]).HasFlags(kFlagNotSynchronized));
}

TEST_F(Synchronization, ASkipAskedForBeforeTheCrawlerIsMadeStillSkipsTheChannel) {
    std::vector<ChannelId> ids = {PictureChannel("/a/"), PictureChannel("/b/")};
    SynchronizationRun run(Request(ids), _reports);
    // Asks at the start report, before any object of the channel has been fetched. The request has
    // to be kept until the crawl can act on it.
    _reports.onStarted = [&](std::size_t index) {
        if (index == 0)
            run.RequestSkip(SkipChoice::eSkipCurrent);
    };
    Synchronize(run);
    EXPECT_EQ(ResultText(run, 0), "Synchronization has been aborted by user");
    EXPECT_EQ(_site.Requests().front(), "/a/") << "it ends at the first object boundary";
    EXPECT_EQ(_site.Count("/a/x.html"), 0);
    // The skip is used up by the first channel and doesn't carry over to the second.
    EXPECT_FALSE(run.Result(1));
}

TEST_F(Synchronization, TheCancelTimeStopsBetweenChannels) {
    ChannelId first = PictureChannel("/a/");
    ChannelId second = PictureChannel("/b/");
    ChannelId third = PictureChannel("/c/");
    // The deadline is the run's start; the first channel ends in a later second.
    test::Reply slow = Page("<p>slow</p>");
    // Times are compared by whole seconds, so the first channel must take more than one. Started
    // at 10.000 it ends after 11.100, which is later; with 900 ms it could end at 10.900, in the
    // same second, and the limit wouldn't have passed.
    slow.delay = std::chrono::milliseconds(1100);
    _site.Set("/a/x.html", slow);
    // The setting is a text that holds minutes, here none after the start.
    SetText(u"Cancel time", u"0");
    SetNumber(u"Cancel time check", 1);
    SynchronizationRun run(Request({first, second, third}), _reports);
    Synchronize(run);
    EXPECT_FALSE(run.Result(0)) << "a channel that runs when the limit passes is completed";
    EXPECT_EQ(ResultText(run, 1), "Channel wasn't synchronized.");
    EXPECT_EQ(ResultText(run, 2), "Channel wasn't synchronized.");
    EXPECT_EQ(_site.Count("/b/"), 0);
    // Channels left out by the limit are reported neither as started nor as ended.
    EXPECT_EQ(_reports.events, (std::vector<std::string>{"start 0", "end 0", "run ended"}));
}

TEST_F(Synchronization, TheCancelTimeAppliesOnlyWithItsCheck) {
    ChannelId first = PictureChannel("/a/");
    // A minute before the start: the limit has passed before the first channel, so even a single
    // channel is left out once the check is on.
    SetText(u"Cancel time", u"-1");
    SynchronizationRun unchecked(Request({first}), _reports);
    Synchronize(unchecked);
    EXPECT_FALSE(unchecked.Result(0));

    SetNumber(u"Cancel time check", 1);
    SynchronizationRun checked(Request({first}), _reports);
    Synchronize(checked);
    EXPECT_EQ(ResultText(checked, 0), "Channel wasn't synchronized.");
}

TEST_F(Synchronization, WithoutAConnectionNoChannelIsTouchedAndTheUserIsTold) {
    ChannelId id = PictureChannel("/");
    std::vector<std::string> shown;
    // Takes the place of the message box, which would wait for an answer, and records its text.
    // The previous one is put back below because this one refers to a local variable.
    Platform::MessageShower previous =
        Platform::SetMessageShower([&shown](const Platform::MessageRequest& box) {
            shown.push_back(Win::ToNarrow(box.caption) + ": " + Win::ToNarrow(box.text));
            return Platform::MessageAnswer::eOk;
        });
    setenv("LARKVALE_CONNECTION", "none", 1);
    SynchronizationRun run(Request({id}), _reports);
    Synchronize(run);
    unsetenv("LARKVALE_CONNECTION");
    Platform::SetMessageShower(previous);

    EXPECT_EQ(ResultText(run, 0), "Channel wasn't synchronized.");
    // The end of the run is reported even when no channel was started.
    EXPECT_EQ(_reports.events, std::vector<std::string>{"run ended"});
    EXPECT_TRUE(_site.Requests().empty());
    // No data file may exist, which shows that nothing was written for the channel.
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path() / "data"))
        EXPECT_EQ(entry.path().string().find(".data"), std::string::npos) << entry.path();
    EXPECT_EQ(shown, std::vector<std::string>{
                         "Connection: No connection to the Internet could be established (state 0x24)."});
    EXPECT_TRUE(Load(id).HasFlags(kFlagNotSynchronized));
}

TEST_F(Synchronization, AChannelThatDoesNotLoadStopsTheRunBeforeItStarts) {
    ChannelId id = PictureChannel("/");
    // The store holds one channel, so the next id is unknown. One such id makes the whole load
    // fail.
    SynchronizationRun run(Request({id, id + 1}), _reports);
    Win::ErrorHolder err;
    // Called directly, since Synchronize takes a failed load as a failed test. Run is never called
    // here.
    run.LoadChannels(err);
    EXPECT_EQ(Win::ToNarrow(err.Text()), "Switch file not found");
}

}  // namespace
