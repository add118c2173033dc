// The kivbrowser program as other programs see it: its window class, the
// address it shows, its cache folder and its registration of Kivaph.
#ifdef KIV_BROWSER_ENGINE_TESTS

#include <gtest/gtest.h>

#include <filesystem>

#include "BrowserEnvironment.h"
#include "EngineSupport.h"
#include "Platform/Process/ChildProcess.h"
#include "Platform/WindowMessages/PostMessage.h"
#include "Shared/src/BrowserAddress.h"
#include "Shared/src/ProtocolRegistration.h"
#include "TestProtocolLibrary.h"
#include "WinLib2/Registry.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserWindowClass.h"

namespace {

// A started kivbrowser that is ended when the test leaves it running.
class RunningBrowser {
public:
    explicit RunningBrowser(const std::vector<std::u16string>& arguments) {
        ErrorHolder err;
        _process = Platform::StartProgram(ToWide(test::ProgramPath("kivbrowser")), arguments, err);
        EXPECT_FALSE(err) << ToNarrow(err.Text());
    }
    ~RunningBrowser() {
        int exitCode = 0;
        if (_process.Id() != 0 && !_process.WaitForExit(0, exitCode)) {
            _process.Terminate();
            _process.WaitForExit(test::kEngineWatchdogMilliseconds, exitCode);
        }
    }
    // Yes when the program ended in time with exit code 0.
    bool EndsWell() {
        int exitCode = -1;
        return _process.WaitForExit(test::kEngineWatchdogMilliseconds, exitCode) && exitCode == 0;
    }

private:
    Platform::ChildProcess _process;
};

bool ShowsAddress(const char* address) {
    return test::WaitUntil([&] {
        std::u16string shown;
        return ReadBrowserAddress(shown) && ToNarrow(shown) == address;
    });
}

void CloseBrowser() {
    ErrorHolder err;
    Platform::PostMessageToClass(kBrowserWindowClass, {kCloseMessage, 0, 0}, err);
    EXPECT_FALSE(err) << ToNarrow(err.Text());
}

class KivBrowserProgram : public ::testing::Test {
protected:
    void SetUp() override { test::PrepareEngineEnvironment(); }

    test::BrowserEnvironment _world;
};

TEST_F(KivBrowserProgram, IsFoundByItsWindowClassAndTellsItsAddressOnlyWhileItRuns) {
    ErrorHolder err;
    RegisterProtocolHandler(kKivScheme, test::TestProtocolRegistration(), err);
    ASSERT_FALSE(err);
    RunningBrowser browser({u"kiv:/0000002A/site.test/a"});
    ASSERT_TRUE(ShowsAddress("kiv:/0000002A/site.test/page.html"));

    SimpleKey cache;
    std::u16string cachePath;
    ASSERT_TRUE(cache.Open(Registry::kLocalMachine, kCacheContentKey));
    ASSERT_TRUE(cache.QueryText(u"CachePath", cachePath));
    EXPECT_EQ(ToNarrow(cachePath), _world.DataFolder() + "/Cache");
    EXPECT_TRUE(std::filesystem::is_directory(ToNarrow(cachePath)));

    CloseBrowser();
    EXPECT_TRUE(browser.EndsWell());
    EXPECT_FALSE(Platform::FindWindowByClass(kBrowserWindowClass));
    std::u16string address;
    EXPECT_FALSE(ReadBrowserAddress(address));
}

TEST_F(KivBrowserProgram, ASecondStartHandsItsAddressToTheRunningBrowser) {
    ErrorHolder err;
    RegisterProtocolHandler(kKivScheme, test::TestProtocolRegistration(), err);
    ASSERT_FALSE(err);
    RunningBrowser first({u"kiv:/0000002A/site.test/page.html"});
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
    EXPECT_EQ(ToNarrow(registration.libraryPath), test::ProgramPath("libkivaph.so"));
    CloseBrowser();
    EXPECT_TRUE(browser.EndsWell());
}

}  // namespace

#endif
