/*
 * Checks that the access and sharing modes of Win::File::Open act as a lock on the file, both
 * within one process and between two. SharedFile plants a file and offers a short Open for it.
 * Child starts a helper program that either tries to open the same path and reports through its
 * exit code and output, or just waits for the end of its input. A Child must be finished before
 * its output is read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "TestSupport.h"
#include "WinLib2/File.h"

namespace {

// The complete expected text, system reason included. The helper prints the same text in narrow
// form, so it serves for both processes.
const std::u16string kSharingViolation =
    u"File::Open: failed to open, create or overwrite a file\n\nThe system tells us:\nDevice or resource "
    u"busy";
// Applied separately to waiting for the child's end and to reading its output.
constexpr auto kChildBound = std::chrono::seconds(30);

// The helper program files_OpenAndReport, started with a pipe on its input
// and one on its output. A child that outlives the bound is killed.
class Child : public test::ChildProgram {
public:
    explicit Child(std::vector<std::string> args)
        : ChildProgram("files_OpenAndReport", std::move(args),
                       test::ChildPipes{.input = true, .output = true}) {}

    // Waits for the child's end; returns its exit code (-1 when it had to be killed).
    int Finish() { return ChildProgram::Finish(kChildBound); }

    // What the child printed; call after Finish.
    std::string Output() {
        ReadToEnd(kChildBound);
        return ChildProgram::Output();
    }
};

class SharedFile : public ::testing::Test {
protected:
    void SetUp() override { test::WriteWholeFile(_folder.Path() / "f", "content"); }

    void Open(Win::File& file, Win::FileAccess access, Win::FileShare share, Win::ErrorHolder& err,
              Win::FileCreation creation = Win::FileCreation::eOpenExisting) {
        file.Open(_folder.Wide("f"), access, creation, share, err);
    }

    test::TempFolder _folder;
};

TEST_F(SharedFile, OpensThatConflictFailInTheSameProcess) {
    // In these cases two opens live together only when both read and both share reads. Sharing has
    // to fit in both directions: a writer may offer to share reads, but a later reader with eRead
    // tolerates other readers only, so it is still refused.
    struct Case {
        const char* what;
        Win::FileAccess firstAccess;
        Win::FileShare firstShare;
        Win::FileAccess secondAccess;
        Win::FileShare secondShare;
        bool secondOpens;
    } cases[] = {
        {"two shared readers", Win::FileAccess::eRead, Win::FileShare::eRead, Win::FileAccess::eRead,
         Win::FileShare::eRead, true},
        {"unshared, then reader", Win::FileAccess::eRead, Win::FileShare::eNone, Win::FileAccess::eRead,
         Win::FileShare::eRead, false},
        {"reader, then unshared", Win::FileAccess::eRead, Win::FileShare::eRead, Win::FileAccess::eRead,
         Win::FileShare::eNone, false},
        {"unshared twice", Win::FileAccess::eReadWrite, Win::FileShare::eNone, Win::FileAccess::eReadWrite,
         Win::FileShare::eNone, false},
        {"writer sharing reads, then reader", Win::FileAccess::eWrite, Win::FileShare::eRead,
         Win::FileAccess::eRead, Win::FileShare::eRead, false},
        {"reader, then writer sharing reads", Win::FileAccess::eRead, Win::FileShare::eRead,
         Win::FileAccess::eWrite, Win::FileShare::eRead, false},
    };
    for (const Case& c : cases) {
        // New objects for each case, so that no lock outlives its round.
        Win::ErrorHolder firstErr, secondErr;
        Win::File first, second;
        Open(first, c.firstAccess, c.firstShare, firstErr);
        ASSERT_FALSE(firstErr) << c.what;
        Open(second, c.secondAccess, c.secondShare, secondErr);
        EXPECT_EQ(second.IsOpen(), c.secondOpens) << c.what;
        EXPECT_EQ(std::u16string(secondErr.Text()), c.secondOpens ? u"" : kSharingViolation) << c.what;
    }
}

TEST_F(SharedFile, RefusedTruncatingOpenLeavesTheContent) {
    Win::ErrorHolder err;
    Win::File reader;
    Open(reader, Win::FileAccess::eRead, Win::FileShare::eRead, err);
    // Both dispositions would empty the file. The lock must therefore be won before anything is
    // cut, or a refused open would still destroy what the reader is using.
    for (Win::FileCreation creation :
         {Win::FileCreation::eCreateAlways, Win::FileCreation::eTruncateExisting}) {
        Win::File writer;
        Open(writer, Win::FileAccess::eReadWrite, Win::FileShare::eNone, err, creation);
        EXPECT_EQ(std::u16string(err.Text()), kSharingViolation);
        // Cleared so the second round cannot pass on the text of the first.
        err.Release();
    }
    EXPECT_EQ(test::ReadWholeFile(_folder.Path() / "f"), "content");
}

TEST_F(SharedFile, ClosingLetsTheNextOpenIn) {
    Win::ErrorHolder err;
    Win::File first, second;
    Open(first, Win::FileAccess::eRead, Win::FileShare::eNone, err);
    // The object itself lives on, so it is Close and not the destructor that has to give up the
    // lock.
    first.Close();
    Open(second, Win::FileAccess::eRead, Win::FileShare::eNone, err);
    EXPECT_FALSE(err);
}

TEST_F(SharedFile, OpensThatConflictFailFromAnotherProcess) {
    Win::ErrorHolder err;
    Win::File held;
    Open(held, Win::FileAccess::eRead, Win::FileShare::eNone, err);
    ASSERT_FALSE(err);
    Child refused({"open", _folder.Narrow("f"), "read"});
    EXPECT_EQ(refused.Finish(), 1);
    EXPECT_EQ(refused.Output(), Win::ToNarrow(kSharingViolation));

    // Opening again on the same object trades the exclusive lock for a shared one.
    held.Open(_folder.Wide("f"), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
              Win::FileShare::eRead, err);
    ASSERT_FALSE(err);
    Child reader({"open", _folder.Narrow("f"), "read"});
    EXPECT_EQ(reader.Finish(), 0);
    EXPECT_EQ(reader.Output(), "");
    // The reader child has already ended, so the conflict is with the file held here, which an
    // unshared open does not tolerate.
    Child unshared({"open", _folder.Narrow("f"), "none"});
    EXPECT_EQ(unshared.Finish(), 1);
}

TEST_F(SharedFile, ChildProcessesDoNotInheritTheOpenFile) {
    Win::ErrorHolder err;
    Win::File held;
    Open(held, Win::FileAccess::eRead, Win::FileShare::eNone, err);
    // The order carries the test: the child starts while the file is open and is still waiting on
    // its input when the parent closes and reopens it. Finishing the child earlier would hide an
    // inherited descriptor.
    Child waiting({"wait"});
    held.Close();
    Win::File again;
    Open(again, Win::FileAccess::eRead, Win::FileShare::eNone, err);
    EXPECT_FALSE(err) << "a child holding the descriptor would keep the lock";
    // Exit code 0 means the child saw the end of its input and was not killed.
    EXPECT_EQ(waiting.Finish(), 0);
}

}  // namespace
