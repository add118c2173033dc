// A run whose crawl never has the channel's start page: the channel fails
// with a sentence that says why, and what the previous run stored stays.

#include <gtest/gtest.h>

#include <string>

#include "SyncFixture.h"
#include "crawler/TestSite.h"

namespace {

using test::NameOf;
using test::Page;

// A reply of status alone.
test::Reply Status(int status) {
    test::Reply reply = Page("status page");
    reply.status = status;
    return reply;
}

class StartPageRun : public test::SyncTest {
protected:
    // A channel of two pages, synchronized once.
    ChannelId SynchronizedChannel() {
        _site.Set("/", Page("<a href=\"/x.html\">x</a>"));
        _site.Set("/x.html", Page("x"));
        ChannelId id = NewChannel(_site.Url("/"));
        SynchronizationRun run(Request({id}), _reports);
        Synchronize(run);
        EXPECT_FALSE(run.Result(0)) << ResultText(run, 0);
        return id;
    }

    void SetMaxLevel(ChannelId id, std::int32_t level) {
        ChannelInfo info = Load(id);
        info.SetMaxLevel(level);
        Win::ErrorHolder err;
        _db->SaveChannel(id, info, err);
        ASSERT_FALSE(err);
    }

    test::TestSite _site;
};

TEST_F(StartPageRun, FailsTheChannelWithTheReasonAndKeepsWhatWasStored) {
    const std::string page = "<a href=\"/x.html\">x</a>";
    struct Case {
        const char* what;
        test::Reply start;  // what the start page answers on the second run
        int maxLevel;       // the channel's on the second run
        const char* result;
    };
    const Case cases[] = {
        {"404", Status(404), 2, "The start page answered 404."},
        {"500", Status(500), 2, "The start page answered 500."},
        // The site has no /moved.html.
        {"redirect to 404", test::Redirect(302, "/moved.html"), 2, "The start page answered 404."},
        {"redirect without location", Status(301), 2, "The start page answered 301."},
        {"max-level 0", Page(page), 0, "The start page is left out: the channel's max. level is 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelId id = SynchronizedChannel();
        SystemTime before = Load(id).LastSync();
        _site.Set("/", c.start);
        SetMaxLevel(id, c.maxLevel);
        SynchronizationRun run(Request({id}), _reports);
        Synchronize(run);

        EXPECT_EQ(ResultText(run, 0), c.result);
        test::StoredChannel stored = Stored(id);
        EXPECT_EQ(stored[NameOf(_site.Url("/"))].bytes, page);
        EXPECT_EQ(stored[NameOf(_site.Url("/x.html"))].bytes, "x");
        ChannelInfo info = Load(id);
        EXPECT_TRUE(info.HasFlags(kFlagNotSynchronized));
        std::uint64_t was = 0, is = 0;
        ASSERT_TRUE(before.ToFileTime(was) && info.LastSync().ToFileTime(is));
        EXPECT_EQ(is, was) << "no commit, no new synchronization time";
    }
}

}  // namespace
