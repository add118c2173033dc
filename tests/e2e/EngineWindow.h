#pragma once
// kivbrowser's window made in the test process, exactly as kivbrowser makes
// it: Kivaph found through the registry (registered from the program folder
// when nothing is), its class factory behind the kiv: scheme handler, the
// profile in the browser's data folder. The engine runs offscreen, and every
// wait on it carries a watchdog.

#include <gtest/gtest.h>

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdlib>
#include <memory>

#include "EngineSupport.h"
#include "Shared/src/Protocol/ProtocolClient.h"
#include "Shared/src/Protocol/ProtocolLibrary.h"
#include "TestSupport.h"
#include "WinLib2/Text.h"
#include "browser/BrowserCache.h"
#include "browser/BrowserProfile.h"
#include "browser/BrowserWindow.h"
#include "browser/KivScheme.h"
#include "browser/KivSchemeHandler.h"

namespace e2e {

// The application, the engine environment and the bounded waits are the
// browser tests' (EngineSupport.h).
using test::EngineApplication;
using test::RunUntilDone;

class EngineWindow {
public:
    EngineWindow() {
        EngineApplication();
        ProtocolRegistration beside{kKivaphClassId, Win::ToWide(test::ProgramPath("libkivaph.so"))};
        Win::ErrorHolder err;
        LoadRegisteredProtocol(_library, kKivScheme, beside, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        if (err)
            return;
        _client = std::make_unique<ProtocolClient>(*_library.Factory());
        _handler = std::make_unique<KivSchemeHandler>(_client.get(), QString());
        _profile.reset(MakeBrowserProfile(BrowserDataFolder(), _handler.get(), nullptr));
        _window = std::make_unique<BrowserWindow>(_profile.get());
        _window->show();
    }
    ~EngineWindow() {
        _window.reset();
        _profile.reset();
    }
    EngineWindow(const EngineWindow&) = delete;
    EngineWindow& operator=(const EngineWindow&) = delete;

    bool Made() const { return _window != nullptr; }

    // Opens url as the address bar does and waits for the load; yes when it
    // finished without an error.
    bool Open(const std::string& url) {
        return WaitForLoad([&] { _window->Open(QUrl(QString::fromStdString(url))); });
    }
    // Clicks, as a user does, the element that the script expression gives,
    // and waits for the load that the click starts.
    bool Click(const std::string& element) {
        Evaluate("(" + element + ").scrollIntoView()");
        int x = Evaluate("Math.round((" + element + ").getBoundingClientRect().left + 2)").toInt();
        int y = Evaluate("Math.round((" + element + ").getBoundingClientRect().top + 2)").toInt();
        return WaitForLoad(
            [&] { QTest::mouseClick(_window->View()->focusProxy(), Qt::LeftButton, {}, QPoint(x, y)); });
    }

    QVariant Evaluate(const std::string& script) {
        QVariant result;
        bool done = RunUntilDone([&](auto quit) {
            _window->View()->page()->runJavaScript(QString::fromStdString(script),
                                                   [&, quit](const QVariant& value) {
                                                       result = value;
                                                       quit();
                                                   });
        });
        EXPECT_TRUE(done) << "the script did not answer in time: " << script;
        return result;
    }
    std::string Text(const std::string& script) { return Evaluate(script).toString().toStdString(); }

    // The address of the page shown, escapes and all.
    std::string Shown() const { return _window->View()->url().toString(QUrl::FullyEncoded).toStdString(); }

private:
    template <class Navigate>
    bool WaitForLoad(Navigate navigate) {
        bool loaded = false;
        QMetaObject::Connection finished;
        bool done = RunUntilDone([&](auto quit) {
            finished = QObject::connect(_window->View(), &QWebEngineView::loadFinished, [&, quit](bool ok) {
                loaded = ok;
                quit();
            });
            navigate();
        });
        QObject::disconnect(finished);
        EXPECT_TRUE(done) << "the load did not finish in time";
        return loaded;
    }

    ProtocolLibrary _library;
    std::unique_ptr<ProtocolClient> _client;
    std::unique_ptr<KivSchemeHandler> _handler;
    std::unique_ptr<QWebEngineProfile> _profile;
    std::unique_ptr<BrowserWindow> _window;
};

}  // namespace e2e
