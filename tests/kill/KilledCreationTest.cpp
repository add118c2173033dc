#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "KilledProgram.h"
#include "Shared/src/Store/KivDb.h"
#include "WinLib2/Text.h"
#include "crawler/TestSite.h"
#include "kivctl/KivctlFixture.h"

namespace {

namespace fs = std::filesystem;

// The kinds of file call at which the step is killed, by the child's names.
const char* const kKinds[] = {"open", "write", "flush", "end", "move", "delete", "sync"};

class KilledCreation : public ::testing::Test {
protected:
    KilledCreation() { _site.Set("/", test::Page("<html><body>the start page</body></html>")); }

    // Runs the store step work killed at the nth call of kind; false when
    // the step ended first (it has fewer such calls).
    bool KilledAt(const std::string& work, const std::string& kind, int nth, const std::string& argument) {
        test::ChildProgram step("kill_KilledStep", {work, kind, std::to_string(nth), argument},
                                test::ChildPipes{.output = true});
        int exitCode = step.Wait();
        EXPECT_TRUE(exitCode == test::ChildProgram::kKilled || exitCode == 0)
            << work << " " << kind << " " << nth << ": " << step.Output();
        return exitCode == test::ChildProgram::kKilled;
    }

    // The identifiers kivctl list shows.
    std::vector<ChannelId> Listed() {
        std::vector<ChannelId> ids;
        std::istringstream lines(_kivctl.Run({"list"}).output);
        for (std::string line; std::getline(lines, line);)
            ids.push_back(static_cast<ChannelId>(std::stoul(line.substr(0, 8), nullptr, 16)));
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // What a kill may leave: no switch without its letter, and every
    // settings switch a channel that loads and is listed.
    void ExpectNoHalfChannel(const std::string& when) {
        KivDb db;
        std::set<ChannelId> switches;
        for (const auto& entry : fs::directory_iterator(_kivctl.DataFolder())) {
            std::string name = entry.path().filename().string();
            if (name.ends_with(".sw")) {
                EXPECT_EQ(fs::file_size(entry.path()), 1u) << when << ": " << name;
            }
            if (name.ends_with(".info.sw"))
                switches.insert(static_cast<ChannelId>(std::stoul(name.substr(0, 8), nullptr, 16)));
        }
        for (ChannelId id : switches) {
            ChannelInfo settings;
            Win::ErrorHolder err;
            db.LoadChannel(id, settings, err);
            EXPECT_FALSE(err) << when << ": channel " << id << ": " << Win::ToNarrow(err.Text());
        }
        std::vector<ChannelId> listed = Listed();
        EXPECT_EQ(std::set<ChannelId>(listed.begin(), listed.end()), switches) << when;
    }

    // After a creation that ran to its end: nothing of killed creators is
    // left, and the channels hold the identifiers from 1 up without a gap.
    void ExpectTidyAfterCreation(const std::string& when) {
        for (const auto& entry : fs::directory_iterator(_kivctl.DataFolder())) {
            std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".new-"), std::string::npos) << when << ": a draft stayed: " << name;
            if (name.ends_with(".info.b") || name.ends_with(".info.a")) {
                EXPECT_TRUE(fs::exists(entry.path().parent_path() / (name.substr(0, 13) + ".sw")))
                    << when << ": settings without a switch: " << name;
            }
        }
        std::vector<ChannelId> listed = Listed();
        for (std::size_t i = 0; i < listed.size(); ++i)
            EXPECT_EQ(listed[i], ChannelId(i + 1)) << when << ": an identifier was skipped";
    }

    void Add(const std::string& when) {
        test::ProgramResult added = _kivctl.Run({"add", _site.Url("/"), "Added", "--force"});
        EXPECT_EQ(added.exitCode, 0) << when << ": " << added.errors;
    }

    // Every channel synchronizes, is on the index page and shows its start
    // page through kiv:.
    void ExpectEveryChannelSynchronizes() {
        test::ProgramResult sync = _kivctl.Run({"sync", "--all"});
        EXPECT_EQ(sync.exitCode, 0) << sync.output << sync.errors;
        std::string index = _kivctl.Run({"get", "kiv:index"}).output;
        for (ChannelId id : Listed()) {
            std::string prefix = "/" + Win::ToNarrow(ChannelIdText(id)) + "/";
            EXPECT_NE(index.find("href=\"" + prefix), std::string::npos) << prefix << " is not on the index";
            std::string url = "kiv:" + prefix + "127.0.0.1:" + std::to_string(_site.Port()) + "/";
            EXPECT_NE(_kivctl.Run({"get", url}).output.find("the start page"), std::string::npos) << url;
        }
    }

    test::KivctlFixture _kivctl;
    test::TestSite _site;
};

// A creator killed at every file call of its creation in turn (the writing
// and renaming of its drafts, the removal of what others left): no channel
// is ever half there, the next creation removes what it left and takes its
// identifier, and every channel synchronizes.
TEST_F(KilledCreation, ACreatorKilledAtAnyFileCallLeavesNoHalfChannelAndTheNextCreationTidiesUp) {
    int kills = 0;
    for (const char* kind : kKinds) {
        for (int nth = 1; !HasFailure(); ++nth) {
            std::string when = std::string(kind) + " call " + std::to_string(nth);
            bool killed = KilledAt("create", kind, nth, _site.Url("/"));
            ExpectNoHalfChannel(when);
            Add(when);
            ExpectTidyAfterCreation(when);
            if (!killed)
                break;
            ++kills;
        }
    }
    RecordProperty("kills", kills);
    EXPECT_GE(kills, 10);
    ExpectEveryChannelSynchronizes();
}

// The first data switch of a channel, made when its data pair is first
// opened, killed at every file call: the channel loads, is listed and
// synchronizes, and the next creation leaves no draft. A switch left empty
// (as a kill between making a switch and writing its letter did before
// switches were made whole) counts as none.
TEST_F(KilledCreation, AFirstDataSwitchKilledAnywhereLeavesAChannelThatSynchronizes) {
    Add("first");
    ASSERT_EQ(Listed(), std::vector<ChannelId>{1});
    fs::path folder = _kivctl.DataFolder();
    auto dropData = [&] {
        for (const char* suffix : {".sw", ".a", ".b"})
            fs::remove(folder / (std::string("00000001.data") + suffix));
    };
    dropData();
    test::WriteWholeFile(folder / "00000001.data.sw", "");
    ExpectEveryChannelSynchronizes();
    int kills = 0;
    for (const char* kind : kKinds) {
        for (int nth = 1; !HasFailure(); ++nth) {
            std::string when = std::string(kind) + " call " + std::to_string(nth);
            dropData();
            bool killed = KilledAt("data", kind, nth, "1");
            ExpectNoHalfChannel(when);
            ExpectEveryChannelSynchronizes();
            Add(when);
            ExpectTidyAfterCreation(when);
            if (!killed)
                break;
            ++kills;
        }
    }
    RecordProperty("kills", kills);
    EXPECT_GE(kills, 3);
}

}  // namespace
