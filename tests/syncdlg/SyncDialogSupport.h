#pragma once
// What the synchronization dialog tests share: one window system for the
// binary (offscreen), a store in a fresh folder with channels on a site of
// the test's own, the message boxes shown (answered at once), a script of
// steps that run while the dialogs run, each once its condition holds, and
// a watchdog that fails a test whose dialogs are still open after a while
// and closes them.

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "HeldSite.h"
#include "Platform/MessageBox/MessageBox.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"
#include "crawler/CrawlFixture.h"

namespace test {

// Every message box shown, from any thread, answered with OK.
class ShownMessages {
public:
    ShownMessages();
    ~ShownMessages();
    std::vector<Platform::MessageRequest> Shown() const;
    // The texts of the boxes with caption.
    std::vector<std::u16string> TextsWithCaption(const std::u16string& caption) const;

private:
    mutable std::mutex _lock;
    std::vector<Platform::MessageRequest> _shown;
    Platform::MessageShower _previous;
};

// Steps taken in turn while the event loop runs (also the loops of nested
// dialogs): each waits until its condition holds, then acts.
class Script {
public:
    Script& When(std::function<bool()> condition, std::function<void()> action);
    // Starts watching; steps added later are still taken.
    void Start();
    // Stops watching: no step and no everyLook runs after it, so that what
    // they refer to may end.
    void Stop();
    bool Done() const { return _next == _steps.size(); }
    // Called at each look, whatever the step.
    std::function<void()> everyLook;

private:
    void Look();
    struct Step {
        std::function<bool()> condition;
        std::function<void()> action;
    };
    std::vector<Step> _steps;
    std::size_t _next = 0;
    bool _stopped = false;
    QObject _looks;  // planned looks end with the script
};

class SyncDialogTest : public CrawlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A channel of the site's page at path (images on, the defaults).
    ChannelId SiteChannel(const std::string& path, const std::u16string& name);
    ChannelInfo Load(ChannelId id);

    // The innermost modal dialog when it has a control id, else an empty Dow.
    static Win::Dow ActiveDialogWith(int id);
    static Win::ListView ListOf(Win::Dow dialog);
    static QWidget* WidgetOf(Win::Dow window);
    // Clicks the dialog's button id (the done button is kIdOk).
    static void Click(Win::Dow dialog, int id);
    // Writes the window's picture to LARKVALE_SCREENSHOTS/name.png when
    // that names a folder.
    static void Screenshot(Win::Dow window, const std::string& name);

    HeldSite _site;
    ShownMessages _messages;
    Script _script;

private:
    QTimer _watchdog;
};

std::string Narrow(const std::u16string& text);

}  // namespace test
