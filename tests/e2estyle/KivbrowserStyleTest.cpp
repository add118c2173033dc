// The styled site read back in kivbrowser's window, offscreen, with the site
// stopped: the style as the engine computes it, and the pictures that the
// style sheet and the srcset name, loaded from the store.

#include <gtest/gtest.h>

#ifdef KIV_E2E_ENGINE_TESTS

#include <memory>

#include "EngineWindow.h"
#include "StyledChannel.h"
#include "StyledSite.h"

namespace {

using e2estyle::StyledChannel;

class KivbrowserStyle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(_channel.Problem(), "");
        _browser = std::make_unique<e2e::EngineWindow>();
        ASSERT_TRUE(_browser->Made());
        ASSERT_TRUE(_browser->Open(_channel.KivUrl(e2estyle::kStartPath)));
    }
    void TearDown() override { _browser.reset(); }

    // The natural width of the picture at url as the engine loads it now,
    // or -1 when it does not load.
    int LoadedWidth(const std::string& url) {
        _browser->Evaluate(
            "window.loaded = null; { const i = new Image(); i.onload = () => window.loaded = "
            "i.naturalWidth; i.onerror = () => window.loaded = -1; i.src = '" +
            url + "'; }");
        for (int i = 0; i < 200; ++i) {
            QVariant loaded = _browser->Evaluate("window.loaded");
            if (!loaded.isNull())
                return loaded.toInt();
            QTest::qWait(25);
        }
        ADD_FAILURE() << url << " did not load or fail in time";
        return -1;
    }

    const StyledChannel& _channel = StyledChannel::Get();
    std::unique_ptr<e2e::EngineWindow> _browser;
};

TEST_F(KivbrowserStyle, TheLinkedAndTheImportedSheetsApply) {
    EXPECT_EQ(_browser->Text("document.title"), e2estyle::kStartTitle);
    EXPECT_EQ(_browser->Text("getComputedStyle(document.body).backgroundColor"), e2estyle::kPageColour);
    EXPECT_EQ(_browser->Text("getComputedStyle(document.getElementById('box')).width"), "40px");
    EXPECT_EQ(_browser->Text("document.styleSheets.length"), "1");
    EXPECT_EQ(_browser->Text("document.styleSheets[0].cssRules[0].styleSheet.cssRules.length"), "1");
}

TEST_F(KivbrowserStyle, TheBackgroundPictureAndTheSrcsetCandidateComeFromTheStore) {
    const std::string back = _channel.KivUrl("/style/pics/back.png");
    EXPECT_EQ(_browser->Text("getComputedStyle(document.getElementById('box')).backgroundImage"),
              "url(\"" + back + "\")");
    EXPECT_EQ(LoadedWidth(back), 40);

    const std::string picture = "document.getElementById('pic')";
    EXPECT_EQ(_browser->Text(picture + ".currentSrc"), _channel.KivUrl("/style/pics/one.png"));
    EXPECT_TRUE(_browser->Evaluate(picture + ".complete").toBool());
    EXPECT_EQ(_browser->Evaluate(picture + ".naturalWidth").toInt(), 30);
    EXPECT_EQ(LoadedWidth(_channel.KivUrl("/style/pics/two.png")), 60);
}

TEST_F(KivbrowserStyle, LinksLeadIntoTheStoreAndTextStaysText) {
    EXPECT_EQ(_browser->Text("document.getElementById('blanks').href"), _channel.KivUrl("/style/other.html"));
    ASSERT_TRUE(_browser->Click("document.getElementById('utf8')"));
    EXPECT_EQ(_browser->Text("document.title"), "Caf\xC3\xA9");
    ASSERT_TRUE(_browser->Open(_channel.KivUrl(e2estyle::kStartPath)));
    ASSERT_TRUE(_browser->Click("document.getElementById('escaped')"));
    EXPECT_EQ(_browser->Text("document.title"), "Caf\xC3\xA9s");
    // The markup of a text file is shown, never run.
    ASSERT_TRUE(_browser->Open(_channel.KivUrl("/style/notes.txt")));
    EXPECT_NE(_browser->Text("document.title"), "run");
    EXPECT_NE(_browser->Text("document.body.innerText").find("<script>"), std::string::npos);
}

}  // namespace

#else

TEST(KivbrowserStyle, NeedsTheQtPrograms) {
    GTEST_SKIP() << "kivbrowser is not built here (KIV_QT is OFF)";
}

#endif
