/*
 * Drives the kivctl program as a separate process against small local sites and checks its exit
 * code, its printed text, the requests the sites received and what the store holds afterwards. A
 * test creates its channels first, runs the program, and only then opens the store again to read
 * the outcome. The expected texts count on a fresh store that numbers channels from 1 in the order
 * of their creation.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProgram.h"
#include "SyncFixture.h"
#include "crawler/TestSite.h"

namespace {

using test::NameOf;
using test::Page;

// Each helper opens a KivDb of its own and closes it on return, so the store is free again when
// the program starts. The inherited Load and Request work through _db, which is empty here;
// Settings and StoredIn take their place.
class KivctlSync : public test::SyncTest {
protected:
    KivctlSync() {
        _db.reset();  // kivctl is the store's only user while it runs
    }

    // The path must end with a slash because the names are appended to it as they are: "/a/" gives
    // "/a/x.html" and "/a/p.gif". A test that wants another start page has to set it after this
    // call, which would otherwise replace it.
    ChannelId Channel(const std::string& path, const std::u16string& name) {
        _site.Set(path, Page("<a href=\"" + path + "x.html\">x</a><img src=\"" + path + "p.gif\">"));
        _site.Set(path + "x.html", Page("x"));
        _site.Set(path + "p.gif", test::Object("image/gif", "GIF87a...."));
        KivDb db;
        ChannelInfo info;
        info.SetName(name);
        info.SetUrl(Win::ToWide(_site.Url(path)));
        Win::ErrorHolder err;
        ChannelId id = db.CreateChannel(info, err);
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_FALSE(err);
        return id;
    }

    ChannelInfo Settings(ChannelId id) {
        KivDb db;
        ChannelInfo info;
        Win::ErrorHolder err;
        db.LoadChannel(id, info, err);
        EXPECT_FALSE(err);
        return info;
    }

    test::StoredChannel StoredIn(ChannelId id) {
        KivDb db;
        return test::ReadStoredChannel(db, id);
    }

    test::TestSite _site;
};

TEST_F(KivctlSync, SynchronizesEveryChannelAndEndsWithOneLinePerChannel) {
    ChannelId a = Channel("/a/", u"Alpha");
    ChannelId b = Channel("/b/", u"Beta");
    test::ProgramResult run = test::RunProgram("kivctl", {"sync", "--all"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The two summary lines are searched for as one text, which also proves their order and that
    // nothing is printed between them.
    EXPECT_NE(run.output.find("00000001  Alpha  ok\n00000002  Beta  ok\n"), std::string::npos) << run.output;
    // The three objects are the start page, x.html and p.gif.
    EXPECT_NE(run.output.find("[1/2] 00000001 Alpha: 3 objects"), std::string::npos) << "a line per channel";
    EXPECT_EQ(StoredIn(a)[NameOf(_site.Url("/a/x.html"))].bytes, "x");
    EXPECT_TRUE(StoredIn(b).Has(NameOf(_site.Url("/b/p.gif"))));
    EXPECT_TRUE(Settings(a).LastSync().IsValid());
}

TEST_F(KivctlSync, DueChannelsAreTheOnesNeverSynchronized) {
    Channel("/a/", u"Alpha");
    // Without a selecting option the new channel is synchronized, which records its time. That
    // leaves nothing due for the second run.
    EXPECT_EQ(test::RunProgram("kivctl", {"sync"}).exitCode, 0);
    test::ProgramResult again = test::RunProgram("kivctl", {"sync", "--due"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.output, "No channel to synchronize.\n");
    // One request in all: the first run fetched the start page and the second didn't ask for it
    // again.
    EXPECT_EQ(_site.Count("/a/"), 1);
}

TEST_F(KivctlSync, GivenChannelsRunInTheChannelOrderWithTheOverrides) {
    Channel("/a/", u"Alpha");
    Channel("/b/", u"Beta");
    Channel("/c/", u"Gamma");
    // The ids are given in reverse order, once short and once with all eight digits. Both forms
    // must be understood, and the summary must still list 1 before 3.
    test::ProgramResult run = test::RunProgram("kivctl", {"sync", "3", "00000001", "--images", "off"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("00000001  Alpha  ok\n00000003  Gamma  ok\n"), std::string::npos) << run.output;
    EXPECT_EQ(_site.Count("/b/"), 0);
    EXPECT_EQ(_site.Count("/a/p.gif"), 1) << "an image of the start page is level 0";
    EXPECT_EQ(_site.Count("/c/x.html"), 1);
}

TEST_F(KivctlSync, AChannelWithAnErrorIsNamedAndTheExitCodeIsNotZero) {
    ChannelId a = Channel("/a/", u"Alpha");
    // The body is 50,000 bytes long but the site stops after 100, so the read fails in the middle
    // of the start page.
    test::Reply cut = Page(std::string(50'000, 'c'));
    cut.cutAfter = 100;
    _site.Set("/a/", cut);
    Channel("/b/", u"Beta");
    test::ProgramResult run = test::RunProgram("kivctl", {"sync", "--all"});
    // One failed channel is enough for exit code 1, although Beta after it is synchronized.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(
        run.output.find("00000001  Alpha  Failed to read data from the Internet.\n00000002  Beta  ok\n"),
        std::string::npos)
        << run.output;
    EXPECT_TRUE(Settings(a).HasFlags(kFlagNotSynchronized));
    // Beta's id wasn't kept; as the second channel of a fresh store it is 2.
    EXPECT_FALSE(Settings(2).HasFlags(kFlagNotSynchronized));
}

TEST_F(KivctlSync, WithoutAConnectionEveryChannelIsLeftAndTheUserTold) {
    Channel("/a/", u"Alpha");
    // The program inherits this process's environment. The variable is removed right after the run
    // so that later tests have their connection.
    setenv("LARKVALE_CONNECTION", "none", 1);
    test::ProgramResult run = test::RunProgram("kivctl", {"sync", "--all"});
    unsetenv("LARKVALE_CONNECTION");
    EXPECT_EQ(run.exitCode, 1);
    // The whole output is compared, so a progress line for a channel that was never begun would
    // fail here. The reason goes to the error stream.
    EXPECT_EQ(run.output, "00000001  Alpha  Channel wasn't synchronized.\n");
    EXPECT_NE(run.errors.find("No connection to the Internet"), std::string::npos) << run.errors;
    EXPECT_TRUE(_site.Requests().empty());
}

TEST_F(KivctlSync, CtrlCSkipsAllRemainingChannels) {
    Channel("/a/", u"Alpha");
    Channel("/b/", u"Beta");
    test::Reply slow = Page("<a href=\"/a/x.html\">x</a>");
    // The delay holds back the start page's answer, so the signal arrives while Alpha is still
    // being crawled.
    slow.delay = std::chrono::milliseconds(500);
    _site.Set("/a/", slow);
    test::ChildProgram kivctl("kivctl", {"sync", "--all"}, test::ChildPipes{.output = true, .errors = true});
    // Waits at most 6000 times 10 ms, one minute, for the first request. A request proves that the
    // run is under way, so the signal can't come before there is a run to stop.
    for (int i = 0; i < 6000 && _site.Requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(_site.Requests().empty());
    kivctl.Signal(SIGINT);
    EXPECT_EQ(kivctl.Wait(), 1);
    // The interrupted channel and the one never begun get different sentences.
    EXPECT_NE(kivctl.Output().find("00000001  Alpha  Synchronization has been aborted by user\n"
                                   "00000002  Beta  Channel wasn't synchronized.\n"),
              std::string::npos)
        << kivctl.Output();
    EXPECT_EQ(_site.Count("/a/x.html"), 0) << "the run ends at the next object boundary";
    EXPECT_EQ(_site.Count("/b/"), 0);
}

// The requests answered at once show how many objects a run fetched at
// once: the start page's twenty links wait in the queue together.
TEST_F(KivctlSync, ConnectionsComeFromTheRegistryUnlessTheCommandSaysOtherwise) {
    struct Case {
        // No value means that the registry is left as it is.
        std::optional<std::uint32_t> registry;
        std::vector<std::string> options;
        int atOnce;
    };
    // The case without a registry value must stay first, because nothing in the loop takes a
    // written value back. The others show 40 limited to 16 and an option of 3 winning over a
    // registry value of 1.
    const Case cases[] = {
        {std::nullopt, {}, 4},
        {1, {}, 1},
        {40, {}, 16},
        {1, {"--connections", "3"}, 3},
    };
    for (const Case& c : cases) {
        if (c.registry)
            SetNumber(u"Connections", *c.registry);
        // A new site for each case starts the request counts at zero.
        test::TestSite site;
        std::string links;
        for (int i = 0; i < 20; ++i) {
            std::string path = "/many/" + std::to_string(i) + ".html";
            test::Reply slow = Page("slow");
            // Without the delay an answer could be finished before the next request arrives, and
            // the highest count would stay below the limit.
            slow.delay = std::chrono::milliseconds(200);
            site.Set(path, slow);
            links += "<a href=\"" + path + "\">" + std::to_string(i) + "</a>";
        }
        site.Set("/many/", Page(links));
        ChannelId id = 0;
        {
            // The block closes the store before the program opens it.
            KivDb db;
            ChannelInfo info;
            info.SetName(u"Many");
            info.SetUrl(Win::ToWide(site.Url("/many/")));
            Win::ErrorHolder err;
            id = db.CreateChannel(info, err);
            ASSERT_FALSE(err);
        }
        // Eight hexadecimal digits and the terminating zero.
        char given[9];
        std::snprintf(given, sizeof given, "%08X", static_cast<unsigned>(id));
        std::vector<std::string> words{"sync", given};
        words.insert(words.end(), c.options.begin(), c.options.end());
        test::ProgramResult run = test::RunProgram("kivctl", words);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        // The start page and its twenty links.
        EXPECT_EQ(site.RequestCount(), 21u);
        EXPECT_EQ(site.MostAtOnce(), c.atOnce)
            << "registry " << c.registry.value_or(0) << ", " << c.options.size() << " words";
    }
}

TEST_F(KivctlSync, WrongWordsShowTheUsage) {
    // The first element names its type so that the list's element type can be deduced; the bare
    // braces after it follow that type.
    for (auto words : {std::vector<std::string>{"sync", "--images", "maybe"},
                       {"sync", "--connections", "0"},
                       {"sync", "--connections", "many"},
                       {"sync", "--all", "1"},
                       {"sync", "zz"},
                       {"sync", "0"}}) {
        test::ProgramResult run = test::RunProgram("kivctl", words);
        // Exit code 2 sets wrong words apart from a run that failed, which ends with 1.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errors.find("usage: kivctl sync"), std::string::npos);
    }
}

}  // namespace
