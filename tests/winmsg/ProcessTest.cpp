/*
 * Starts real child programs to check how arguments, descriptors, failures and exit codes pass
 * through StartProgram and ChildProcess, then checks the lookup of module paths and program names.
 * The echo tests go through RunEcho, which tells the child by an environment variable where to
 * write and reads that file after the child has ended. The path tests compare with the running
 * test program itself, so they depend on where the build puts it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Process/ChildProcess.h"
#include "Platform/Process/ModulePath.h"
#include "Platform/Process/ProgramNames.h"
#include "RuntimeFolderFixture.h"
#include "TestSupport.h"

namespace {

// Bounds the wait for a child, so that one that hangs fails its test instead of blocking the run.
constexpr int kChildBound = 20000;

std::u16string Echo() {
    return Win::ToWide(test::ProgramPath("winmsg_Echo"));
}

// Runs the echo child with arguments and gives what it wrote.
std::string RunEcho(const std::vector<std::u16string>& arguments, int& exitCode) {
    test::TempFolder folder;
    std::string output = folder.Narrow("output");
    // The child takes its environment at the start, so the variable is set before StartProgram and
    // can be unset right after it, which keeps it from programs started later. The folder has to
    // last until the output is read.
    setenv("LARKVALE_TEST_OUTPUT", output.c_str(), 1);
    Win::ErrorHolder err;
    Platform::ChildProcess child = Platform::StartProgram(Echo(), arguments, err);
    unsetenv("LARKVALE_TEST_OUTPUT");
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_TRUE(child.WaitForExit(kChildBound, exitCode));
    return test::ReadWholeFile(output);
}

TEST(StartProgram, PassesEveryArgumentUnchanged) {
    const std::vector<std::u16string> arguments = {u"kiv:index",      u"with two  spaces",
                                                   u"\"quoted\"",     u"AutoSync \"Morning run\"",
                                                   u"it's",           u"",
                                                   u"$HOME",          u"*",
                                                   u"a\\b",           u"; echo no",
                                                   u"\u010Cesk\u00E9"};
    int exitCode = -1;
    std::string written = RunEcho(arguments, exitCode);
    // The echo child exits with the number of its arguments, here 11. The -1 set before can equal
    // no such number.
    EXPECT_EQ(exitCode, static_cast<int>(arguments.size()));
    // The first line is the answer about the probed descriptor, "none" as no probe is set. A zero
    // byte ends each argument, so the empty one still shows and spaces cannot be taken for
    // separators.
    std::string expected = "none\n";
    for (const std::u16string& argument : arguments)
        expected += Win::ToNarrow(argument) + '\0';
    EXPECT_EQ(written, expected);
}

TEST(StartProgram, NoArgumentsGiveAProgramWithOnlyItsName) {
    int exitCode = -1;
    EXPECT_EQ(RunEcho({}, exitCode), "none\n");
    EXPECT_EQ(exitCode, 0);
}

TEST(StartProgram, TheProgramInheritsNoDescriptorOfOurs) {
    test::TempFolder folder;
    int held = open(folder.Narrow("held").c_str(), O_CREAT | O_RDWR, 0600);  // no close-on-exec
    // 0 to 2 are the standard streams, which a child may well have open, so a number below 3 would
    // prove nothing.
    ASSERT_GE(held, 3);
    // The child looks at this number in its own process and reports the state as its first line;
    // the descriptor stays open here until the child has finished.
    setenv("LARKVALE_TEST_PROBE_FD", std::to_string(held).c_str(), 1);
    int exitCode = -1;
    std::string written = RunEcho({}, exitCode);
    unsetenv("LARKVALE_TEST_PROBE_FD");
    close(held);
    EXPECT_EQ(written, "closed\n");
}

TEST(StartProgram, AMissingProgramFailsWithTheSystemsText) {
    test::TempFolder folder;
    Win::ErrorHolder err;
    Platform::ChildProcess child = Platform::StartProgram(folder.Wide("kiv"), {u"Sync"}, err);
    ASSERT_TRUE(err);
    EXPECT_EQ(Win::ToNarrow(err.Text()),
              "Process::Start: failed to start a program\n\nThe system tells us:\nNo such file or directory");
    // A start that failed leaves no process behind, which the object shows with the id 0.
    EXPECT_EQ(child.Id(), 0);
}

using ChildProcess = RuntimeFolderTest;

TEST_F(ChildProcess, WaitingIsBoundedAndTerminateEndsTheProgram) {
    Win::ErrorHolder err;
    Platform::ChildProcess child =
        Platform::StartProgram(Win::ToWide(test::ProgramPath("winmsg_Holder")), {u"WaitingClass"}, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    int exitCode = -1;
    // The holder runs until it is ended, so this short wait has to run out and say false, leaving
    // the child as it was for Terminate.
    EXPECT_FALSE(child.WaitForExit(50, exitCode));
    child.Terminate();
    ASSERT_TRUE(child.WaitForExit(kChildBound, exitCode));
    // A program ended by a signal reports 128 plus its number, as shells do; 9 is SIGKILL. After
    // the successful wait the id is 0 again.
    EXPECT_EQ(exitCode, 128 + 9);
    EXPECT_EQ(child.Id(), 0);
}

TEST(ModulePath, TheExecutableIsInTheBuildsBinFolder) {
    // Made canonical because the configured path may contain links or dots, which would make the
    // comparison of paths fail.
    std::filesystem::path bin = std::filesystem::canonical(KIV_BIN_DIR);
    EXPECT_EQ(std::filesystem::path(Win::ToNarrow(Platform::ExecutableFolder())), bin);
    EXPECT_EQ(std::filesystem::path(Win::ToNarrow(Platform::ExecutablePath())), bin / "test_winmsg");
}

// Gives an address that lies in the code of the test program itself.
int FunctionOfTheProgram() {
    return 42;
}

TEST(ModulePath, TheModuleOfAnAddressIsTheFileThatHoldsIt) {
    EXPECT_EQ(Platform::ModulePath(reinterpret_cast<const void*>(&FunctionOfTheProgram)),
              Platform::ExecutablePath());
    EXPECT_EQ(Platform::ModuleFolder(reinterpret_cast<const void*>(&FunctionOfTheProgram)),
              Platform::ExecutableFolder());

    // fopen comes from the C library, a shared object loaded next to the program. The test looks
    // for ".so" anywhere in the name, since a version may follow it.
    std::filesystem::path library(
        Win::ToNarrow(Platform::ModulePath(reinterpret_cast<const void*>(&std::fopen))));
    EXPECT_TRUE(library.is_absolute()) << library;
    EXPECT_TRUE(std::filesystem::is_regular_file(library)) << library;
    EXPECT_NE(library.filename().string().find(".so"), std::string::npos) << library;

    // An address on the stack belongs to no loaded file, and the answer is then an empty path.
    int onTheStack = 0;
    EXPECT_EQ(Platform::ModulePath(&onTheStack), u"");
}

TEST(ModulePath, FolderOfCutsAtTheLastSlash) {
    struct Case {
        std::u16string path, folder;
    };
    // The root keeps its slash, a name without a slash has no folder, and a slash at the end is
    // itself the last one, so "a/b/" gives "a/b".
    const Case cases[] = {
        {u"/opt/lv/bin/kiv", u"/opt/lv/bin"}, {u"/kiv", u"/"}, {u"kiv", u""}, {u"", u""}, {u"a/b/", u"a/b"}};
    for (const Case& c : cases)
        EXPECT_EQ(Platform::FolderOf(c.path), c.folder) << Win::ToNarrow(c.path);
}

TEST(ProgramNames, EachProgramOfTheSystemHasItsStandIn) {
    struct Case {
        std::u16string_view fileName, program;
    };
    // The whole name is matched without regard to case: KIV.EXE is replaced, but Kiv.exe.old
    // merely begins like a known name and passes unchanged.
    const Case cases[] = {{u"Kiv.exe", u"kiv"},
                          {u"KIV.EXE", u"kiv"},
                          {u"iexplore.exe", u"kivbrowser"},
                          {u"peghelp.exe", u"kivbrowser"},
                          {u"kivctl", u"kivctl"},
                          {u"Kiv.exe.old", u"Kiv.exe.old"}};
    for (const Case& c : cases)
        EXPECT_EQ(Platform::ProgramName(c.fileName), c.program) << Win::ToNarrow(c.fileName);
}

TEST(ProgramNames, LocateKeepsTheFolderOrTakesTheRunningProgramsOwn) {
    EXPECT_EQ(Platform::LocateProgram(u"/opt/lv/bin/Kiv.exe"), u"/opt/lv/bin/kiv");
    // The folder here is called Kiv.exe too, which shows that the last part alone is translated.
    EXPECT_EQ(Platform::LocateProgram(u"/opt/Kiv.exe/iexplore.exe"), u"/opt/Kiv.exe/kivbrowser");
    EXPECT_EQ(Platform::LocateProgram(u"iexplore.exe"), Platform::ExecutableFolder() + u"/kivbrowser");
}

}  // namespace
