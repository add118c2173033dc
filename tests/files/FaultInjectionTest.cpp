/*
 * Checks injected file faults by making real calls through Win::File and comparing both the error
 * text and what is left on disk. The table kOperations gives each kind of operation a call and its
 * two outcomes; CallOnFreshFiles runs one row in a new folder, and the first two tests loop over
 * the rows. The other tests use the file layer directly, for what counts towards a fault, for
 * threads, for copies and for the call counts. Faults outlive a single call and folder, so the
 * tests reset them, by hand between steps and through the fixture's member.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Files/FaultInjection.h"
#include "TestSupport.h"
#include "WinLib2/File.h"

namespace {

using Platform::FaultSpan;
using Platform::FileOperation;

// Joins the file layer's own message to the system's text for the code.
const std::u16string kSystemTells = u"\n\nThe system tells us:\n";

// Two codes, so that a fault that reported one fixed code whatever was asked would be noticed.
struct Code {
    int code;
    const char16_t* text;  // the system's text for it
} const kCodes[] = {
    {ENOSPC, u"No space left on device"},
    {EIO, u"Input/output error"},
};

// One call of an operation kind through the file layer, on the files f and
// g of the folder.
using Call = void (*)(const test::TempFolder& folder, Win::ErrorHolder& err);

// One row of the table. The outcomes are spelled as Holds writes them: "f= g=-" means that f
// exists but is empty and g is missing.
struct Operation {
    const char* name;
    FileOperation kind;
    const char16_t* message;           // the failure text of the call
    // No value and an empty string differ: the open row needs f missing for eCreateNew, while the
    // write row needs an empty f that it can open.
    std::optional<std::string> start;  // f before the call; none: missing
    Call call;
    const char* succeeded;  // what f and g hold after a call that succeeded
    const char* failed;     // and after one that failed
};

// The rows for write, flush and set end of file open f through this too. That open is of another
// kind, so it does not use up the fault the row is waiting for.
void OpenFor(const test::TempFolder& folder, Win::FileCreation creation, Win::File& file,
             Win::ErrorHolder& err) {
    file.Open(folder.Wide("f"), Win::FileAccess::eReadWrite, creation, Win::FileShare::eNone, err);
}

const Operation kOperations[] = {
    {"open", FileOperation::eOpen, u"File::Open: failed to open, create or overwrite a file", std::nullopt,
     [](const test::TempFolder& folder, Win::ErrorHolder& err) {
         Win::File file;
         // With eCreateNew the file's existence is the evidence: a failed open must leave no f
         // behind.
         OpenFor(folder, Win::FileCreation::eCreateNew, file, err);
     },
     "f= g=-", "f=- g=-"},
    {"write", FileOperation::eWrite, u"File::Write: failed to write to a file", "",
     [](const test::TempFolder& folder, Win::ErrorHolder& err) {
         Win::File file;
         OpenFor(folder, Win::FileCreation::eOpenExisting, file, err);
         // Writes only after a good open, so that a failed open is reported as itself.
         if (!err)
             file.WriteX("data", 4, err);
     },
     "f=data g=-", "f= g=-"},
    {"flush", FileOperation::eFlush, u"File::Flush: failed to flush file buffers", "content",
     [](const test::TempFolder& folder, Win::ErrorHolder& err) {
         // The file holds the same bytes whether the flush fails or not, so only the error text
         // tells the two apart.
         Win::File file;
         OpenFor(folder, Win::FileCreation::eOpenExisting, file, err);
         if (!err)
             file.Flush(err);
     },
     "f=content g=-", "f=content g=-"},
    {"set end of file", FileOperation::eSetEndOfFile, u"File::SetEndOfFile: failed to set end of file",
     "content",
     [](const test::TempFolder& folder, Win::ErrorHolder& err) {
         Win::File file;
         OpenFor(folder, Win::FileCreation::eOpenExisting, file, err);
         // Position 2 lies after "co", so a successful call cuts "content" there and a failed one
         // leaves all seven bytes.
         if (!err)
             file.SetPosBegin(2, err);
         if (!err)
             file.SetEndOfFile(err);
     },
     "f=co g=-", "f=content g=-"},
    {"move", FileOperation::eMove, u"File::Move: failed to move a file", "content",
     [](const test::TempFolder& folder, Win::ErrorHolder& err) {
         Win::File::Move(folder.Wide("f"), folder.Wide("g"), err);
     },
     "f=- g=content", "f=content g=-"},
    {"delete", FileOperation::eDelete, u"File::Delete: failed to delete a file", "content",
     [](const test::TempFolder& folder, Win::ErrorHolder& err) { Win::File::Delete(folder.Wide("f"), err); },
     "f=- g=-", "f=content g=-"},
    {"folder sync", FileOperation::eFolderSync, u"File::SyncFolderEntry: failed to flush a folder's entries",
     "content",
     [](const test::TempFolder& folder, Win::ErrorHolder& err) {
         // Takes the path of the file, not of the folder whose entries are flushed.
         Win::File::SyncFolderEntry(folder.Wide("f"), err);
     },
     "f=content g=-", "f=content g=-"},
};

// Gives "f=-" for a missing file and "f=" for an empty one, so a failed creation cannot pass for a
// created empty file.
std::string Holds(const test::TempFolder& folder, const std::string& name) {
    std::filesystem::path path = folder.Path() / name;
    return name + "=" + (std::filesystem::exists(path) ? test::ReadWholeFile(path) : "-");
}

class FileFaults : public ::testing::Test {
protected:
    // Sets up a fresh folder for op, makes one call and tells what it
    // failed with ("" for success) and what the folder holds afterwards.
    static std::u16string CallOnFreshFiles(const Operation& op, std::string& holds) {
        // The folder is new for each call, so nothing an earlier call left can change the outcome,
        // while the count towards the fault goes on from call to call.
        test::TempFolder folder;
        if (op.start)
            test::WriteWholeFile(folder.Path() / "f", *op.start);
        Win::ErrorHolder err;
        op.call(folder, err);
        holds = Holds(folder, "f") + " " + Holds(folder, "g");
        return err.Text();
    }

    // The test framework builds a new fixture for each test, so each test has a reset object of
    // its own.
    Platform::FileFaultsReset _reset;
};

// Calls 1 and 2 show that the fault does not come early, calls 4 and 5 that it does not stay.
// There is no reset between rounds: injecting again starts a new count, so the third call of the
// next round fails, not an earlier one.
TEST_F(FileFaults, EachOperationFailsOnTheNthCallOnlyWithTheCodeAsked) {
    for (const Operation& op : kOperations) {
        for (const Code& code : kCodes) {
            SCOPED_TRACE(std::string(op.name) + " " + Win::ToNarrow(code.text));
            Platform::InjectFileFault(op.kind, 3, code.code);
            for (int call = 1; call <= 5; ++call) {
                std::string holds;
                std::u16string error = CallOnFreshFiles(op, holds);
                bool fails = call == 3;
                EXPECT_EQ(error, fails ? op.message + kSystemTells + code.text : u"") << "call " << call;
                EXPECT_EQ(holds, fails ? op.failed : op.succeeded) << "call " << call;
            }
        }
    }
}

TEST_F(FileFaults, FromThenOnEveryLaterCallFailsUntilTheReset) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        // With 2 as the first failing call, call 1 succeeds and calls 2 to 4 fail, each leaving
        // the files as a single failure would.
        Platform::InjectFileFault(op.kind, 2, EIO, FaultSpan::eFromThenOn);
        std::string holds;
        EXPECT_EQ(CallOnFreshFiles(op, holds), u"");
        for (int call = 2; call <= 4; ++call) {
            EXPECT_EQ(CallOnFreshFiles(op, holds), op.message + kSystemTells + u"Input/output error");
            EXPECT_EQ(holds, op.failed);
        }
        // Needed before the next row as well: a lasting fault on open would fail the later rows
        // that open f.
        Platform::ResetFileFaults();
        EXPECT_EQ(CallOnFreshFiles(op, holds), u"");
        EXPECT_EQ(holds, op.succeeded);
    }
}

TEST_F(FileFaults, OnlyCallsOfTheChosenKindCount) {
    test::TempFolder folder;
    // Set before the file is opened, so that the open, both writes and the set end of file all
    // fall within the fault's wait. If one of them counted, the fault would come before the second
    // flush and the check in between would fail.
    Platform::InjectFileFault(FileOperation::eFlush, 2, ENOSPC);
    Win::ErrorHolder err;
    Win::File file(folder.Wide("f"), Win::FileAccess::eWrite, Win::FileCreation::eCreateNew,
                   Win::FileShare::eNone);
    ASSERT_FALSE(file.ConstructionError());
    file.WriteX("ab", 2, err);
    file.Flush(err);
    file.WriteX("cd", 2, err);
    file.SetEndOfFile(err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    file.Flush(err);
    EXPECT_EQ(std::u16string(err.Text()),
              u"File::Flush: failed to flush file buffers\n\nThe system tells us:\nNo space left on device");
    // The failed flush takes nothing back: both writes had succeeded, and the end of file was set
    // at position 4.
    EXPECT_EQ(test::ReadWholeFile(folder.Path() / "f"), "abcd");
}

TEST_F(FileFaults, AFaultResetOrReplacedBeforeItsCallNeverComes) {
    test::TempFolder folder;
    Win::File file(folder.Wide("f"), Win::FileAccess::eWrite, Win::FileCreation::eCreateNew,
                   Win::FileShare::eNone);
    Win::ErrorHolder err;
    Platform::InjectFileFault(FileOperation::eWrite, 2, ENOSPC);
    Platform::ResetFileFaults();
    file.WriteX("1", 1, err);
    file.WriteX("2", 1, err);
    EXPECT_FALSE(err);

    Platform::InjectFileFault(FileOperation::eWrite, 1, ENOSPC);
    // Replaces the fault on the first write, and the count starts afresh: "3" passes as write 1
    // and "4" fails as write 2 with EIO, not ENOSPC.
    Platform::InjectFileFault(FileOperation::eWrite, 2, EIO);
    file.WriteX("3", 1, err);
    EXPECT_FALSE(err);
    file.WriteX("4", 1, err);
    EXPECT_EQ(std::u16string(err.Text()),
              u"File::Write: failed to write to a file\n\nThe system tells us:\nInput/output error");
    // Empties the holder, so that the next check sees only the outcome of write "5".
    err.Release();
    file.WriteX("5", 1, err);
    EXPECT_FALSE(err);
    // Only "4" is missing, and there is no gap in its place: the failed write did not move the
    // file position.
    EXPECT_EQ(test::ReadWholeFile(folder.Path() / "f"), "1235");
}

// The calls of all threads count against one fault: exactly the chosen
// call fails, whichever thread makes it.
TEST_F(FileFaults, CallsOfEveryThreadCountOnce) {
    constexpr int kThreads = 4;
    constexpr int kWritesEach = 200;
    // Four threads with 200 writes make 800 calls. A single fault at 500 gives 1 failure and 799
    // bytes; one from 701 on fails calls 701 to 800, which is 100, and leaves 700 bytes.
    struct Case {
        FaultSpan span;
        unsigned nth;
        int failures;
    } const cases[] = {
        {FaultSpan::eOnce, 500, 1},
        {FaultSpan::eFromThenOn, 701, 100},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        Platform::InjectFileFault(FileOperation::eWrite, c.nth, ENOSPC, c.span);
        // One slot for each thread, so the threads need no lock; the sums are read after the
        // joins.
        std::vector<int> failures(kThreads, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&folder, &failures, t] {
                // Each thread has a file of its own, so the sizes added up give the number of
                // writes that succeeded.
                Win::File file(folder.Wide(std::to_string(t)), Win::FileAccess::eWrite,
                               Win::FileCreation::eCreateNew, Win::FileShare::eNone);
                for (int i = 0; i < kWritesEach; ++i) {
                    // A new holder for each write, so that one failure is not counted again for
                    // the writes after it.
                    Win::ErrorHolder err;
                    file.WriteX("x", 1, err);
                    failures[t] += err ? 1 : 0;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        // The lasting fault of the second case would otherwise still be set once its threads are
        // done.
        Platform::ResetFileFaults();
        int failed = 0;
        int written = 0;
        for (int t = 0; t < kThreads; ++t) {
            failed += failures[t];
            written += static_cast<int>(test::ReadWholeFile(folder.Path() / std::to_string(t)).size());
        }
        EXPECT_EQ(failed, c.failures) << c.nth;
        EXPECT_EQ(written, kThreads * kWritesEach - c.failures) << c.nth;
    }
}

// A copy opens, writes and flushes through the same calls and then flushes
// its folder's entries; a copy that fails on any of them leaves no target.
TEST_F(FileFaults, ACopyFailsOnItsOpensWritesAndFlushes) {
    struct Case {
        FileOperation kind;
        unsigned nth;  // the source is opened first, then the target
    } const cases[] = {{FileOperation::eOpen, 1},
                       {FileOperation::eOpen, 2},
                       {FileOperation::eWrite, 1},
                       {FileOperation::eFlush, 1},
                       {FileOperation::eFolderSync, 1}};
    for (const Case& c : cases) {
        test::TempFolder folder;
        test::WriteWholeFile(folder.Path() / "from", "bytes");
        Platform::InjectFileFault(c.kind, c.nth, ENOSPC);
        Win::ErrorHolder err;
        Win::File::Copy(folder.Wide("from"), folder.Wide("to"), Win::FileOverwrite::eAllowed, err);
        // The text is the copy's own whichever inner call failed; only the system's part comes
        // from the injected code.
        EXPECT_EQ(std::u16string(err.Text()),
                  u"File::Copy: failed to copy a file\n\nThe system tells us:\nNo space left on device")
            << c.nth;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "to")) << c.nth;
        EXPECT_EQ(test::ReadWholeFile(folder.Path() / "from"), "bytes");
        Platform::ResetFileFaults();
    }
}

// Counting tells how many calls of each kind a piece of work makes, so
// that a test can fail each of them in turn; failed calls count too.
TEST_F(FileFaults, CountingTellsTheCallsOfEachKind) {
    test::TempFolder folder;
    test::WriteWholeFile(folder.Path() / "from", "bytes");
    Platform::StartCountingFileCalls();
    // Set after counting has started: a fault and the count work side by side.
    Platform::InjectFileFault(FileOperation::eMove, 1, EIO);
    Win::ErrorHolder err;
    Win::File::Copy(folder.Wide("from"), folder.Wide("to"), Win::FileOverwrite::eAllowed, err);
    Win::File::Move(folder.Wide("to"), folder.Wide("moved"), err);
    EXPECT_TRUE(err);
    // The five bytes take the copy one write, besides two opens, one flush and one folder flush.
    // The failed move adds its own call and no second folder flush.
    struct Count {
        FileOperation kind;
        unsigned calls;
    } const expected[] = {{FileOperation::eOpen, 2},       {FileOperation::eWrite, 1},
                          {FileOperation::eFlush, 1},      {FileOperation::eSetEndOfFile, 0},
                          {FileOperation::eMove, 1},       {FileOperation::eDelete, 0},
                          {FileOperation::eFolderSync, 1}};
    for (const Count& count : expected)
        EXPECT_EQ(Platform::CountedFileCalls(count.kind), count.calls) << static_cast<int>(count.kind);
    Platform::ResetFileFaults();
    Win::File::Delete(folder.Wide("from"), err);
    EXPECT_EQ(Platform::CountedFileCalls(FileOperation::eDelete), 0u) << "the reset stops the count";
}

}  // namespace
