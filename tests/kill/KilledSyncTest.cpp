#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KilledProgram.h"
#include "Shared/src/Store/KivDb.h"
#include "crawler/CrawlFixture.h"
#include "crawler/StoredChannel.h"
#include "crawler/TestSite.h"
#include "kivctl/KivctlFixture.h"

namespace {

namespace fs = std::filesystem;

// Some 360 objects: pages reach each other within five links, every page
// shows two of the images.
constexpr demosite::SiteShape kShape{.pages = 200, .images = 150, .pageBytes = 700, .imageBytes = 300};
constexpr int kKills = 200;

class KilledSync : public ::testing::Test {
protected:
    KilledSync() {
        _site.ServeDemo(kShape);
        StampStartPage(0);
        KivDb db;
        ChannelInfo info;
        info.SetName(u"Demo");
        info.SetUrl(Win::ToWide(_site.Url("/index.html")));
        info.SetMaxLevel(8);
        Win::ErrorHolder err;
        _id = db.CreateChannel(info, err);
        EXPECT_FALSE(err);
    }

    // The start page as the demo site has it, with the round's stamp, so that
    // a stored version tells which run wrote it.
    void StampStartPage(int round) {
        std::string page =
            demosite::Answer(kShape, "/index.html")->body + "<!--round " + std::to_string(round) + "-->";
        _site.Set("/index.html", test::Page(page));
    }

    // The round whose start page the channel holds, after checking that the
    // channel reads back whole: its settings, every object, the list and the
    // index page. -1 when something is missing.
    int StoredRound() {
        KivDb db;
        ChannelInfo settings;
        Win::ErrorHolder err;
        db.LoadChannel(_id, settings, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        test::StoredChannel stored = test::ReadStoredChannel(db, _id);
        EXPECT_EQ(stored.names.size(), _objects) << "a version with objects missing";
        std::string list = _kivctl.Run({"list"}).output;
        EXPECT_EQ(list.rfind("00000001\tDemo\t", 0), 0u) << list;
        EXPECT_NE(_kivctl.Run({"get", "kiv:index"}).output.find("Demo"), std::string::npos);
        const std::string& start = stored[test::NameOf(_site.Url("/index.html"))].bytes;
        std::size_t stamp = start.rfind("<!--round ");
        if (stamp == std::string::npos)
            return -1;
        return std::stoi(start.substr(stamp + 10));
    }

    fs::path DataFile(char version) const {
        return fs::path(_kivctl.DataFolder()) / (std::string("00000001.data.") + version);
    }
    char DataSwitch() const {
        return test::ReadWholeFile(fs::path(_kivctl.DataFolder()) / "00000001.data.sw")[0];
    }

    test::KivctlFixture _kivctl;
    test::TestSite _site;
    ChannelId _id = 0;
    std::size_t _objects = 0;
};

// kivctl sync killed while it fetches, while it stores and while it commits:
// each time the channel keeps a whole version, the old or the new one, and
// the next run succeeds.
TEST_F(KilledSync, AKilledRunLeavesTheOldOrTheNewVersionWholeAndTheNextRunSucceeds) {
    ASSERT_EQ(_kivctl.Run({"sync", "--all"}).exitCode, 0);
    {
        KivDb db;
        _objects = test::ReadStoredChannel(db, _id).names.size();
    }
    ASSERT_GT(_objects, 300u);
    std::size_t requestsPerRun = _site.RequestCount();
    ASSERT_EQ(StoredRound(), 0);

    int round = 0, kept = 0, replaced = 0, endedFirst = 0;
    for (int kill = 0, before = 0; kill < kKills; ++kill) {
        StampStartPage(++round);
        char oldSwitch = DataSwitch();
        fs::path fresh = DataFile(oldSwitch == 'B' ? 'b' : 'a');
        std::size_t asked = _site.RequestCount();
        // Three kill points in four while it fetches and stores (after a number
        // of requests spread over the run), the fourth while it commits: once
        // the new file has its trailer, or once the switch has flipped.
        std::function<bool()> killNow;
        if (kill % 4 != 3) {
            std::size_t after = 1 + (static_cast<std::size_t>(kill) * 37) % requestsPerRun;
            killNow = [&, after] { return _site.RequestCount() >= asked + after; };
        } else if (kill % 8 == 3) {
            killNow = [&] { return test::EndsWith(fresh, "DTOK"); };
        } else {
            killNow = [&] { return DataSwitch() != oldSwitch; };
        }
        if (test::RunKivctlUntil({"sync", "--all"}, killNow) == test::KillOutcome::eEndedFirst)
            ++endedFirst;
        int now = StoredRound();
        EXPECT_TRUE(now == before || now == round)
            << "kill " << kill << ": round " << now << " after " << before << ", run " << round;
        (now == round ? replaced : kept)++;
        before = now;
        if (HasFailure())
            break;
    }
    RecordProperty("kept", kept);
    RecordProperty("replaced", replaced);
    RecordProperty("endedFirst", endedFirst);
    EXPECT_GT(kept, kKills / 2) << "most kills came before the commit";
    EXPECT_GT(replaced, 0) << "some kills came after it";
    EXPECT_LT(endedFirst, kKills / 10) << "the runs were killed, not finished";

    test::ProgramResult next = _kivctl.Run({"sync", "--all"});
    EXPECT_EQ(next.exitCode, 0) << next.output << next.errors;
    EXPECT_NE(next.output.find("00000001  Demo  ok"), std::string::npos) << next.output;
    EXPECT_EQ(StoredRound(), round);
}

}  // namespace
