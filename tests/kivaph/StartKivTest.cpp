/*
 * Checks that an index url with an ActivateKiv parameter starts the program kiv beside the library
 * and posts to it, and that the index page is served whether or not there is a program to start.
 * Each test loads the fixture's copy of the library from its temporary folder, so the test decides
 * whether kiv lies next to it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ExpectedPages.h"
#include "HandlerLibrary.h"
#include "Platform/WindowMessages/PostMessage.h"
#include "ProtocolDriver.h"

namespace kivaph_test {
namespace {

// A copy of the library in a folder of its own, so that "Kiv.exe from the
// library's folder" is a program of the test's choice.
class StartKiv : public ::testing::Test {
protected:
    void SetUp() override {
        HandlerSetting::Get().EmptyStore();
        std::filesystem::copy_file(test::ProgramPath("libkivaph.so"), _folder.Path() / "libkivaph.so");
        // A window of this class left from elsewhere could take the post in place of the program
        // under test.
        ASSERT_FALSE(Platform::FindWindowByClass(u"KivClass"));
    }

    test::TempFolder _folder;
};

TEST_F(StartKiv, AnActivationStartsKivFromTheLibrarysFolderAndPostsToIt) {
    std::filesystem::copy_file(test::ProgramPath("kivaph_FakeKiv"), _folder.Path() / "kiv");
    HandlerLibrary copy(_folder.Narrow("libkivaph.so"));
    ASSERT_TRUE(copy.Loaded());
    Fetched fetched = Fetch(copy.getClassObject, u"kiv:index?ActivateKiv.x=125&ActivateKiv.y=25");
    EXPECT_EQ(fetched.bytes, kNoChannelsPage);

    std::filesystem::path posted = _folder.Path() / "posted";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The program works in its own time after Fetch has returned. The loop ends at the first
    // content, or gives up after 30 seconds and lets the comparison fail.
    while (test::ReadWholeFile(posted).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(test::ReadWholeFile(posted), "1047");
}

TEST_F(StartKiv, WithoutKivToStartTheIndexIsServedAsUsual) {
    // Nothing called kiv was copied here, and the failed start must not reach the host.
    HandlerLibrary copy(_folder.Narrow("libkivaph.so"));
    ASSERT_TRUE(copy.Loaded());
    Fetched fetched = Fetch(copy.getClassObject, u"kiv:index?ActivateKiv.x=30");
    EXPECT_EQ(fetched.start, S_OK);
    EXPECT_EQ(fetched.bytes, kNoChannelsPage);
}

}  // namespace
}  // namespace kivaph_test
