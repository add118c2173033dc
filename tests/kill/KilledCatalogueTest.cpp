#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "KilledProgram.h"
#include "Shared/src/Channel/ChannelText.h"
#include "Shared/src/Store/ChannelEnumerator.h"
#include "Shared/src/Store/KivDb.h"
#include "crawler/StoredChannel.h"
#include "crawler/TestSite.h"
#include "kivctl/KivctlFixture.h"

namespace {

namespace fs = std::filesystem;

// The lines of text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// What a channel held before the kills: its name and its stored names.
struct Expected {
    std::u16string name;
    std::size_t objects = 0;
};

class KilledCatalogue : public ::testing::Test {
protected:
    // Every channel of expected reads back from the data folder the registry
    // names, with its settings and all its objects, and the list shows each.
    void ExpectWholeChannels(const std::map<ChannelId, Expected>& expected, const std::string& when) {
        KivDb db;
        for (const auto& [id, channel] : expected) {
            ChannelInfo settings;
            Win::ErrorHolder err;
            db.LoadChannel(id, settings, err);
            EXPECT_FALSE(err) << when << ": channel " << id << ": " << Win::ToNarrow(err.Text());
            EXPECT_EQ(settings.Name(), channel.name) << when;
            EXPECT_EQ(test::ReadStoredChannel(db, id).names.size(), channel.objects)
                << when << ": channel " << id;
        }
        EXPECT_EQ(Lines(_kivctl.Run({"list"}).output).size(), expected.size()) << when;
    }

    test::KivctlFixture _kivctl;
};

// kivctl data-folder killed while it copies the channels and while it
// deletes them from the old folder: the folder the registry names holds every
// channel whole, and a later move succeeds.
TEST_F(KilledCatalogue, AMoveKilledAnywhereLeavesEveryChannelWholeInTheNamedFolder) {
    test::TestSite site;
    site.ServeDemo(demosite::SiteShape{.pages = 20, .images = 10, .pageBytes = 3000, .imageBytes = 2000});
    constexpr int kChannels = 12;
    for (int i = 0; i < kChannels; ++i)
        ASSERT_EQ(
            _kivctl.Run({"add", site.Url("/page/" + std::to_string(i) + ".html"), "C" + std::to_string(i)})
                .exitCode,
            0);
    ASSERT_EQ(_kivctl.Run({"sync", "--all"}).exitCode, 0);
    std::map<ChannelId, Expected> expected;
    {
        KivDb db;
        for (ChannelEnumerator channel(db.DataFolder()); !channel.AtEnd(); channel.Next())
            expected[channel.Id()] = {channel.Settings().Name(),
                                      test::ReadStoredChannel(db, channel.Id()).names.size()};
    }
    ASSERT_EQ(expected.size(), std::size_t(kChannels));
    ExpectWholeChannels(expected, "before");

    constexpr int kKills = 30;
    int moved = 0;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        fs::path from = Lines(_kivctl.Run({"data-folder"}).output).at(0);
        fs::path to = _kivctl.Folder().Path() / ("moved" + std::to_string(kill));
        fs::create_directory(to);
        int files = test::CountFiles(from, "");
        // Two kill points in three while it copies, after a number of files
        // in the new folder; the third while it deletes the old ones.
        std::function<bool()> killNow;
        if (kill % 3 != 2) {
            int copied = 1 + (kill * 7) % files;
            killNow = [&, copied] { return test::CountFiles(to, "") >= copied; };
        } else {
            int deleted = 1 + (kill * 5) % files;
            killNow = [&, deleted] { return test::CountFiles(from, "") <= files - deleted; };
        }
        test::RunKivctlUntil({"data-folder", to.string()}, killNow);
        moved += Lines(_kivctl.Run({"data-folder"}).output).at(0) == to.string();
        ExpectWholeChannels(expected, "kill " + std::to_string(kill));
    }
    EXPECT_GT(moved, 0) << "some kills came after the registry named the new folder";
    EXPECT_LT(moved, kKills) << "some came before";

    std::string last = _kivctl.Folder().Narrow("last");
    fs::create_directory(last);
    test::ProgramResult lastMove = _kivctl.Run({"data-folder", last});
    EXPECT_EQ(lastMove.exitCode, 0) << lastMove.errors;
    EXPECT_EQ(Lines(_kivctl.Run({"data-folder"}).output).at(0), last);
    ExpectWholeChannels(expected, "after the last move");
    EXPECT_EQ(_kivctl.Run({"sync", "--all"}).exitCode, 0);
}

// kivctl import killed while it saves channel after channel: every channel
// of the data folder reads back whole, none is listed twice under one
// identifier, and the next import succeeds and removes what the killed ones
// left.
TEST_F(KilledCatalogue, AnImportKilledWhileSavingLeavesWholeChannelsAndTheNextImportSucceeds) {
    constexpr int kFiles = 40;
    std::vector<std::string> args = {"import", "--force"};
    for (int i = 0; i < kFiles; ++i) {
        ChannelInfo settings;
        settings.SetName(u"Imported " + Win::ToWide(std::to_string(i)));
        settings.SetUrl(u"http://import.test/" + Win::ToWide(std::to_string(i)) + u"/");
        std::string path = _kivctl.Folder().Narrow("import" + std::to_string(i) + ".kiv");
        test::WriteWholeFile(path, ChannelTextOf(settings));
        args.push_back(path);
    }
    constexpr int kKills = 20;
    std::size_t listedBefore = 0;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        fs::path folder = _kivctl.DataFolder();
        int present = test::CountFiles(folder, ".info.sw");
        int more = 1 + (kill * 3) % kFiles;
        test::RunKivctlUntil(args,
                             [&, more] { return test::CountFiles(folder, ".info.sw") >= present + more; });
        std::vector<std::string> listed = Lines(_kivctl.Run({"list"}).output);
        EXPECT_GE(listed.size(), listedBefore) << "kill " << kill << ": a channel was lost";
        listedBefore = listed.size();
        KivDb db;
        std::map<std::string, int> ids;
        for (const std::string& line : listed) {
            ++ids[line.substr(0, 8)];
            ChannelId id = static_cast<ChannelId>(std::stoul(line.substr(0, 8), nullptr, 16));
            ChannelInfo settings;
            Win::ErrorHolder err;
            db.LoadChannel(id, settings, err);
            EXPECT_FALSE(err) << "kill " << kill << ": " << line << ": " << Win::ToNarrow(err.Text());
            EXPECT_EQ(settings.Url().substr(0, 19), u"http://import.test/") << line;
        }
        for (const auto& [id, count] : ids)
            EXPECT_EQ(count, 1) << "kill " << kill << ": " << id << " listed twice";
        EXPECT_EQ(test::CountFiles(folder, ".info.sw"), int(listed.size()))
            << "kill " << kill << ": a channel that does not load";
    }
    test::ProgramResult next = _kivctl.Run(args);
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(Lines(next.output).size(), std::size_t(kFiles));
    EXPECT_EQ(Lines(_kivctl.Run({"list"}).output).size(), listedBefore + kFiles);
    fs::path folder = _kivctl.DataFolder();
    EXPECT_EQ(test::CountFilesNamedWith(folder, ".new-"), 0) << "the killed imports' drafts stayed";
    EXPECT_EQ(test::CountFiles(folder, ".info.b") + test::CountFiles(folder, ".info.a"),
              test::CountFiles(folder, ".info.sw"))
        << "settings without a switch stayed";
}

}  // namespace
