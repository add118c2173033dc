#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "TestSupport.h"
#include "WinLib2/File.h"

namespace {

const std::u16string kSharingViolation =
    u"File::Open: failed to open, create or overwrite a file\n\nThe system tells us:\nDevice or resource "
    u"busy";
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

    void Open(File& file, FileAccess access, FileShare share, ErrorHolder& err,
              FileCreation creation = FileCreation::eOpenExisting) {
        file.Open(_folder.Wide("f"), access, creation, share, err);
    }

    test::TempFolder _folder;
};

TEST_F(SharedFile, OpensThatConflictFailInTheSameProcess) {
    struct Case {
        const char* what;
        FileAccess firstAccess;
        FileShare firstShare;
        FileAccess secondAccess;
        FileShare secondShare;
        bool secondOpens;
    } cases[] = {
        {"two shared readers", FileAccess::eRead, FileShare::eRead, FileAccess::eRead, FileShare::eRead,
         true},
        {"unshared, then reader", FileAccess::eRead, FileShare::eNone, FileAccess::eRead, FileShare::eRead,
         false},
        {"reader, then unshared", FileAccess::eRead, FileShare::eRead, FileAccess::eRead, FileShare::eNone,
         false},
        {"unshared twice", FileAccess::eReadWrite, FileShare::eNone, FileAccess::eReadWrite, FileShare::eNone,
         false},
        {"writer sharing reads, then reader", FileAccess::eWrite, FileShare::eRead, FileAccess::eRead,
         FileShare::eRead, false},
        {"reader, then writer sharing reads", FileAccess::eRead, FileShare::eRead, FileAccess::eWrite,
         FileShare::eRead, false},
    };
    for (const Case& c : cases) {
        ErrorHolder firstErr, secondErr;
        File first, second;
        Open(first, c.firstAccess, c.firstShare, firstErr);
        ASSERT_FALSE(firstErr) << c.what;
        Open(second, c.secondAccess, c.secondShare, secondErr);
        EXPECT_EQ(second.IsOpen(), c.secondOpens) << c.what;
        EXPECT_EQ(std::u16string(secondErr.Text()), c.secondOpens ? u"" : kSharingViolation) << c.what;
    }
}

TEST_F(SharedFile, RefusedTruncatingOpenLeavesTheContent) {
    ErrorHolder err;
    File reader;
    Open(reader, FileAccess::eRead, FileShare::eRead, err);
    for (FileCreation creation : {FileCreation::eCreateAlways, FileCreation::eTruncateExisting}) {
        File writer;
        Open(writer, FileAccess::eReadWrite, FileShare::eNone, err, creation);
        EXPECT_EQ(std::u16string(err.Text()), kSharingViolation);
        err.Release();
    }
    EXPECT_EQ(test::ReadWholeFile(_folder.Path() / "f"), "content");
}

TEST_F(SharedFile, ClosingLetsTheNextOpenIn) {
    ErrorHolder err;
    File first, second;
    Open(first, FileAccess::eRead, FileShare::eNone, err);
    first.Close();
    Open(second, FileAccess::eRead, FileShare::eNone, err);
    EXPECT_FALSE(err);
}

TEST_F(SharedFile, OpensThatConflictFailFromAnotherProcess) {
    ErrorHolder err;
    File held;
    Open(held, FileAccess::eRead, FileShare::eNone, err);
    ASSERT_FALSE(err);
    Child refused({"open", _folder.Narrow("f"), "read"});
    EXPECT_EQ(refused.Finish(), 1);
    EXPECT_EQ(refused.Output(), ToNarrow(kSharingViolation));

    held.Open(_folder.Wide("f"), FileAccess::eRead, FileCreation::eOpenExisting, FileShare::eRead, err);
    ASSERT_FALSE(err);
    Child reader({"open", _folder.Narrow("f"), "read"});
    EXPECT_EQ(reader.Finish(), 0);
    EXPECT_EQ(reader.Output(), "");
    Child unshared({"open", _folder.Narrow("f"), "none"});
    EXPECT_EQ(unshared.Finish(), 1);
}

TEST_F(SharedFile, ChildProcessesDoNotInheritTheOpenFile) {
    ErrorHolder err;
    File held;
    Open(held, FileAccess::eRead, FileShare::eNone, err);
    Child waiting({"wait"});
    held.Close();
    File again;
    Open(again, FileAccess::eRead, FileShare::eNone, err);
    EXPECT_FALSE(err) << "a child holding the descriptor would keep the lock";
    EXPECT_EQ(waiting.Finish(), 0);
}

}  // namespace
