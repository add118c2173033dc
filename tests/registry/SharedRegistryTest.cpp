/*
 * Checks that one registry database can be used by several processes and threads at once. Each
 * test points the registry at its own temporary folder, starts peers or threads that write, waits
 * for all of them, and then reads back through the registry functions. Where lost or extra rows
 * matter, RawRegistry also counts them in the file itself. The last test covers the mark by which
 * a reader can tell whether the registry has changed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ChildProgram.h"
#include "RawRegistry.h"
#include "TestSupport.h"
#include "Platform/Registry/RegistryService.h"
#include "WinLib2/Registry.h"

namespace {

// The most a peer may take before it is killed and the test fails.
constexpr auto kPeerBound = std::chrono::seconds(120);

// Runs the helper program registry_Peer with args to its end; its exit code.
int RunPeer(const std::vector<std::string>& args) {
    // The temporary child object lives until Finish has returned, so the peer is waited for before
    // it is destroyed.
    return test::ChildProgram("registry_Peer", args, test::ChildPipes{}).Finish(kPeerBound);
}

// The folder is empty at the start, so the first access in a test has to create the database.
class SharedRegistryTest : public ::testing::Test {
protected:
    SharedRegistryTest() { test::UseRegistryIn(_folder); }
    test::TempFolder _folder;
};

TEST_F(SharedRegistryTest, ValuesWrittenByOneProcessReadInAnother) {
    ASSERT_EQ(RunPeer({"set-text", "Software\\Brindle\\Kiv", "Command Line", "Sync \u00e4"}), 0);
    Win::SimpleKey key;
    ASSERT_TRUE(key.Open(Win::Registry::kLocalMachine, u"Software\\Brindle\\Kiv"));
    std::u16string text;
    EXPECT_TRUE(key.QueryText(u"Command Line", text));
    EXPECT_EQ(text, u"Sync \u00e4");

    // Now the other way round: this process writes and a peer reads.
    ASSERT_TRUE(key.SetText(u"Command Line", u"Edit"));
    // The path and the name are given in lower case here, so this also shows that lookup ignores
    // case.
    EXPECT_EQ(RunPeer({"expect-text", "software\\brindle\\kiv", "command line", "Edit"}), 0);
    // The stored text is now "Edit", so the peer must report a mismatch. Asking for exactly 2
    // keeps that apart from a peer that failed in some other way, and shows that the check above
    // really compares.
    EXPECT_EQ(RunPeer({"expect-text", "Software\\Brindle\\Kiv", "Command Line", "Sync"}), 2);
}

// Several processes start on a database that does not exist yet, so they
// also race to create it, and then all write at once.
TEST_F(SharedRegistryTest, ProcessesWritingAtOnceLoseNothing) {
    constexpr int kPeers = 6;
    constexpr int kValuesEach = 40;
    // The peers are told to wait for this file, which appears only when all of them have been
    // started.
    std::string go = _folder.Narrow("go");
    std::vector<std::unique_ptr<test::ChildProgram>> peers;
    for (int p = 0; p < kPeers; ++p)
        peers.push_back(std::make_unique<test::ChildProgram>(
            "registry_Peer",
            std::vector<std::string>{"wait-for", go, "fill", "Software\\Shared",
                                     "p" + std::to_string(p) + "-", std::to_string(kValuesEach)},
            test::ChildPipes{}));
    test::WriteWholeFile(go, "");
    // Each peer must have ended before the values are read, or some could still be unwritten.
    for (auto& peer : peers)
        EXPECT_EQ(peer->Finish(kPeerBound), 0);

    Win::SimpleKey key;
    ASSERT_TRUE(key.Open(Win::Registry::kLocalMachine, u"Software\\Shared"));
    for (int p = 0; p < kPeers; ++p) {
        for (int i = 0; i < kValuesEach; ++i) {
            // Peers are to store 0 to 39, so a query that leaves number untouched cannot pass for
            // a stored value.
            std::uint32_t number = 0xFFFFFFFF;
            std::string name = "p" + std::to_string(p) + "-" + std::to_string(i);
            EXPECT_TRUE(key.QueryNumber(Win::ToWide(name), number)) << name;
            EXPECT_EQ(number, static_cast<std::uint32_t>(i)) << name;
        }
    }
    test::RawRegistry raw(_folder.Narrow("registry.sqlite3"));
    // 6 * 40 = 240 rows and no more: nothing was lost, and nothing was stored twice under another
    // spelling.
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM reg_values"), kPeers * kValuesEach);
}

TEST_F(SharedRegistryTest, ThreadsOfOneProcessShareTheRegistry) {
    constexpr int kThreads = 4;
    constexpr int kValuesEach = 50;
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed; the counts are read after the joins.
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < kValuesEach; ++i) {
                Win::SimpleKey key;
                std::u16string name = u"t" + Win::DecimalTextW(t) + u"-" + Win::DecimalTextW(i);
                std::u16string text;
                // Each round gets its own key object, so creating the same key is also contended.
                // The chain stops at the first step that fails and counts the round as one
                // failure.
                bool ok = key.Create(Win::Registry::kLocalMachine, u"Software\\Threads") !=
                              Win::KeyCreation::eFailed &&
                          key.SetText(name, name) && key.QueryText(name, text) && text == name;
                failures[t] += ok ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
    test::RawRegistry raw(_folder.Narrow("registry.sqlite3"));
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM reg_values"), kThreads * kValuesEach);
}

// An answer may be kept while the mark holds, so every commit, whoever
// makes it, must move the mark, and so must another database at the
// registry's location; reads alone must not.
TEST_F(SharedRegistryTest, TheMarkMovesWithEveryCommitAndOnlyThen) {
    Win::SimpleKey key;
    // Creating the key may itself commit, so the first mark is taken after it.
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, u"Software\\Brindle\\Kiv"), Win::KeyCreation::eFailed);
    std::optional<Platform::RegistryMark> first = Platform::CurrentRegistryMark();
    ASSERT_TRUE(first);
    std::u16string text;
    // Whether the value exists does not matter; only that reading it leaves the mark alone.
    key.QueryText(u"Data Folder", text);
    EXPECT_EQ(Platform::CurrentRegistryMark(), first) << "reads and marks leave it";

    ASSERT_EQ(RunPeer({"set-text", "Software\\Brindle\\Kiv", "Data Folder", "/elsewhere"}), 0);
    std::optional<Platform::RegistryMark> afterPeer = Platform::CurrentRegistryMark();
    ASSERT_TRUE(afterPeer);
    EXPECT_NE(afterPeer, first) << "another process's commit";
    // Asking twice with no commit in between gives the same mark.
    EXPECT_EQ(Platform::CurrentRegistryMark(), afterPeer);

    ASSERT_TRUE(key.SetText(u"Data Folder", u"/here"));
    std::optional<Platform::RegistryMark> afterOwn = Platform::CurrentRegistryMark();
    EXPECT_NE(afterOwn, afterPeer) << "this process's own commit";

    test::TempFolder other;
    test::UseRegistryIn(other);
    // No mark is required here: an empty optional also differs from afterOwn, which is enough for
    // the comparison below.
    std::optional<Platform::RegistryMark> elsewhere = Platform::CurrentRegistryMark();
    // Back to the first folder, whose file has not been written to since afterOwn. Its mark must
    // differ all the same, so an answer kept from before the move is not taken as current.
    test::UseRegistryIn(_folder);
    EXPECT_NE(elsewhere, afterOwn) << "a database at another location";
    EXPECT_NE(Platform::CurrentRegistryMark(), afterOwn) << "the first database opened anew";
}

}  // namespace
