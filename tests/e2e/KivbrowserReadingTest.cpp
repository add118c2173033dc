// Reading the synchronized site in kivbrowser, offscreen, after the site has
// stopped: the index, the channel's start page with its pictures, and its
// links, all answered by Kivaph from the store.

#include <gtest/gtest.h>

#ifdef KIV_E2E_ENGINE_TESTS

#include <chrono>
#include <memory>
#include <thread>

#include "ChildProgram.h"
#include "EngineWindow.h"
#include "LocalSite.h"
#include "Platform/WindowMessages/PostMessage.h"
#include "Shared/src/Protocol/BrowserAddress.h"
#include "SynchronizedChannel.h"
#include "browser/BrowserWindowClass.h"

namespace {

// The tests share one synchronized channel, since Get() returns the same object throughout the
// process, but each test opens its own window. They only read the store, so the order in which
// they run does not matter.
class KivbrowserReading : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body but still run TearDown, where
        // resetting an empty _browser does nothing.
        ASSERT_EQ(_channel.Problem(), "");
        _browser = std::make_unique<e2e::EngineWindow>();
        ASSERT_TRUE(_browser->Made());
    }
    void TearDown() override { _browser.reset(); }

    std::string StartPage() const { return _channel.KivUrl(e2e::kStartPage.path); }
    std::string BodyText() { return _browser->Text("document.body.innerText"); }

    const e2e::SynchronizedChannel& _channel = e2e::SynchronizedChannel::Get();
    std::unique_ptr<e2e::EngineWindow> _browser;
};

TEST_F(KivbrowserReading, TheIndexListsTheChannelAndItsLinkOpensTheStoredStartPage) {
    ASSERT_TRUE(_browser->Open("kiv:index"));
    EXPECT_EQ(_browser->Text("document.title"), "Larkvale");
    EXPECT_NE(BodyText().find(e2e::kChannelName), std::string::npos) << BodyText();
    // The banner and the strip under the table, in their sizes.
    EXPECT_EQ(_browser->Text("[...document.images].map(i => i.complete ? i.naturalWidth + 'x' + "
                             "i.naturalHeight : 'none').join(' ')"),
              "58x58 150x58 208x14");

    // The expression is used twice: with ".href" appended to read the address, and bare as the
    // element to click. The name stands between single quotes, so an apostrophe in kChannelName
    // would break the script.
    const std::string channelLink =
        std::string("[...document.links].find(a => a.textContent == '") + e2e::kChannelName + "')";
    // The href property gives the resolved address, so it can be compared with a full kiv: URL
    // however the index writes the link.
    EXPECT_EQ(_browser->Text(channelLink + ".href"), StartPage());
    ASSERT_TRUE(_browser->Click(channelLink));
    EXPECT_EQ(_browser->Shown(), StartPage());
    EXPECT_EQ(_browser->Text("document.title"), e2e::kStartPage.title);
}

TEST_F(KivbrowserReading, TheStartPageShowsItsTextAndItsPicturesFromTheStore) {
    ASSERT_TRUE(_browser->Open(StartPage()));
    EXPECT_EQ(_browser->Shown(), StartPage());
    EXPECT_EQ(_browser->Text("document.title"), e2e::kStartPage.title);
    EXPECT_NE(BodyText().find(e2e::kStartPage.text), std::string::npos) << BodyText();
    for (const e2e::StartPagePicture& picture : e2e::kStartPagePictures) {
        std::string image = std::string("document.getElementById('") + picture.id + "')";
        EXPECT_EQ(_browser->Text(image + ".src"), _channel.KivUrl(picture.path)) << picture.id;
        // A browser also reports complete for a picture that failed to load, so it is the sizes
        // below that prove decoding, such as 3 by 2 for "boat".
        EXPECT_TRUE(_browser->Evaluate(image + ".complete").toBool()) << picture.id;
        EXPECT_EQ(_browser->Evaluate(image + ".naturalWidth").toInt(), picture.width) << picture.id;
        EXPECT_EQ(_browser->Evaluate(image + ".naturalHeight").toInt(), picture.height) << picture.id;
    }
}

TEST_F(KivbrowserReading, EveryLinkOfTheStartPageLeadsToItsTargetInTheStore) {
    for (const e2e::StartPageLink& link : e2e::kStartPageLinks) {
        SCOPED_TRACE(link.what);
        // Each click leaves the start page, so it is opened afresh before the next link is looked
        // up.
        ASSERT_TRUE(_browser->Open(StartPage()));
        std::string anchor = std::string("document.getElementById('") + link.id + "')";
        std::string href = _browser->Text(anchor + ".href");
        // Only the prefix is compared, because href may differ from where the click ends: "moved"
        // points to /news/moved.html, but /news/arrived.html is shown.
        EXPECT_TRUE(href.starts_with("kiv:/" + _channel.Id() + "/")) << href;
        ASSERT_TRUE(_browser->Click(anchor));
        EXPECT_EQ(_browser->Shown(), _channel.KivUrl(link.target.path));
        EXPECT_EQ(_browser->Text("document.title"), link.target.title);
        EXPECT_NE(BodyText().find(link.target.text), std::string::npos) << BodyText();
    }
}

// The program itself, with Kivaph registered from its own folder: started on
// a stored redirection, it ends on the redirection's target.
TEST(KivbrowserProgram, OpensAStoredRedirectionAtItsTarget) {
    const e2e::SynchronizedChannel& channel = e2e::SynchronizedChannel::Get();
    // This test has no fixture, so it checks the channel itself before starting a program on it.
    ASSERT_EQ(channel.Problem(), "");
    test::PrepareEngineEnvironment();
    // In a process group of its own, so that the engine's helpers end with it.
    test::ChildProgram browser("kivbrowser", {channel.KivUrl("/news/moved.html")},
                               test::ChildPipes{.output = true, .errors = true},
                               test::ChildStart{.ownGroup = true});
    ASSERT_TRUE(browser.Started());

    const std::string target = channel.KivUrl("/news/arrived.html");
    std::u16string shown;
    auto deadline = std::chrono::steady_clock::now() + test::kChildBound;
    // The address is polled because the program needs time to start and follow the redirection.
    // After the bound the loop gives up, and the check below reports the last address read.
    while (!(ReadBrowserAddress(shown) && Win::ToNarrow(shown) == target) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Not fatal, so that a wrong address still lets the close message go out and the program be
    // waited for.
    EXPECT_EQ(Win::ToNarrow(shown), target);

    Win::ErrorHolder err;
    Platform::PostMessageToClass(kBrowserWindowClass, {kCloseMessage, 0, 0}, err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(browser.Wait(), 0) << browser.Errors();
}

}  // namespace

#else

// This plain TEST can bear the fixture's name only because the two branches are never compiled
// together; gtest rejects a suite that mixes TEST and TEST_F.
TEST(KivbrowserReading, NeedsTheQtPrograms) {
    GTEST_SKIP() << "kivbrowser is not built here (KIV_QT is OFF)";
}

#endif
