// The preferences dialog on a registry of the test's own: what it shows
// for the stored settings, the time limit's track bar and label, the edit
// that follows its check box, and what OK and Cancel leave in the registry
// for the engine, the list and the starter to read.

#include <QSlider>
#include <QTest>

#include "Kiv/src/Crawler/InternetSettings.h"
#include "Kiv/src/ListView/ColumnLayout.h"
#include "Kiv/src/Preferences/PreferencesDialog.h"
#include "Kiv/src/Sync/RunSettings.h"
#include "PrefDlgFixture.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"

namespace prefdlg {
namespace {

// Tests store settings first, run the dialog with a step, and then read the registry, directly or
// through the code that uses the settings.
class PreferencesDialogTest : public PrefDlgFixture {
protected:
    static Win::Button CheckBox(Win::Dow dialog, int id) { return Win::Button(dialog.Child(id).Handle()); }
    static Win::TrackBar TimeOutBar(Win::Dow dialog) {
        return Win::TrackBar(dialog.Child(kTimeOutTrackBarId).Handle());
    }
    static std::u16string TimeOutLabel(Win::Dow dialog) { return dialog.Child(kTimeOutLabelId).Text(); }

    // A literal 0 or 1 comes here and not to the text overload, since a conversion between
    // integers is preferred to building a string view.
    static void Store(const char16_t* name, std::uint32_t number) {
        Win::SimpleKey key;
        // Create serves for a new key as well as for one an earlier Store made; just eFailed
        // counts as an error. A failed ASSERT leaves this helper, not the test that called it,
        // though the test is marked as failed.
        ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
        ASSERT_TRUE(key.SetNumber(name, number));
    }
    // Also used to put text under a name that should hold a number.
    static void Store(const char16_t* name, std::u16string_view text) {
        Win::SimpleKey key;
        ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
        ASSERT_TRUE(key.SetText(name, text));
    }
};

TEST_F(PreferencesDialogTest, AnEmptyRegistryShowsTheDefaultsAndCancelWritesNothing) {
    WhenRunning([](Win::Dow dialog) {
        EXPECT_EQ(dialog.Child(kCancelTimeEditId).Text(), u"");
        EXPECT_FALSE(dialog.Child(kCancelTimeEditId).IsEnabled());
        EXPECT_FALSE(CheckBox(dialog, kCancelTimeCheckId).IsChecked());
        EXPECT_TRUE(CheckBox(dialog, kSynchronizedColumnCheckId).IsChecked());
        EXPECT_FALSE(CheckBox(dialog, kLeaveOriginalCheckId).IsChecked());
        EXPECT_FALSE(CheckBox(dialog, kSplashWindowCheckId).IsChecked());
        const Win::TrackBar bar = TimeOutBar(dialog);
        // With these steps the arrow keys and the page keys both move the bar by 10 seconds,
        // through twelve positions from 10 to 120.
        EXPECT_EQ(bar.Minimum(), 10);
        EXPECT_EQ(bar.Maximum(), 120);
        EXPECT_EQ(bar.TickFrequency(), 10);
        EXPECT_EQ(bar.PageSize(), 10);
        EXPECT_EQ(bar.LineSize(), 10);
        // A missing limit is shown as the longest one, not the shortest.
        EXPECT_EQ(bar.Position(), 120);
        EXPECT_EQ(TimeOutLabel(dialog), u"120 sec");
        // As large as the handheld's work area.
        EXPECT_EQ(dialog.WindowRect().Width(), Win::WindowSystem::WorkArea().Width());
        Screenshot(dialog, "preferences");
        Win::Button(dialog.Child(Win::kIdCancel).Handle()).Click();
    });
    EXPECT_FALSE(RunPreferencesDialog(Win::Dow()));
    Win::SimpleKey key;
    // Not just the values but the key itself must be missing: a dialog that was cancelled may not
    // even create it.
    EXPECT_FALSE(key.Open(Win::Registry::kLocalMachine, Win::kKivKey));
}

TEST_F(PreferencesDialogTest, StoredSettingsAreShownWithTheLeaveOriginalBoxInverted) {
    Store(u"Cancel time", u"12 minutes, at most");
    Store(u"Cancel time check", 1);
    Store(u"Show synchronized column", 0);
    // The value says whether failed channels are committed, the box whether the original is left,
    // so a stored 0 shows as a checked box.
    Store(u"Commit kanal", 0);
    // 45 lies between two steps of the bar; it is shown as stored and not rounded to 40 or 50.
    Store(u"TimeOut", 45);
    Store(u"Show initially splash window", 1);
    WhenRunning([](Win::Dow dialog) {
        EXPECT_EQ(dialog.Child(kCancelTimeEditId).Text(), u"12 minutes, at most");
        EXPECT_TRUE(dialog.Child(kCancelTimeEditId).IsEnabled());
        // The edit takes the focus when the dialog is activated.
        EXPECT_EQ(WindowWidget(dialog)->focusWidget(), WidgetOf(dialog, kCancelTimeEditId));
        EXPECT_TRUE(CheckBox(dialog, kCancelTimeCheckId).IsChecked());
        EXPECT_FALSE(CheckBox(dialog, kSynchronizedColumnCheckId).IsChecked());
        EXPECT_TRUE(CheckBox(dialog, kLeaveOriginalCheckId).IsChecked());
        EXPECT_TRUE(CheckBox(dialog, kSplashWindowCheckId).IsChecked());
        EXPECT_EQ(TimeOutBar(dialog).Position(), 45);
        EXPECT_EQ(TimeOutLabel(dialog), u"45 sec");
        Screenshot(dialog, "preferences-stored");
        // Closing the window counts as Cancel, so the call below answers false.
        dialog.Post(Win::kWmClose);
    });
    EXPECT_FALSE(RunPreferencesDialog(Win::Dow()));
}

// Values of another type count as missing.
TEST_F(PreferencesDialogTest, ValuesOfTheWrongTypeGiveTheDefaults) {
    // Each value would show if its type were converted: 7 as the edit's text, "1" as a checked
    // limit box, "0" as a checked leave-original box and "30" as 30 sec. The defaults differ from
    // all four.
    Store(u"Cancel time", 7);
    Store(u"Cancel time check", u"1");
    Store(u"Commit kanal", u"0");
    Store(u"TimeOut", u"30");
    WhenRunning([](Win::Dow dialog) {
        EXPECT_EQ(dialog.Child(kCancelTimeEditId).Text(), u"");
        EXPECT_FALSE(CheckBox(dialog, kCancelTimeCheckId).IsChecked());
        EXPECT_FALSE(CheckBox(dialog, kLeaveOriginalCheckId).IsChecked());
        EXPECT_EQ(TimeOutLabel(dialog), u"120 sec");
        dialog.Post(Win::kWmClose);
    });
    RunPreferencesDialog(Win::Dow());
}

// A stored limit outside 10 to 120 seconds is shown at the nearer end,
// and OK saves what the track bar shows.
TEST_F(PreferencesDialogTest, TheTimeLimitStaysBetweenTenAndOneHundredTwentySeconds) {
    // The stored number is unsigned. Read as a signed 32-bit value, 4000000000 would be -294967296
    // and end up at 10 instead of 120.
    struct Case {
        std::uint32_t stored;
        int shown;
    };
    // Both sides of the lower end are covered, 9 and 10, and the first value past the upper one,
    // 121. The rounds share one registry, so each Store replaces what OK saved in the round
    // before.
    for (const Case& c : {Case{0, 10}, Case{9, 10}, Case{10, 10}, Case{121, 120}, Case{4000000000u, 120}}) {
        SCOPED_TRACE(c.stored);
        Store(u"TimeOut", c.stored);
        WhenRunning([&](Win::Dow dialog) {
            EXPECT_EQ(TimeOutBar(dialog).Position(), c.shown);
            EXPECT_EQ(TimeOutLabel(dialog), Win::DecimalTextW(c.shown) + u" sec");
            PressDone(dialog);
        });
        EXPECT_TRUE(RunPreferencesDialog(Win::Dow()));
        // OK stores the corrected value even though nobody moved the bar: a stored 9 becomes 10.
        EXPECT_EQ(StoredNumber(u"TimeOut"), c.shown);
    }
}

TEST_F(PreferencesDialogTest, MovingTheTrackBarRewritesTheLabelAndTheEngineReadsItsPosition) {
    WhenRunning([](Win::Dow dialog) {
        // Real key events go to the Qt widget, so the label has to follow through the same path as
        // for a user.
        QWidget* slider = WidgetOf(dialog, kTimeOutTrackBarId);
        QTest::keyClick(slider, Qt::Key_End);
        EXPECT_EQ(TimeOutLabel(dialog), u"120 sec");
        // At the upper end a further step changes nothing; the same is checked at the lower end
        // with Home and Left.
        QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_EQ(TimeOutLabel(dialog), u"120 sec");
        QTest::keyClick(slider, Qt::Key_Home);
        EXPECT_EQ(TimeOutLabel(dialog), u"10 sec");
        QTest::keyClick(slider, Qt::Key_Left);
        EXPECT_EQ(TimeOutLabel(dialog), u"10 sec");
        QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_EQ(TimeOutLabel(dialog), u"20 sec");
        // Page up raises the value, from 20 to 30, which is then the number OK saves.
        QTest::keyClick(slider, Qt::Key_PageUp);
        EXPECT_EQ(TimeOutLabel(dialog), u"30 sec");
        Screenshot(dialog, "preferences-moved");
        PressDone(dialog);
    });
    EXPECT_TRUE(RunPreferencesDialog(Win::Dow()));
    EXPECT_EQ(StoredNumber(u"TimeOut"), 30);
    // The limit has two readers, the network code and the settings of a run; both must see the 30
    // seconds just saved.
    EXPECT_EQ(NetworkTimeLimit(), std::chrono::seconds(30));
    EXPECT_EQ(RunSettings::Read().timeOut, std::chrono::seconds(30));
}

TEST_F(PreferencesDialogTest, TheLimitBoxEnablesTheEditAtOnce) {
    WhenRunning([](Win::Dow dialog) {
        Win::Button check = CheckBox(dialog, kCancelTimeCheckId);
        // The box starts unchecked in an empty registry, so the first click enables the edit and
        // the second disables it again, both without OK.
        check.Click();
        EXPECT_TRUE(dialog.Child(kCancelTimeEditId).IsEnabled());
        check.Click();
        EXPECT_FALSE(dialog.Child(kCancelTimeEditId).IsEnabled());
        dialog.Post(Win::kWmClose);
    });
    RunPreferencesDialog(Win::Dow());
}

// Both OK buttons, the dialog's own and the shell's, save all six values
// as shown, the edit's text even while it is disabled.
TEST_F(PreferencesDialogTest, OkSavesEveryValueAsShown) {
    for (const bool doneButton : {false, true}) {
        SCOPED_TRACE(doneButton ? "done button" : "OK button");
        // Each round needs an empty registry. On the values saved by the first round, the same
        // clicks would switch the boxes back and the bar would move on to 100.
        const test::TempFolder registry;
        test::UseRegistryIn(registry);
        // Makes the leave-original box start checked, so the click below clears it and the stored
        // value turns from 0 to 1.
        Store(u"Commit kanal", 0);
        WhenRunning([&](Win::Dow dialog) {
            // The limit box is not checked, so the edit is disabled here, and its text must be
            // saved all the same.
            dialog.Child(kCancelTimeEditId).SetText(u"25");
            // This box is checked by default, so a click stores 0; the splash box starts clear,
            // and its click stores 1.
            CheckBox(dialog, kSynchronizedColumnCheckId).Click();
            CheckBox(dialog, kLeaveOriginalCheckId).Click();
            CheckBox(dialog, kSplashWindowCheckId).Click();
            // One step down from the default of 120 gives the 110 expected below.
            QTest::keyClick(WidgetOf(dialog, kTimeOutTrackBarId), Qt::Key_Left);
            // The shell's button reaches the dialog as a posted command, the dialog's own as a
            // click on its control; both must save the same.
            if (doneButton) {
                PressDone(dialog);
            } else {
                Win::Button(dialog.Child(Win::kIdOk).Handle()).Click();
            }
        });
        EXPECT_TRUE(RunPreferencesDialog(Win::Dow()));
        EXPECT_EQ(StoredText(u"Cancel time"), u"25");
        EXPECT_EQ(StoredNumber(u"Cancel time check"), 0);
        EXPECT_EQ(StoredNumber(u"Show synchronized column"), 0);
        EXPECT_EQ(StoredNumber(u"Commit kanal"), 1);
        EXPECT_EQ(StoredNumber(u"TimeOut"), 110);
        EXPECT_EQ(StoredNumber(u"Show initially splash window"), 1);
        const RunSettings run = RunSettings::Read();
        // The text "25" is stored, but with the limit box unchecked the run gets no limit at all,
        // not 25 minutes.
        EXPECT_FALSE(run.cancelMinutes.has_value());
        EXPECT_TRUE(run.commitFailedCrawls);
        EXPECT_FALSE(IsSynchronizedColumnShown());
    }
}

TEST_F(PreferencesDialogTest, LeavingTheOriginalContentStopsCommittingFailedChannels) {
    WhenRunning([](Win::Dow dialog) {
        // On an empty registry the box starts clear, so this click checks it and the inverted
        // value 0 is saved.
        CheckBox(dialog, kLeaveOriginalCheckId).Click();
        PressDone(dialog);
    });
    EXPECT_TRUE(RunPreferencesDialog(Win::Dow()));
    EXPECT_EQ(StoredNumber(u"Commit kanal"), 0);
    EXPECT_FALSE(RunSettings::Read().commitFailedCrawls);
}

// The edit takes any text; it is saved as typed and the run reads its
// leading number.
TEST_F(PreferencesDialogTest, ACancelTimeOfAnyTextIsSavedAsTyped) {
    struct Case {
        const char* typed;
        std::int32_t minutes;
    };
    // Reading stops at the first character that does not fit: "1,5" gives 1 and "15 minutes" gives
    // 15. A leading blank is skipped, a minus sign is kept, and text without a number at its start
    // gives 0. The last case is UTF-8 text with letters beyond ASCII, to see that it is stored
    // unharmed.
    for (const Case& c : {Case{"", 0}, Case{"abc", 0}, Case{"15 minutes", 15}, Case{" 7", 7}, Case{"-3", -3},
                          Case{"1,5", 1}, Case{"\xc3\xa9t\xc3\xa9", 0}}) {
        SCOPED_TRACE(c.typed);
        WhenRunning([&](Win::Dow dialog) {
            // The first round saves the box as checked, and later rounds find it so. Clicking
            // without this test would clear it every second time, and the run would then have no
            // limit.
            if (!CheckBox(dialog, kCancelTimeCheckId).IsChecked()) {
                CheckBox(dialog, kCancelTimeCheckId).Click();
            }
            QWidget* edit = WidgetOf(dialog, kCancelTimeEditId);
            edit->setFocus();
            // The edit opens with the text of the round before; it is selected and deleted, or the
            // new text would be joined to it.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            TypeText(edit, QString::fromUtf8(c.typed));
            PressDone(dialog);
        });
        EXPECT_TRUE(RunPreferencesDialog(Win::Dow()));
        EXPECT_EQ(StoredText(u"Cancel time"), Win::ToWide(c.typed));
        const RunSettings run = RunSettings::Read();
        // Even an empty text gives a value, 0, as long as the box is checked. ASSERT ends the test
        // here, because the next line may not read an empty optional.
        ASSERT_TRUE(run.cancelMinutes.has_value());
        EXPECT_EQ(*run.cancelMinutes, c.minutes);
    }
}

// A registry that cannot be written leaves the dialog ending with OK.
TEST_F(PreferencesDialogTest, OkEndsTheDialogEvenWhenTheKeyCannotBeCreated) {
    // A path that leads through a plain file cannot be created by any user, not even the
    // superuser, whom missing permissions would not stop.
    test::WriteWholeFile(folder.Path() / "not-a-folder", "");
    setenv("LARKVALE_REGISTRY", folder.Narrow("not-a-folder/registry.sqlite3").c_str(), 1);
    WhenRunning([](Win::Dow dialog) {
        // A registry that cannot be opened shows the same default as an empty one.
        EXPECT_EQ(TimeOutLabel(dialog), u"120 sec");
        PressDone(dialog);
    });
    // The answer tells that OK was pressed, not that the values were saved; the -1 below shows
    // that nothing was.
    EXPECT_TRUE(RunPreferencesDialog(Win::Dow()));
    EXPECT_EQ(StoredNumber(u"TimeOut"), -1);
}

}  // namespace
}  // namespace prefdlg
