// The browser window on the engine, offscreen, reading kiv: addresses from
// the test protocol library.
#ifdef KIV_BROWSER_ENGINE_TESTS

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>

#include <httplib.h>

#include "BrowserEnvironment.h"
#include "EngineSupport.h"
#include "Shared/src/Protocol/ProtocolClient.h"
#include "TestProtocolLibrary.h"
#include "WinLib2/Registry.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserProfile.h"
#include "browser/BrowserWindow.h"
#include "browser/KivSchemeHandler.h"

namespace {

// Gives each test its own environment, the test protocol library behind a ProtocolClient, and a
// window on a new profile. Tests navigate with Load or WaitForLoad and question the page with
// Evaluate; these run the event loop until the engine answers, so the tests themselves read as
// plain sequences.
class BrowserEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application registers the kiv: scheme as it is made, which has to happen before any
        // profile or window exists.
        test::EngineApplication();
        Win::ErrorHolder err;
        _library.Load(test::TestProtocolRegistration(), err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
        _client = std::make_unique<ProtocolClient>(*_library.Factory());
        MakeWindow(_client.get(), QString());
        // Whatever setting up has logged is dropped, so Asked finds only requests the test itself
        // caused.
        _log.Clear();
    }
    // The window's page uses the profile, so the window goes first. Ending it here also keeps its
    // AddressChanged connection from outliving _addresses, which is declared after _window and so
    // would be destroyed before it.
    void TearDown() override {
        _window.reset();
        _profile.reset();
    }

    // Also serves to replace the window in the middle of a test. The old window goes before its
    // profile, and the profile before the handler it was given, which ends only when the new one
    // is assigned. A null client leaves the handler nothing but loadError to show.
    void MakeWindow(const ProtocolClient* client, const QString& loadError) {
        _window.reset();
        _profile.reset();
        _handler = std::make_unique<KivSchemeHandler>(client, loadError);
        _profile.reset(
            MakeBrowserProfile(QString::fromStdString(_world.DataFolder()), _handler.get(), nullptr));
        _window = std::make_unique<BrowserWindow>(_profile.get());
        QObject::connect(_window.get(), &BrowserWindow::AddressChanged,
                         [this](const QString& address) { _addresses.push_back(address.toStdString()); });
        _window->show();
    }

    // Runs navigate and waits for the load it starts; yes when it finished
    // without an error.
    template <class Navigate>
    bool WaitForLoad(Navigate navigate) {
        bool loaded = false;
        QMetaObject::Connection finished;
        // The connection is made before navigate runs, so even a load that ends at once is
        // noticed.
        bool done = test::RunUntilDone([&](auto quit) {
            finished = QObject::connect(_window->View(), &QWebEngineView::loadFinished, [&, quit](bool ok) {
                loaded = ok;
                quit();
            });
            navigate();
        });
        // The slot refers to locals of this call; left connected, a later load would write to
        // variables that no longer exist.
        QObject::disconnect(finished);
        EXPECT_TRUE(done) << "the load did not finish in time";
        return loaded;
    }
    bool Load(const char* address) {
        return WaitForLoad([&] { _window->Open(QUrl(QString::fromLatin1(address))); });
    }

    // The engine answers a script through a callback, so this waits on the event loop for it.
    // Without an answer the result stays an invalid QVariant, which reads as 0 or an empty string.
    QVariant Evaluate(const char* script) {
        QVariant result;
        bool done = test::RunUntilDone([&](auto quit) {
            _window->View()->page()->runJavaScript(QString::fromLatin1(script),
                                                   [&, quit](const QVariant& value) {
                                                       result = value;
                                                       quit();
                                                   });
        });
        EXPECT_TRUE(done) << "the script did not answer in time: " << script;
        return result;
    }
    std::string Text(const char* script) { return Evaluate(script).toString().toStdString(); }

    std::string Shown() const { return _window->View()->url().toString().toStdString(); }

    // Compares whole log lines, so kiv:pic.gif matches only "Start kiv:pic.gif verb 0", not a
    // longer address or another verb.
    bool Asked(const std::string& address) const {
        std::vector<std::string> lines = _log.Lines();
        return std::find(lines.begin(), lines.end(), "Start " + address + " verb 0") != lines.end();
    }

    // Declared first so that the registry and folders are redirected before the other members are
    // built, and restored after they are gone.
    test::BrowserEnvironment _world;
    test::TestProtocolLog _log;
    ProtocolLibrary _library;
    std::unique_ptr<ProtocolClient> _client;
    std::unique_ptr<KivSchemeHandler> _handler;
    std::unique_ptr<QWebEngineProfile> _profile;
    std::unique_ptr<BrowserWindow> _window;
    std::vector<std::string> _addresses;
};

TEST_F(BrowserEngineTest, ShowsAKivPageWithItsPictureFetchedThroughKiv) {
    EXPECT_EQ(_window->size(), QSize(BrowserWindow::kClassicWidth, BrowserWindow::kClassicHeight));
    ASSERT_TRUE(Load("kiv:index"));
    EXPECT_EQ(Text("document.title"), kIndexTitle);
    EXPECT_NE(Text("document.body.innerText").find("All channels"), std::string::npos);
    // The script gives the width only for a completed picture and otherwise false, which toInt
    // turns into 0; 3 therefore means the picture was really decoded.
    EXPECT_EQ(Evaluate("document.images[0].complete && document.images[0].naturalWidth").toInt(), 3);
    EXPECT_EQ(Evaluate("document.images[0].naturalHeight").toInt(), 2);
    EXPECT_TRUE(Asked("kiv:pic.gif"));
    EXPECT_EQ(_window->AddressBar()->text().toStdString(), "kiv:index");
    ASSERT_FALSE(_addresses.empty());
    EXPECT_EQ(_addresses.back(), "kiv:index");
}

TEST_F(BrowserEngineTest, AChannelLinkOnTheIndexLeadsIntoTheStoreAndBack) {
    ASSERT_TRUE(Load("kiv:index"));
    EXPECT_EQ(Text("document.links[0].href"), "kiv:/0000002A/site.test/page.html");
    // The point lies 3 pixels inside the link's top left corner, so that the click lands on the
    // link and not on its edge.
    int x = Evaluate("Math.round(document.links[0].getBoundingClientRect().left + 3)").toInt();
    int y = Evaluate("Math.round(document.links[0].getBoundingClientRect().top + 3)").toInt();
    // The view passes its input to a child widget, its focus proxy; a click sent to the view
    // itself would not reach the page.
    ASSERT_TRUE(WaitForLoad(
        [&] { QTest::mouseClick(_window->View()->focusProxy(), Qt::LeftButton, {}, QPoint(x, y)); }));
    EXPECT_EQ(Shown(), "kiv:/0000002A/site.test/page.html");
    EXPECT_EQ(Text("document.title"), kPageTitle);
    ASSERT_TRUE(WaitForLoad([&] { _window->View()->pageAction(QWebEnginePage::Back)->trigger(); }));
    EXPECT_EQ(Shown(), "kiv:index");
}

TEST_F(BrowserEngineTest, ARedirectionTakesTheWindowToItsTarget) {
    ASSERT_TRUE(Load("kiv:/0000002A/site.test/a"));
    EXPECT_EQ(Shown(), "kiv:/0000002A/site.test/page.html");
    EXPECT_EQ(_window->AddressBar()->text().toStdString(), "kiv:/0000002A/site.test/page.html");
    EXPECT_EQ(_addresses.back(), "kiv:/0000002A/site.test/page.html");
    EXPECT_EQ(Text("document.title"), kPageTitle);
    // The page's relative picture resolves against the page's kiv: address.
    EXPECT_EQ(Evaluate("document.images[0].complete && document.images[0].naturalWidth").toInt(), 3);
    EXPECT_TRUE(Asked("kiv:/0000002A/site.test/pic.gif"));
}

TEST_F(BrowserEngineTest, AHandlerThatRedirectsToWhereItBeganIsShownWhatItServed) {
    ASSERT_TRUE(Load("kiv:/loop"));
    // Following a redirection back to the same address would never end, so the load has to finish
    // with the address unchanged and the served body shown.
    EXPECT_EQ(Shown(), "kiv:/loop");
    EXPECT_EQ(Text("document.title"), "Not here");
}

TEST_F(BrowserEngineTest, APageWithoutAMimeTypeIsShownAsAPage) {
    ASSERT_TRUE(Load("kiv:foo"));
    // A title exists only if the content was parsed as HTML, not shown as plain text.
    EXPECT_EQ(Text("document.title"), "Not here");
}

TEST_F(BrowserEngineTest, AFailedRequestFailsTheLoad) {
    // A timeout would also give false, but WaitForLoad reports that as a failure of its own, so
    // passing means the engine itself reported the error.
    EXPECT_FALSE(Load("kiv:/failed"));
}

TEST_F(BrowserEngineTest, WithoutAHandlerEveryKivAddressTellsWhy) {
    MakeWindow(nullptr, QStringLiteral("SharedLibrary::Load: failed to load a shared library <here>"));
    ASSERT_TRUE(Load("kiv:index"));
    EXPECT_EQ(Text("document.title"), "kiv: is not available");
    // Finding "<here>" in the visible text shows that the message was escaped; taken as markup, it
    // would vanish from innerText.
    EXPECT_NE(Text("document.body.innerText").find("failed to load a shared library <here>"),
              std::string::npos);
}

TEST_F(BrowserEngineTest, TheHttpCacheLiesInSubFoldersOfThePublishedCacheFolder) {
    httplib::Server site;
    site.Get("/index.html", [](const httplib::Request&, httplib::Response& response) {
        // Both responses may be kept for an hour, so the page and its picture give the cache two
        // things to store.
        response.set_header("Cache-Control", "max-age=3600");
        response.set_content("<html><head><title>Web</title></head><body><img src=\"a.gif\"></body></html>",
                             "text/html");
    });
    site.Get("/a.gif", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Cache-Control", "max-age=3600");
        response.set_content(std::string(reinterpret_cast<const char*>(kTestPicture), sizeof kTestPicture),
                             "image/gif");
    });
    int port = site.bind_to_any_port("127.0.0.1");
    // Checked before the thread starts, because an ASSERT returns from the test, and destroying a
    // thread that was not joined ends the process. For the same reason the result of the load is
    // checked only after the join.
    ASSERT_GT(port, 0);
    std::thread serving([&] { site.listen_after_bind(); });
    std::string address = "http://127.0.0.1:" + std::to_string(port) + "/index.html";
    bool loaded = Load(address.c_str());
    site.stop();
    serving.join();
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(PublishBrowserCacheFolder(QString::fromStdString(_world.DataFolder())));

    Win::SimpleKey key;
    std::u16string published;
    ASSERT_TRUE(key.Open(Win::Registry::kLocalMachine, kCacheContentKey));
    ASSERT_TRUE(key.QueryText(kCachePathValue, published));
    // What Kiv counts: the files directly inside each sub-folder.
    auto cachedFiles = [&] {
        // A file lying directly in the published folder adds 0, one in a sub-folder adds 1. A
        // folder that does not exist yet sets the error code and counts as empty, so the polling
        // simply goes on.
        int files = 0;
        std::error_code ignored;
        for (const auto& sub : std::filesystem::directory_iterator(Win::ToNarrow(published), ignored))
            if (sub.is_directory())
                for (const auto& file : std::filesystem::directory_iterator(sub.path(), ignored))
                    files += file.is_regular_file() ? 1 : 0;
        return files;
    };
    // The engine writes its cache in its own time, so the files are counted every 50 ms while the
    // event loop keeps running, until there are at least two.
    EXPECT_TRUE(test::RunUntilDone([&](auto done) {
        auto* poll = new QTimer(_window.get());
        QObject::connect(poll, &QTimer::timeout, [&, done] {
            if (cachedFiles() >= 2)
                done();
        });
        poll->start(50);
    })) << "cached files: "
        << cachedFiles();
}

TEST(UrlOfAddress, TakesKivAddressesAsTheyAreAndFindsRelativeFilesBesideTheProgram) {
    struct Case {
        std::string address;
        std::string url;
    };
    const Case cases[] = {
        {"kiv:index", "kiv:index"},
        {"kiv:index?ActivateKiv.x=30&ActivateKiv.y=25", "kiv:index?ActivateKiv.x=30&ActivateKiv.y=25"},
        {"kiv:/0000002A/news.site.test/a.html", "kiv:/0000002A/news.site.test/a.html"},
        {"file:Kiv.htm#main_contents", "file://" + test::ProgramPath("Kiv.htm") + "#main_contents"},
        {"file:///usr/share/doc/x.html", "file:///usr/share/doc/x.html"},
        {"site.test/a.html", "http://site.test/a.html"},
        {" http://site.test/ ", "http://site.test/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlOfAddress(QString::fromStdString(c.address)).toString().toStdString(), c.url)
            << c.address;
}

}  // namespace

#endif
