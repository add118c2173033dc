/*
 * Checks a file kept in two versions, .a and .b, where one letter in a third file, .sw, tells
 * which is current: B for .a and s for .b. Opening reads the letter, or makes the switch when the
 * caller allows it to be missing, and holds the pair until it is closed. A commit flips the
 * letter, which swaps the current and the other version. The tests look at the files themselves as
 * well as at the object's state, and start helper processes to check that only one opener holds
 * the pair at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "Shared/src/Store/StoreErrors.h"
#include "Shared/src/Store/SwitchedFile.h"
#include "TestSupport.h"

namespace {

// The store's helper programs read their orders and print their steps.
const test::ChildPipes kChildPipes{.input = true, .output = true};

// Tests compare only the beginning of the error with this text, since more may follow it.
const std::u16string kOpenFailed = u"File::Open: failed to open, create or overwrite a file";

// A text shorter than the prefix compares as unequal, so it gives false and is not read past its
// end.
bool StartsWith(const char16_t* text, const std::u16string& prefix) {
    return std::u16string(text).compare(0, prefix.size(), prefix) == 0;
}

class Pair : public ::testing::Test {
protected:
    std::u16string Base() const { return _folder.Wide("00000001.data"); }
    std::filesystem::path PathOf(const std::string& suffix) const {
        return _folder.Path() / ("00000001.data" + suffix);
    }
    std::string SwitchByte() const { return test::ReadWholeFile(PathOf(".sw")); }
    // Directory iteration has no fixed order, so the names are sorted to be compared with a list.
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempFolder _folder;
};

TEST_F(Pair, AMissingSwitchIsMadeWithBAndLeftoversGo) {
    test::WriteWholeFile(PathOf(".a"), "stale a");
    test::WriteWholeFile(PathOf(".b"), "stale b");
    Win::ErrorHolder err;
    SwitchedFile pair;
    pair.Open(Base(), MustExist::eNo, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(pair.State(), SwitchState::eB);
    EXPECT_EQ(SwitchByte(), "B");
    EXPECT_EQ(pair.Current(), Base() + u".a");
    EXPECT_EQ(pair.Other(), Base() + u".b");
    EXPECT_EQ(pair.SwitchPath(), Base() + u".sw");
    // Neither version exists after a fresh start: .a is current in name only until something
    // writes it.
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"00000001.data.sw"}) << "leftovers or a draft";
}

// Another opener may make the switch between the check for it and the
// creation, and start writing its versions: an open that cannot make the
// switch must fail without touching them. A dangling link stands for that
// switch here: it is no file, yet nothing can be renamed into its place.
TEST_F(Pair, ASwitchThatCannotBeMadeLeavesBothVersionsAlone) {
    test::WriteWholeFile(PathOf(".a"), "theirs a");
    test::WriteWholeFile(PathOf(".b"), "theirs b");
    std::filesystem::create_symlink(PathOf(".gone"), PathOf(".sw"));
    Win::ErrorHolder err;
    SwitchedFile pair;
    pair.Open(Base(), MustExist::eNo, err);
    EXPECT_TRUE(StartsWith(err.Text(), u"File::Move: failed to move a file")) << Win::ToNarrow(err.Text());
    EXPECT_EQ(pair.State(), SwitchState::eUnknown);
    EXPECT_EQ(test::ReadWholeFile(PathOf(".a")), "theirs a");
    EXPECT_EQ(test::ReadWholeFile(PathOf(".b")), "theirs b");
    // The listing names the dangling link itself, so the two versions and .sw are just what was
    // there before the open.
    EXPECT_EQ(FilesInFolder(),
              (std::vector<std::string>{"00000001.data.a", "00000001.data.b", "00000001.data.sw"}))
        << "the draft of the switch stayed";
}

// An empty switch is what a process killed while making one left before
// switches were made whole: it names no version. Readers and openers that
// need a version find none and leave it be; an opener that may start the
// pair afresh writes its letter and drops the leftovers.
TEST_F(Pair, AnEmptySwitchNamesNoVersion) {
    test::WriteWholeFile(PathOf(".sw"), "");
    test::WriteWholeFile(PathOf(".a"), "stale a");
    test::WriteWholeFile(PathOf(".b"), "stale b");
    Win::ErrorHolder err;
    SwitchedFile pair;
    pair.OpenToRead(Base(), err);
    EXPECT_TRUE(err.Holds(kSwitchFileNotFound)) << Win::ToNarrow(err.Text());
    // The same holder serves the next call, so the expected error is released first; otherwise the
    // next check could pass on the old one.
    err.Release();
    pair.Open(Base(), MustExist::eYes, err);
    EXPECT_TRUE(err.Holds(kSwitchFileNotFound)) << Win::ToNarrow(err.Text());
    EXPECT_EQ(SwitchByte(), "");
    EXPECT_EQ(test::ReadWholeFile(PathOf(".a")), "stale a");
    err.Release();

    pair.Open(Base(), MustExist::eNo, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(pair.State(), SwitchState::eB);
    EXPECT_EQ(SwitchByte(), "B");
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"00000001.data.sw"});
    // The commit turns B into s, so the state read after reopening must come from the file and not
    // from a fresh start.
    pair.Commit(err);
    pair.Close();
    pair.OpenToRead(Base(), err);
    EXPECT_FALSE(err);
    EXPECT_EQ(pair.State(), SwitchState::eS);
}

TEST_F(Pair, CommitFlipsTheSwitchByte) {
    Win::ErrorHolder err;
    SwitchedFile pair;
    pair.Open(Base(), MustExist::eNo, err);
    pair.Commit(err);
    ASSERT_FALSE(err);
    EXPECT_EQ(SwitchByte(), "s");
    EXPECT_EQ(pair.State(), SwitchState::eS);
    EXPECT_EQ(pair.Current(), Base() + u".b");
    EXPECT_EQ(pair.Other(), Base() + u".a");
    pair.Commit(err);
    // Two commits lead back to the first letter, so .a is current again.
    EXPECT_EQ(SwitchByte(), "B");
    pair.Close();
    EXPECT_EQ(pair.State(), SwitchState::eUnknown);

    // Closing dropped the state, so this B is read from the switch the second commit left.
    pair.Open(Base(), MustExist::eYes, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(pair.State(), SwitchState::eB);
}

TEST_F(Pair, OpeningAnExistingSwitchReadsItsLetter) {
    test::WriteWholeFile(PathOf(".sw"), "s");
    test::WriteWholeFile(PathOf(".b"), "current");
    Win::ErrorHolder err;
    SwitchedFile pair;
    // The caller allows a missing switch, but one with a valid letter is there, so the pair must
    // not be started afresh and .b must survive.
    pair.Open(Base(), MustExist::eNo, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(pair.Current(), Base() + u".b");
    EXPECT_EQ(test::ReadWholeFile(PathOf(".b")), "current");
}

// The letter's case counts: b is invalid although B is a valid letter. An empty switch is reported
// as not found, while one holding a zero byte is invalid.
TEST_F(Pair, SwitchesThatCannotBeReadFail) {
    struct Case {
        const char* what;
        std::optional<std::string> content;  // none: no switch file
        MustExist mustExist;
        std::u16string error;
    } cases[] = {
        {"missing", std::nullopt, MustExist::eYes, kSwitchFileNotFound.Text()},
        {"another letter", "b", MustExist::eNo, kSwitchFileInvalid.Text()},
        {"a zero byte", std::string(1, '\0'), MustExist::eYes, kSwitchFileInvalid.Text()},
        {"empty", "", MustExist::eYes, kSwitchFileNotFound.Text()},
    };
    for (const Case& c : cases) {
        // Removes the switch of the case before; removing a file that does not exist is no error.
        std::filesystem::remove(PathOf(".sw"));
        if (c.content)
            test::WriteWholeFile(PathOf(".sw"), *c.content);
        Win::ErrorHolder err;
        SwitchedFile pair;
        pair.Open(Base(), c.mustExist, err);
        EXPECT_EQ(std::u16string(err.Text()), c.error) << c.what;
        EXPECT_EQ(pair.State(), SwitchState::eUnknown) << c.what;
        // A failed open neither makes a missing switch nor deletes a bad one.
        EXPECT_EQ(std::filesystem::exists(PathOf(".sw")), c.content.has_value()) << c.what;
    }
}

TEST_F(Pair, ASecondHolderInThisProcessIsRefused) {
    Win::ErrorHolder err;
    SwitchedFile first, second;
    first.Open(Base(), MustExist::eNo, err);
    ASSERT_FALSE(err);
    second.Open(Base(), MustExist::eYes, err);
    EXPECT_TRUE(StartsWith(err.Text(), kOpenFailed)) << Win::ToNarrow(err.Text());
    EXPECT_EQ(second.State(), SwitchState::eUnknown);
    err.Release();
    // Closing the first holder is enough to let the second object, refused a moment ago, open the
    // pair.
    first.Close();
    second.Open(Base(), MustExist::eYes, err);
    EXPECT_FALSE(err);
}

// Openers in many processes making the missing switch at the same moment:
// exactly one holds the pair, the others are refused, and no draft stays.
TEST_F(Pair, OfOpenersMakingTheSwitchAtOnceExactlyOneHoldsIt) {
    constexpr int kOpeners = 8;
    for (int round = 0; round < 5 && !HasFailure(); ++round) {
        // Without this, later rounds would open the switch of the round before instead of racing
        // to make it.
        std::filesystem::remove(PathOf(".sw"));
        std::vector<std::unique_ptr<test::ChildProgram>> openers;
        // All openers are started before any answer is read, so that their attempts can overlap.
        for (int i = 0; i < kOpeners; ++i)
            openers.push_back(std::make_unique<test::ChildProgram>(
                "store_HoldSwitch", std::vector<std::string>{Win::ToNarrow(Base())}, kChildPipes));
        int held = 0;
        for (auto& opener : openers) {
            // Each opener answers before any is told to finish. The winner thus still holds the
            // pair while the others try; if it were let go earlier, a later opener could rightly
            // hold it too and the count would exceed 1.
            std::string line = opener->ReadLine();
            held += line == "held";
            EXPECT_TRUE(line == "held" || line.rfind(Win::ToNarrow(kOpenFailed), 0) == 0) << line;
        }
        EXPECT_EQ(held, 1) << "round " << round;
        for (auto& opener : openers)
            opener->Finish();
        EXPECT_EQ(SwitchByte(), "B");
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"00000001.data.sw"});
    }
}

TEST_F(Pair, AHolderInAnotherProcessExcludesThisOneAndBack) {
    Win::ErrorHolder err;
    {
        // The block ends this hold before the second helper below tries to take the pair.
        SwitchedFile held;
        held.Open(Base(), MustExist::eNo, err);
        ASSERT_FALSE(err);
        test::ChildProgram refused("store_HoldSwitch", {Win::ToNarrow(Base())}, kChildPipes);
        EXPECT_EQ(refused.ReadLine().rfind(Win::ToNarrow(kOpenFailed), 0), 0u);
        // The helper exits with 1 when its open failed and with 0 when it held the switch.
        EXPECT_EQ(refused.Finish(), 1);
    }
    test::ChildProgram holder("store_HoldSwitch", {Win::ToNarrow(Base())}, kChildPipes);
    // Waiting for this line makes sure that the helper has the switch before this process tries to
    // open it.
    ASSERT_EQ(holder.ReadLine(), "held");
    SwitchedFile mine;
    mine.Open(Base(), MustExist::eYes, err);
    EXPECT_TRUE(StartsWith(err.Text(), kOpenFailed));
    err.Release();
    // The helper keeps the switch until its input ends, so it must have exited before the next
    // open can succeed.
    EXPECT_EQ(holder.Finish(), 0);
    mine.Open(Base(), MustExist::eYes, err);
    EXPECT_FALSE(err);
}

}  // namespace
