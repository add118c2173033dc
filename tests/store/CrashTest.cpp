/*
 * Runs the store_WriteAndCommit child against a real channel, stops it at many points and checks
 * what the channel's current data file holds afterwards. The fixture creates the channel,
 * RunAndKill performs one interrupted run, and CurrentGeneration reads the result through the
 * switch byte and the independent parser. Generation numbers rise from run to run, and _committed
 * carries the last one found from one run to the next. The second test lets a write fail inside
 * the child instead of killing it.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "ChildProgram.h"
#include "DataFileBytes.h"
#include "Shared/src/Store/KivDb.h"
#include "StoreChildObjects.h"
#include "StoreFixture.h"

namespace {

// The store's helper programs read their orders and print their steps.
const test::ChildPipes kChildPipes{.input = true, .output = true};

// Passed to the child as its object count and expected again in the file, so a file with fewer
// objects is not a whole generation.
constexpr int kObjects = 40;

class Crash : public test::StoreTest {
protected:
    Crash() {
        Win::ErrorHolder err;
        KivDb db;
        db.CreateChannel(Channel(u"crash"), err);
        EXPECT_FALSE(err);
    }

    // The generation the channel's current data file holds whole (0 for no
    // current file); -1 with a failure when it is not a whole generation.
    int CurrentGeneration() {
        // The switch file holds one letter that selects the current file: B means the .a file, s
        // the .b file.
        std::string letter = Bytes("00000001.data.sw");
        if (letter != "B" && letter != "s") {
            ADD_FAILURE() << "switch byte " << letter;
            return -1;
        }
        std::string current = letter == "B" ? "00000001.data.a" : "00000001.data.b";
        if (!Exists(current))
            return 0;
        test::ParsedDataFile file = test::ParseDataFile(Bytes(current));
        if (!file.problem.empty() || file.objects.size() != kObjects) {
            ADD_FAILURE() << "current file: " << file.problem << ", " << file.objects.size() << " objects";
            return -1;
        }
        // The generation is read from the first name: after the 11 characters of the prefix, stoi
        // takes the digits and stops at the first other character. The loop then holds all objects
        // to that generation, so a mixture of two fails.
        int generation = std::stoi(file.objects[0].name.substr(std::string("a.example/g").size()));
        for (int i = 0; i < kObjects; ++i) {
            const test::ParsedObject& object = file.objects[i];
            std::string body = test::ChildObjectBody(generation, i);
            std::string content = object.stored;
            // Objects with even numbers are stored compressed. The result of uncompress needs no
            // check here, because wrong or short output differs from the expected body below.
            if (i % 2 == 0) {
                content.assign(object.dataSize, '\0');
                uLongf length = object.dataSize;
                uncompress(reinterpret_cast<Bytef*>(content.data()), &length,
                           reinterpret_cast<const Bytef*>(object.stored.data()), object.stored.size());
            }
            if (object.name != test::ChildObjectUrl(generation, i).substr(7) || content != body) {
                ADD_FAILURE() << "object " << i << " of generation " << generation << " differs";
                return -1;
            }
        }
        return generation;
    }

    // One run of the writer child for generation, killed by itself at
    // killStep or by the test after delay; the current file must then hold
    // the previous generation or this one.
    void RunAndKill(int generation, int killStep, std::chrono::microseconds delay) {
        std::vector<std::string> args{"run", std::to_string(generation), std::to_string(kObjects)};
        if (killStep >= 0)
            args.push_back(std::to_string(killStep));
        test::ChildProgram child("store_WriteAndCommit", args, kChildPipes);
        // The child waits for the "g", so the delay counts from the start of its work and not from
        // the start of the process.
        ASSERT_EQ(child.ReadLine(), "ready");
        child.Send("g");
        if (killStep < 0) {
            std::this_thread::sleep_for(delay);
            child.Kill();
        } else {
            child.Finish();
        }
        int found = CurrentGeneration();
        EXPECT_TRUE(found == _committed || found == generation)
            << "generation " << generation << " found " << found << " committed before " << _committed;
        // A run that got through its commit becomes the version that the next killed run may leave
        // behind.
        if (found == generation)
            _committed = generation;
    }

    int _committed = 0;
};

TEST_F(Crash, AKilledWriterLeavesTheOldOrTheNewVersionWhole) {
    std::chrono::steady_clock::time_point start;
    {
        test::ChildProgram whole("store_WriteAndCommit", {"run", "1", std::to_string(kObjects)}, kChildPipes);
        ASSERT_EQ(whole.ReadLine(), "ready");
        start = std::chrono::steady_clock::now();
        whole.Send("g");
        ASSERT_EQ(whole.ReadLine(), "committed");
        ASSERT_EQ(whole.Finish(), 0);
    }
    // Measured from the "g" to the end of the process, as the scale for the timed kills below.
    auto runTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(CurrentGeneration(), 1);
    _committed = 1;

    int generation = 2;
    for (int step : {0, 1, 2, kObjects / 2, kObjects - 1, kObjects, kObjects + 1})
        RunAndKill(generation++, step, {});
    // Kill points spread over the whole run, from opening to past the commit.
    constexpr int kDelays = 100;
    // The delay grows from 0 to 5/4 of the measured time: i = 80 gives the full run time and i =
    // 100 a quarter more, so late kills can fall after the commit.
    for (int i = 0; i <= kDelays; ++i)
        RunAndKill(generation++, -1, runTime * i / kDelays * 5 / 4);
    EXPECT_GT(_committed, 1) << "some run got through its commit";
}

TEST_F(Crash, AWriteThatFailsHalfwayIsCutOffAndTheRunStillCommits) {
    test::ChildProgram child("store_WriteAndCommit", {"fsize", "20000"}, kChildPipes);
    EXPECT_EQ(child.ReadLine().rfind("File::Write", 0), 0u);
    EXPECT_EQ(child.ReadLine(), "committed");
    EXPECT_EQ(child.Finish(), 0);
    // The parser wants records without gaps, so an empty problem shows that no bytes of the failed
    // write were left between them.
    test::ParsedDataFile file = test::ParseDataFile(Bytes("00000001.data.b"));
    ASSERT_EQ(file.problem, "");
    ASSERT_GE(file.objects.size(), 3u);
    const test::ParsedObject& failed = file.objects[file.objects.size() - 2];
    EXPECT_FALSE(failed.hasRecord) << "the name of the failed store has no record";
    EXPECT_EQ(file.objects.back().name, "a.example/small");
    EXPECT_EQ(file.objects.back().stored, "s");
    for (std::size_t i = 0; i + 2 < file.objects.size(); ++i)
        EXPECT_EQ(file.objects[i].stored, std::string(3000, 'b'));
}

}  // namespace
