// The kivbrowser program as other programs see it: its window class, the
// address it shows, its cache folder and its registration of Kivaph.
#ifdef KIV_BROWSER_ENGINE_TESTS

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BrowserEnvironment.h"
#include "ChildProgram.h"
#include "EngineSupport.h"
#include "Platform/WindowMessages/PostMessage.h"
#include "Shared/src/Protocol/BrowserAddress.h"
#include "Shared/src/Protocol/ProtocolRegistration.h"
#include "TestProtocolLibrary.h"
#include "WinLib2/Registry.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserWindowClass.h"

namespace {

// A started kivbrowser, in a process group of its own so that the engine's
// helpers end with it; asked to end when the test leaves it running.
class RunningBrowser {
public:
    explicit RunningBrowser(std::vector<std::string> args)
        : _process("kivbrowser", std::move(args), test::ChildPipes{}, test::ChildStart{.ownGroup = true}) {}
    ~RunningBrowser() {
        _process.Signal(SIGTERM);
        _process.Finish(kBound);
    }
    // Yes when the program ended in time with exit code 0.
    bool EndsWell() { return _process.Finish(kBound) == 0; }

private:
    static constexpr std::chrono::milliseconds kBound{test::kEngineWatchdogMilliseconds};
    test::ChildProgram _process;
};

bool ShowsAddress(const char* address) {
    return test::WaitUntil([&] {
        std::u16string shown;
        return ReadBrowserAddress(shown) && Win::ToNarrow(shown) == address;
    });
}

void CloseBrowser() {
    Win::ErrorHolder err;
    Platform::PostMessageToClass(kBrowserWindowClass, {kCloseMessage, 0, 0}, err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
}

class KivBrowserProgram : public ::testing::Test {
protected:
    void SetUp() override { test::PrepareEngineEnvironment(); }

    test::BrowserEnvironment _world;
};

TEST_F(KivBrowserProgram, IsFoundByItsWindowClassAndTellsItsAddressOnlyWhileItRuns) {
    Win::ErrorHolder err;
    RegisterProtocolHandler(kKivScheme, test::TestProtocolRegistration(), err);
    ASSERT_FALSE(err);
    RunningBrowser browser({"kiv:/0000002A/site.test/a"});
    ASSERT_TRUE(ShowsAddress("kiv:/0000002A/site.test/page.html"));

    Win::SimpleKey cache;
    std::u16string cachePath;
    ASSERT_TRUE(cache.Open(Win::Registry::kLocalMachine, kCacheContentKey));
    ASSERT_TRUE(cache.QueryText(u"CachePath", cachePath));
    EXPECT_EQ(Win::ToNarrow(cachePath), _world.DataFolder() + "/Cache");
    EXPECT_TRUE(std::filesystem::is_directory(Win::ToNarrow(cachePath)));

    CloseBrowser();
    EXPECT_TRUE(browser.EndsWell());
    EXPECT_FALSE(Platform::FindWindowByClass(kBrowserWindowClass));
    std::u16string address;
    EXPECT_FALSE(ReadBrowserAddress(address));
}

TEST_F(KivBrowserProgram, ASecondStartHandsItsAddressToTheRunningBrowser) {
    Win::ErrorHolder err;
    RegisterProtocolHandler(kKivScheme, test::TestProtocolRegistration(), err);
    ASSERT_FALSE(err);
    RunningBrowser first({"kiv:/0000002A/site.test/page.html"});
    ASSERT_TRUE(ShowsAddress("kiv:/0000002A/site.test/page.html"));

    RunningBrowser second({});
    EXPECT_TRUE(second.EndsWell());
    EXPECT_TRUE(ShowsAddress("kiv:index"));
    CloseBrowser();
    EXPECT_TRUE(first.EndsWell());
}

TEST_F(KivBrowserProgram, RegistersKivaphFromItsOwnFolderWhenNothingIsRegistered) {
    RunningBrowser browser({});
    ASSERT_TRUE(ShowsAddress("kiv:index"));
    ProtocolRegistration registration;
    ASSERT_TRUE(FindProtocolRegistration(kKivScheme, registration));
    EXPECT_TRUE(registration.classId == kKivaphClassId);
    EXPECT_EQ(Win::ToNarrow(registration.libraryPath), test::ProgramPath("libkivaph.so"));
    CloseBrowser();
    EXPECT_TRUE(browser.EndsWell());
}

// Started as root with the engine's sandbox on, the engine would end the
// program among its log lines: kivbrowser says in one sentence how to run
// it instead, and starts when told --no-sandbox.
TEST_F(KivBrowserProgram, AsRootWithTheSandboxOnItSaysHowToRunIt) {
    if (geteuid() != 0)
        GTEST_SKIP() << "the engine's sandbox starts for users other than root";
    struct SandboxFlagsBack {
        ~SandboxFlagsBack() { test::PrepareEngineEnvironment(); }
    } back;
    unsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    unsetenv("QTWEBENGINE_DISABLE_SANDBOX");

    auto refused = test::RunProgram("kivbrowser", {"kiv:index"}, test::ChildStart{.ownGroup = true});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.errors,
              "kivbrowser: the browser engine's sandbox cannot start for root; run kivbrowser as another user, "
              "or turn the sandbox off with kivbrowser --no-sandbox or QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox.\n");
    EXPECT_FALSE(Platform::FindWindowByClass(kBrowserWindowClass));

    RunningBrowser browser({"--no-sandbox", "kiv:index"});
    ASSERT_TRUE(ShowsAddress("kiv:index"));
    CloseBrowser();
    EXPECT_TRUE(browser.EndsWell());
}

}  // namespace

#endif
