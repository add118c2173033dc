/*
 * Drives the channel settings dialog and the URL and expiry dialogs it opens, the way a user
 * would. A test first queues a step with WhenRunning and then calls Run, which blocks while the
 * step taps rows and presses buttons from inside the dialog's event loop. The step has to end the
 * dialog itself, or the watchdog fails the test. For an inner dialog another step is queued before
 * the tap that opens it, because that tap returns only when the inner dialog has closed. What was
 * stored is checked in settings after Run returns.
 */
#include <string>

#include "DialogDriver.h"
#include "Kiv/src/Dialogs/ChInfoDlg.h"
#include "Kiv/src/Dialogs/ExpiryDlg.h"
#include "Kiv/src/Dialogs/UrlDlg.h"
#include "Shared/src/Protocol/BrowserAddress.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"
#include "WinLib2/Window/Shell.h"

namespace chinfo {
namespace {

// Row numbers in the option list, counted from 0 in the order shown. They must follow the dialog's
// own order of its 16 rows.
constexpr int kName = 0;
constexpr int kUrl = 1;
constexpr int kMaxLevel = 2;
constexpr int kDownloadImages = 4;
constexpr int kMaxImageSize = 6;
constexpr int kPassword = 14;
constexpr int kExpires = 15;

// Gives each test a channel with a name, URL and password, and short names for the list and the
// one editor that the rows share.
class ChInfoDlg : public DialogDriver {
protected:
    ChInfoDlg() {
        settings.SetName(u"News");
        settings.SetUrl(u"http://news.example/");
        settings.SetPassword(u"s3cret");
        // Comes after the setters, so a changed flag found later can only come from the dialog.
        settings.ClearSettingsChanged();
    }

    static Win::ListView List(Win::Dow dialog) { return ListOf(dialog, kOptionListId); }
    static Win::Edit Editor(Win::Dow dialog) { return EditOf(dialog, kOptionEditorId); }
    static std::u16string Value(Win::Dow dialog, int row) { return List(dialog).ItemText(row, 1); }
    static void Tap(Win::Dow dialog, int row) { List(dialog).ClickItem(row, 1); }
    // Opens the row's editor, types text and taps the name row to commit.
    static void Type(Win::Dow dialog, int row, const std::u16string& text) {
        // Suits only rows edited in place; the URL row opens a dialog of its own instead of this
        // editor.
        Tap(dialog, row);
        Editor(dialog).SetText(text);
        // The tap only closes the open editor and does not start editing the row it hits, so
        // tapping the URL row here opens no URL dialog. The name row cannot commit itself, hence
        // the other choice.
        Tap(dialog, row == kName ? kUrl : kName);
    }

    // Returns true when OK was accepted and false after Cancel or a failed import.
    bool Run() { return RunChannelSettingsDialog(Win::Dow(), settings); }

    ChannelInfo settings;
};

TEST_F(ChInfoDlg, ShowsEveryOptionBesideItsValueInTwoColumns) {
    WhenRunning([](Win::Dow dialog) {
        EXPECT_EQ(dialog.Text(), u"Larkvale");
        Win::ListView list = List(dialog);
        ASSERT_EQ(list.ItemCount(), 16);
        EXPECT_EQ(list.ItemText(0, 0), u"Name");
        EXPECT_EQ(Value(dialog, kName), u"News");
        EXPECT_EQ(list.ItemText(15, 0), u"Channel expires");
        EXPECT_EQ(Value(dialog, kExpires), u"Never");
        // Two pixels and the width of a scroll bar stay free. The value column gets half of the
        // rest rounded down, so with 201 pixels it is 100 wide and the name column takes the odd
        // pixel, 101.
        const int width = list.ClientRect().Width() - Win::ListView::ScrollBarWidth() - 2;
        EXPECT_EQ(list.ColumnWidth(1), width / 2);
        EXPECT_EQ(list.ColumnWidth(0) + list.ColumnWidth(1), width);
        EXPECT_FALSE(Editor(dialog).IsVisible());
        EXPECT_EQ(dialog.Child(kImportSettingsId).Text(), u"Import channel settings...");
        EXPECT_EQ(dialog.Child(Win::kIdCancel).Text(), u"Cancel");
        Screenshot(dialog, "chinfo-list");
        ButtonOf(dialog, Win::kIdCancel).Click();
    });
    EXPECT_FALSE(Run());
}

// Three taps leave the images option at No and the name is changed too, so both differ from
// settings when Cancel is pressed. The checks after Run then prove that the dialog worked on a
// copy.
TEST_F(ChInfoDlg, ATapFlipsYesNoWithoutAnEditorAndCancelKeepsTheSettings) {
    WhenRunning([](Win::Dow dialog) {
        Tap(dialog, kDownloadImages);
        EXPECT_EQ(Value(dialog, kDownloadImages), u"No");
        EXPECT_FALSE(Editor(dialog).IsVisible());
        Tap(dialog, kDownloadImages);
        EXPECT_EQ(Value(dialog, kDownloadImages), u"Yes");
        Tap(dialog, kDownloadImages);
        Type(dialog, kName, u"Changed");
        ButtonOf(dialog, Win::kIdCancel).Click();
    });
    EXPECT_FALSE(Run());
    EXPECT_EQ(settings.Name(), u"News");
    EXPECT_TRUE(settings.HasFlags(kFlagImages));
    EXPECT_FALSE(settings.HasFlags(kFlagSettingsChanged));
}

TEST_F(ChInfoDlg, EditsASizeInPlaceOverItsValueCell) {
    WhenRunning([this](Win::Dow dialog) {
        Tap(dialog, kMaxImageSize);
        Win::Edit editor = Editor(dialog);
        ASSERT_TRUE(editor.IsVisible());
        // The editor starts with the same formatted text as the cell, here 71680 bytes, and not
        // with the bare number. That is why it must accept letters and a decimal point.
        EXPECT_EQ(editor.Text(), u"70.00 kB");
        EXPECT_FALSE(editor.IsDigitsOnly());
        EXPECT_EQ(editor.PasswordChar(), 0);
        const Win::Rect cell = List(dialog).SubItemRect(kMaxImageSize, 1);
        const Win::Rect list = List(dialog).WindowRect();
        // The cell's rectangle is relative to the list, so the list's corner is added. The editor
        // reaches one pixel beyond the cell at the top and at the bottom.
        EXPECT_EQ(editor.WindowRect(), (Win::Rect{list.left + cell.left, list.top + cell.top - 1,
                                                  list.left + cell.right, list.top + cell.bottom + 1}));
        editor.SetText(u"2.5 M");
        Screenshot(dialog, "chinfo-editing");
        Tap(dialog, kName);  // commits; the tapped row does not start editing
        EXPECT_FALSE(editor.IsVisible());
        EXPECT_EQ(Value(dialog, kMaxImageSize), u"2.50 MB");
        // Zero stands for no limit and is shown as a word.
        Type(dialog, kMaxImageSize, u"0");
        EXPECT_EQ(Value(dialog, kMaxImageSize), u"Unlimited");
        // Puts the size back after the zero, so that the stored value can be checked: 2.5 * 1024 *
        // 1024 is 2621440 bytes.
        Type(dialog, kMaxImageSize, u"2.5 M");
        EXPECT_TRUE(messages.empty());
        PressOk(dialog);
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(settings.MaxImageSize(), 2621440);
}

// While an editor is open, the first OK only commits its text; a second one closes the dialog.
// Steps elsewhere that press OK twice in a row rely on this.
TEST_F(ChInfoDlg, OkWithTheEditorOpenCommitsAndStaysOpen) {
    WhenRunning([](Win::Dow dialog) {
        Tap(dialog, kName);
        Editor(dialog).SetText(u"Morning news");
        PressOk(dialog);
        EXPECT_EQ(Win::ActiveModalDialog(), dialog);
        EXPECT_FALSE(Editor(dialog).IsVisible());
        EXPECT_EQ(Value(dialog, kName), u"Morning news");
        PressOk(dialog);
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(settings.Name(), u"Morning news");
}

TEST_F(ChInfoDlg, ThePasswordIsNeverShownInClear) {
    WhenRunning([](Win::Dow dialog) {
        // The mask has one star for each character: six for the first password, thirteen for the
        // one typed below.
        EXPECT_EQ(Value(dialog, kPassword), u"******");
        Tap(dialog, kPassword);
        Win::Edit editor = Editor(dialog);
        // The real text stays in the editor and only its display is masked, so committing it
        // unchanged would not store stars.
        EXPECT_EQ(editor.PasswordChar(), u'*');
        EXPECT_EQ(editor.ShownText(), u"******");
        EXPECT_EQ(editor.Text(), u"s3cret");
        editor.SetText(u"longer secret");
        Tap(dialog, kName);
        EXPECT_EQ(Value(dialog, kPassword), u"*************");
        // The password and the name use the same control, so the mask set for one row has to be
        // taken off again for the next.
        Tap(dialog, kName);  // the name's editor shows its text again
        EXPECT_EQ(Editor(dialog).PasswordChar(), 0);
        EXPECT_EQ(Editor(dialog).ShownText(), u"News");
        // The name's editor is still open, so this press commits it and the next one closes the
        // dialog.
        PressOk(dialog);
        PressOk(dialog);
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(settings.Password(), u"longer secret");
}

// The limit is that of 32 unsigned bits: 4294967296 is refused and 4294967295 is taken. After a
// refusal the editor, the selection and the focus stay where they were, and the cell keeps its old
// value.
TEST_F(ChInfoDlg, ARefusedNumberKeepsTheEditorOpenOnItsRow) {
    WhenRunning([this](Win::Dow dialog) {
        // The dialog has to be in front, and the messages from that handled, before a control can
        // report that it has the focus.
        dialog.SetForeground();
        Win::ProcessPendingMessages();
        Tap(dialog, kMaxLevel);
        EXPECT_TRUE(Editor(dialog).HasFocus());
        Win::Edit editor = Editor(dialog);
        EXPECT_TRUE(editor.IsDigitsOnly());
        editor.SetText(u"4294967296");
        Tap(dialog, kName);
        // Stops here when no box was shown, since the next lines read the first entry.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, u"The specified number is out of range.");
        EXPECT_EQ(messages[0].caption, u"Invalid value");
        EXPECT_EQ(messages[0].icon, Platform::MessageIcon::eWarning);
        EXPECT_EQ(messages[0].owner, dialog.Handle());
        EXPECT_TRUE(editor.IsVisible());
        EXPECT_EQ(List(dialog).SelectedItem(), kMaxLevel);
        EXPECT_TRUE(editor.HasFocus());
        EXPECT_EQ(Value(dialog, kMaxLevel), u"2");
        PressOk(dialog);  // refused again: still open
        EXPECT_EQ(messages.size(), 2u);
        editor.SetText(u"4294967295");
        PressOk(dialog);
        EXPECT_EQ(Value(dialog, kMaxLevel), u"4294967295");
        PressOk(dialog);
    });
    EXPECT_TRUE(Run());
    // The cast compares the value as unsigned, the range that the editor accepts.
    EXPECT_EQ(static_cast<std::uint32_t>(settings.MaxLevel()), 4294967295u);
}

TEST_F(ChInfoDlg, OkAsksForANameAndAUrl) {
    // Drops the fixture's name and URL, so both checks of OK fail in turn, the name first. Each
    // refusal leaves the dialog open for the next attempt.
    settings = ChannelInfo();
    WhenRunning([this](Win::Dow dialog) {
        PressOk(dialog);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, u"Please specify channel name.");
        EXPECT_EQ(messages[0].caption, u"Invalid value");
        Type(dialog, kName, u"Site");
        PressOk(dialog);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1].text, u"Please specify channel URL");
        EXPECT_EQ(messages[1].icon, Platform::MessageIcon::eWarning);
        EXPECT_EQ(Win::ActiveModalDialog(), dialog);
        WhenRunning([](Win::Dow urlDialog) {
            urlDialog.Child(kUrlEditId).SetText(u"site.example");
            PressOk(urlDialog);
        });
        Tap(dialog, kUrl);
        PressOk(dialog);
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(settings.Url(), u"http://site.example/");
}

// The settings dialog judges the address, after the URL dialog has closed with OK. So the refusal
// is owned by the settings dialog, the URL dialog does not come back, and the row keeps its old
// address.
TEST_F(ChInfoDlg, TheUrlDialogRefusesOtherProtocolsAndCopiesTheBrowsersAddress) {
    WhenRunning([this](Win::Dow dialog) {
        WhenRunning([](Win::Dow urlDialog) {
            EXPECT_EQ(urlDialog.Text(), u"Url");
            EXPECT_EQ(urlDialog.Child(kUrlEditId).Text(), u"http://news.example/");
            EXPECT_EQ(urlDialog.Child(kCopyBrowserUrlId).Text(), u"Copy URL from Pocket Internet Explorer");
            urlDialog.Child(kUrlEditId).SetText(u"ftp://x");
            Screenshot(urlDialog, "chinfo-url");
            PressOk(urlDialog);
        });
        Tap(dialog, kUrl);
        EXPECT_FALSE(Editor(dialog).IsVisible());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, u"Only HTTP protocol is supported.");
        EXPECT_EQ(messages[0].caption, u"Invalid value");
        EXPECT_EQ(messages[0].owner, dialog.Handle());
        EXPECT_EQ(Value(dialog, kUrl), u"http://news.example/");

        // The browser runs (its window class is held) and shows an address.
        Win::WindowClassName browser;
        Win::ErrorHolder err;
        browser.Claim(kBrowserWindowClass, dialog, err);
        ASSERT_FALSE(err);
        ASSERT_TRUE(WriteBrowserAddress(u"https://Shown.example/page"));
        WhenRunning([](Win::Dow urlDialog) {
            ButtonOf(urlDialog, kCopyBrowserUrlId).Click();
            EXPECT_EQ(urlDialog.Child(kUrlEditId).Text(), u"https://Shown.example/page");
            PressOk(urlDialog);
        });
        Tap(dialog, kUrl);
        EXPECT_EQ(Value(dialog, kUrl), u"https://Shown.example/page");
        // Still the one message from ftp, so https passes the protocol check. The copied address
        // is also kept as it was, with its capital letter and without an added slash.
        EXPECT_EQ(messages.size(), 1u);
        PressOk(dialog);
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(settings.Url(), u"https://Shown.example/page");
}

// Opens the expiry dialog three times. Each round starts from the rule the previous one stored:
// never, then an interval, then a week. The last round is cancelled.
TEST_F(ChInfoDlg, TheExpiryDialogMakesIntervalsAndChecksTheDaysTimes) {
    WhenRunning([this](Win::Dow dialog) {
        WhenRunning([](Win::Dow expiry) {
            EXPECT_TRUE(ButtonOf(expiry, kNeverBoxId).IsChecked());
            EXPECT_FALSE(expiry.Child(kIntervalDaysId).IsEnabled());
            // Choosing one kind unchecks the other and enables only its own fields; the weekday
            // boxes stay disabled until the week is chosen.
            ButtonOf(expiry, kIntervalBoxId).Click();
            EXPECT_FALSE(ButtonOf(expiry, kNeverBoxId).IsChecked());
            EXPECT_TRUE(expiry.Child(kIntervalDaysId).IsEnabled());
            EXPECT_FALSE(expiry.Child(kDayControlIds[2].box).IsEnabled());
            PressOk(expiry);
        });
        Tap(dialog, kExpires);
        // The interval fields were left as they were, which makes an interval of 0 minutes and not
        // an error.
        EXPECT_EQ(Value(dialog, kExpires), u"After 0m since the last sync");

        WhenRunning([this](Win::Dow expiry) {
            EXPECT_TRUE(ButtonOf(expiry, kIntervalBoxId).IsChecked());
            EXPECT_EQ(expiry.Child(kIntervalMinutesId).Text(), u"0");
            ButtonOf(expiry, kWeekBoxId).Click();
            EXPECT_FALSE(ButtonOf(expiry, kIntervalBoxId).IsChecked());
            EXPECT_FALSE(expiry.Child(kIntervalDaysId).IsEnabled());
            // Index 2 is Tuesday because the days count from Sunday as 0.
            const DayControlIds tuesday = kDayControlIds[2];
            EXPECT_EQ(expiry.Child(tuesday.box).Text(), u"Tuesday");
            ButtonOf(expiry, tuesday.box).Click();
            // The first two pairs are one past the largest hour and minute, 23 and 59. The third
            // shows that an empty field is refused and not read as 0.
            const std::pair<std::u16string, std::u16string> refused[] = {
                {u"24", u"0"}, {u"0", u"60"}, {u"", u"5"}};
            for (const auto& [hour, minute] : refused) {
                expiry.Child(tuesday.hour).SetText(hour);
                expiry.Child(tuesday.minute).SetText(minute);
                PressOk(expiry);
                ASSERT_FALSE(messages.empty());
                EXPECT_EQ(messages.back().text,
                          u"The time part of one checked day of week contains invalid values (Tuesday)");
                EXPECT_EQ(messages.back().caption, u"Invalid time");
                EXPECT_EQ(messages.back().owner, expiry.Handle());
                // Unlike the URL dialog, this one checks its input before it closes, so it owns
                // the message and stays open for a correction.
                EXPECT_EQ(Win::ActiveModalDialog(), expiry);
            }
            EXPECT_EQ(messages.size(), 3u);
            expiry.Child(tuesday.hour).SetText(u"23");
            expiry.Child(tuesday.minute).SetText(u"59");
            Screenshot(expiry, "chinfo-expiry");
            PressOk(expiry);
        });
        Tap(dialog, kExpires);
        // The row names only the enabled days; the time 23:59 is checked in settings at the end.
        EXPECT_EQ(Value(dialog, kExpires), u"Tue");

        WhenRunning([](Win::Dow expiry) {
            EXPECT_TRUE(ButtonOf(expiry, kDayControlIds[2].box).IsChecked());
            EXPECT_EQ(expiry.Child(kDayControlIds[2].hour).Text(), u"23");
            ButtonOf(expiry, kNeverBoxId).Click();
            expiry.Post(Win::kWmClose);  // cancelled: the rule stays
        });
        Tap(dialog, kExpires);
        EXPECT_EQ(Value(dialog, kExpires), u"Tue");
        PressOk(dialog);
    });
    EXPECT_TRUE(Run());
    ASSERT_EQ(settings.Expires().Kind(), ExpireKind::eWeek);
    EXPECT_EQ(settings.Expires().Days()[2], (WeekEntry{1, 23, 59}));
    EXPECT_FALSE(settings.Expires().Days()[1].IsEnabled());
}

// An import replaces all the options instead of merging them. The file has no password line, so
// the password row becomes empty, and the name typed just before gives way to the imported one.
// Nothing reaches settings until OK is pressed.
TEST_F(ChInfoDlg, ImportReplacesTheOptionsWithTheFilesSettings) {
    test::WriteWholeFile(folder.Path() / "site.kiv",
                         "KivChannelInfo10\r\nname: Imported\r\nurl: imported.example/start\r\n"
                         "max-level: 5\r\nimages: no\r\nexpires: Interval 0d 2h 0m\r\n");
    chosenFile = folder.Wide("site.kiv");
    // The file says nothing about a last sync, so the check at the end shows that the import
    // leaves this time valid.
    settings.SetLastSync(SystemTime::Now());
    WhenRunning([this](Win::Dow dialog) {
        Tap(dialog, kName);  // an open editor is committed first
        Editor(dialog).SetText(u"Typed");
        ButtonOf(dialog, kImportSettingsId).Click();
        ASSERT_EQ(fileDialogPrompts.size(), 1u);
        EXPECT_EQ(fileDialogPrompts[0], u"Channel info (*.kiv)");
        EXPECT_FALSE(Editor(dialog).IsVisible());
        ASSERT_EQ(List(dialog).ItemCount(), 16);
        EXPECT_EQ(Value(dialog, kName), u"Imported");
        EXPECT_EQ(Value(dialog, kUrl), u"http://imported.example/start");
        EXPECT_EQ(Value(dialog, kMaxLevel), u"5");
        EXPECT_EQ(Value(dialog, kDownloadImages), u"No");
        EXPECT_EQ(Value(dialog, kExpires), u"After 2h since the last sync");
        EXPECT_EQ(Value(dialog, kPassword), u"");
        // One press is enough, because the import has already closed the editor.
        PressOk(dialog);
    });
    EXPECT_TRUE(Run());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(settings.Name(), u"Imported");
    EXPECT_EQ(settings.MaxLevel(), 5);
    EXPECT_FALSE(settings.HasFlags(kFlagImages));
    EXPECT_TRUE(settings.LastSync().IsValid());
}

// A file with unusable contents and a file that does not exist end the same way: the dialog closes
// as if cancelled and settings keep their name.
TEST_F(ChInfoDlg, ImportOfAnUnreadableFileEndsTheDialogWithoutAMessage) {
    const std::pair<std::string, bool> files[] = {{"garbage.kiv", true}, {"missing.kiv", false}};
    for (const auto& [name, exists] : files) {
        // The contents are built with an explicit length because they begin with a zero byte, at
        // which a plain C string would end.
        if (exists)
            test::WriteWholeFile(folder.Path() / name, std::string("\x00\xff\x13garbage\r\nname: x\r\n", 20));
        chosenFile = folder.Wide(name);
        // This step presses no button to close the dialog; the failed import has to do that, or
        // Run would block until the watchdog fires.
        WhenRunning([](Win::Dow dialog) { ButtonOf(dialog, kImportSettingsId).Click(); });
        EXPECT_FALSE(Run()) << name;
        EXPECT_EQ(settings.Name(), u"News");
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ChInfoDlg, ResizingKeepsTheButtonsAtTheBottomAndTheEditorOnItsCell) {
    WhenRunning([](Win::Dow dialog) {
        // Opens an editor before the resize, so that it has to move along with its cell.
        Tap(dialog, kMaxImageSize);
        Win::Rect place = dialog.WindowRect();
        dialog.Move({place.left, place.top, place.right, place.top + 400});
        // Read back instead of derived from the 400 above, since the frame may take part of that
        // height.
        const int height = dialog.ClientRect().Height();
        const Win::Rect import = dialog.Child(kImportSettingsId).WindowRect();
        const Win::Rect cancel = dialog.Child(Win::kIdCancel).WindowRect();
        // Child rectangles are measured within the dialog's client area here. The buttons end 5
        // pixels above its lower edge and the list 4 pixels above the buttons.
        EXPECT_EQ(import.bottom, height - 5);
        EXPECT_EQ(cancel.top, import.top);
        EXPECT_LT(import.right, cancel.left);
        const Win::Rect list = List(dialog).WindowRect();
        EXPECT_EQ(list.bottom, import.top - 4);
        const Win::Rect cell = List(dialog).SubItemRect(kMaxImageSize, 1);
        // The same one pixel offset as before the resize, now worked out from the new place of the
        // list and the cell.
        EXPECT_EQ(Editor(dialog).WindowRect().top, list.top + cell.top - 1);
        Screenshot(dialog, "chinfo-tall");
        ButtonOf(dialog, Win::kIdCancel).Click();
    });
    EXPECT_FALSE(Run());
}

}  // namespace
}  // namespace chinfo
