// The controls of a running dialog driven through their wrappers and by
// the pen and keys: edits and their notifications, password and digit
// edits, the report list, check boxes and the progress bar.

#include <gmock/gmock.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include "DialogTestSupport.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Messages.h"

namespace DialogTest {
namespace {

using ::testing::ElementsAre;
using Win::ControlClass;

// Opens a dialog built from one shared template, drives its controls from a step that runs while
// it is open, and compares what the Win wrappers report with the Qt widgets underneath. RunWith
// registers the step, runs the dialog and ends it, while the fixture's controller logs what it is
// told. State of a control is checked inside the step, where the widgets exist. The log is read
// with SeenFrom after RunWith has returned, so it also holds what the closing dialog caused. The
// identifiers tie the template's items to the lookups and the log lines.
constexpr int kFirstEdit = 1005;
constexpr int kSecondEdit = 1006;
constexpr int kList = 1001;
constexpr int kCheck = 1004;
constexpr int kBar = 1050;

Win::DialogTemplate Controls() {
    Win::DialogTemplate t;
    t.title = u"Controls";
    t.rect = {0, 0, 160, 164};
    // Rectangles are left, top, right, bottom in dialog units, not pixels: the second edit runs
    // from 84 to 156, so it is 72 wide and stays inside the dialog's 160.
    t.items = {Item(ControlClass::eEdit, kFirstEdit, u"", {4, 4, 80, 16}),
               Item(ControlClass::eEdit, kSecondEdit, u"", {84, 4, 156, 16}),
               Item(ControlClass::eCheckBox, kCheck, u"Download images", {4, 20, 100, 30}),
               Item(ControlClass::eProgressBar, kBar, u"", {4, 34, 156, 40}),
               Item(ControlClass::eListView, kList, u"", {4, 44, 156, 120})};
    return t;
}

// Finds the widget by its identifier and wraps its handle. The wrapper type cannot be deduced from
// the arguments, so callers name it, as in Wrap<Win::Edit>. The identifier must be one of the
// template's.
template <class Wrapper>
Wrapper Wrap(Win::Dow dialog, int id) {
    return Wrapper(WinQt::ToHandle(ControlOf(dialog, id)));
}

// The test's step runs inside the dialog, which ends after it.
class ControlsTest : public DialogFixture {
protected:
    void RunWith(std::function<void(Win::Dow)> step) {
        // The step has to be registered before Run, which returns only once the dialog has ended.
        // The step is moved into the closure, so it lives as long as the closure does.
        WhenRunning([this, step = std::move(step)](Win::Dow dialog) {
            step(dialog);
            controller.EndDialog(0);
        });
        Run(Controls(), controller);
    }

    // The notifications of control id that the controller saw, in order.
    std::vector<std::string> SeenFrom(int id) const {
        // The blank at the end keeps a shorter identifier from matching a longer one: without it,
        // 100 would also pick up the lines of 1005.
        const std::string prefix = "control " + std::to_string(id) + " ";
        std::vector<std::string> seen;
        for (const std::string& line : controller.log) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a "starts with" test.
            if (line.rfind(prefix, 0) == 0) {
                seen.push_back(line.substr(prefix.size()));
            }
        }
        return seen;
    }

    // googletest makes a new fixture object for each test, so every test begins with a controller
    // of its own.
    RecordingController controller;
};

// Qt gives a widget the keyboard focus only in the active window, so the dialog is activated
// first; otherwise the focus notifications would not come when the tests expect them.
void Focus(Win::Dow dialog, int id) {
    QWidget* dialogWidget = WinQt::ToWidget(dialog.Handle());
    QApplication::setActiveWindow(dialogWidget);
    ControlOf(dialog, id)->setFocus(Qt::OtherFocusReason);
}

TEST_F(ControlsTest, AnEditTellsFocusAndChanges) {
    RunWith([&](Win::Dow dialog) {
        Focus(dialog, kFirstEdit);
        QTest::keyClicks(ControlOf(dialog, kFirstEdit), "ab");
        Focus(dialog, kSecondEdit);
    });
    // Code 256 comes with gaining the focus, 768 once for each of the two typed characters, and
    // 512 when the focus moves to the second edit.
    EXPECT_THAT(SeenFrom(kFirstEdit), ElementsAre("code 256 item -1 sub 0", "code 768 item -1 sub 0",
                                                  "code 768 item -1 sub 0", "code 512 item -1 sub 0"));
    // The second edit loses the focus when the dialog ends.
    EXPECT_THAT(SeenFrom(kSecondEdit), ElementsAre("code 256 item -1 sub 0", "code 512 item -1 sub 0"));
}

// Renders the widget into an image, because QImage compares by content and two pictures can then
// be tested for equality.
QImage Picture(QWidget* widget) {
    return widget->grab().toImage();
}

// The password shows one '*' per character, both in what the edit reports
// and in what it paints: its picture is the one of an edit showing stars.
TEST_F(ControlsTest, APasswordEditNeverShowsTheText) {
    RunWith([&](Win::Dow dialog) {
        Win::Edit edit = Wrap<Win::Edit>(dialog, kFirstEdit);
        auto* line = ControlAs<QLineEdit>(dialog, kFirstEdit);
        edit.SetPasswordChar(u'*');
        edit.SetText(u"secret");
        EXPECT_EQ(edit.PasswordChar(), u'*');
        EXPECT_EQ(edit.ShownText(), u"******");
        // The mask changes only what is shown: the Qt widget still holds the real text.
        EXPECT_EQ(line->text(), "secret");
        const QImage hidden = Picture(line);

        // The mask must be off before the next two pictures. With it on, "******" would be painted
        // as six mask characters just like "secret", and the comparison of stars would prove
        // nothing.
        edit.SetPasswordChar(0);
        EXPECT_EQ(edit.ShownText(), u"secret");
        const QImage clear = Picture(line);
        edit.SetText(u"******");
        const QImage stars = Picture(line);

        EXPECT_NE(hidden, clear);
        EXPECT_EQ(hidden, stars);
    });
}

TEST_F(ControlsTest, ADigitsOnlyEditRefusesLetters) {
    RunWith([&](Win::Dow dialog) {
        Win::Edit edit = Wrap<Win::Edit>(dialog, kFirstEdit);
        EXPECT_FALSE(edit.IsDigitsOnly());
        edit.SetDigitsOnly(true);
        EXPECT_TRUE(edit.IsDigitsOnly());
        Focus(dialog, kFirstEdit);
        // The keys arrive one by one and each is judged alone: 'a', '-', 'b' and the blank are
        // dropped, while 4, 2 and 7 stay.
        QTest::keyClicks(ControlOf(dialog, kFirstEdit), "4a2-b7 ");
        EXPECT_EQ(edit.ShownText(), u"427");
        edit.SetDigitsOnly(false);
        QTest::keyClicks(ControlOf(dialog, kFirstEdit), "x");
        EXPECT_EQ(edit.ShownText(), u"427x");
    });
}

TEST_F(ControlsTest, AnEditKeepsItsLimitModifiedFlagAndReadOnlyState) {
    RunWith([&](Win::Dow dialog) {
        Win::Edit edit = Wrap<Win::Edit>(dialog, kFirstEdit);
        QWidget* widget = ControlOf(dialog, kFirstEdit);
        edit.SetLimit(2);
        Focus(dialog, kFirstEdit);
        // The third key exceeds the limit of 2 and is dropped; the two accepted ones set the
        // modified flag.
        QTest::keyClicks(widget, "123");
        EXPECT_EQ(edit.ShownText(), u"12");
        EXPECT_TRUE(edit.IsModified());
        edit.SetModified(false);
        EXPECT_FALSE(edit.IsModified());
        // With everything selected, a key accepted by mistake would replace "12" by "9". The
        // unchanged text and the surviving selection show that the key did nothing at all.
        edit.SelectAll();
        edit.SetReadOnly(true);
        QTest::keyClicks(widget, "9");
        EXPECT_EQ(edit.ShownText(), u"12");
        EXPECT_TRUE(ControlAs<QLineEdit>(dialog, kFirstEdit)->hasSelectedText());
    });
}

TEST_F(ControlsTest, ACheckBoxIsCheckedByTheProgramSilentlyAndByAClickAloud) {
    RunWith([&](Win::Dow dialog) {
        Win::Button check = Wrap<Win::Button>(dialog, kCheck);
        check.SetCheck(true);
        EXPECT_TRUE(check.IsChecked());
        check.Click();
        EXPECT_FALSE(check.IsChecked());
        QTest::mouseClick(ControlOf(dialog, kCheck), Qt::LeftButton);
        EXPECT_TRUE(check.IsChecked());
    });
    // Three changes of state but two notifications: SetCheck adds none, while Click and the mouse
    // click add one each.
    EXPECT_THAT(SeenFrom(kCheck), ElementsAre("code 0 item -1 sub 0", "code 0 item -1 sub 0"));
}

TEST_F(ControlsTest, AProgressBarKeepsItsPositionInsideItsRange) {
    RunWith([&](Win::Dow dialog) {
        Win::ProgressBar bar = Wrap<Win::ProgressBar>(dialog, kBar);
        EXPECT_EQ(bar.Position(), 0);
        // The range no longer holds the old position 0, so the position moves up to the lower end,
        // 10.
        bar.SetRange(10, 20);
        EXPECT_EQ(bar.Position(), 10);
        bar.SetPosition(15);
        EXPECT_EQ(bar.Position(), 15);
        // Positions outside the range are not refused but moved to the nearer end: 99 becomes 20
        // and -5 becomes 10.
        bar.SetPosition(99);
        EXPECT_EQ(bar.Position(), 20);
        bar.SetPosition(-5);
        EXPECT_EQ(bar.Position(), 10);
    });
}

// Two columns "Option" and "Value" and five rows "row N" / "value N".
void Fill(Win::ListView list) {
    list.SetFullRowSelect(true);
    list.InsertColumn(0, u"Option", 90);
    list.InsertColumn(1, u"Value", 70);
    for (int row = 0; row < 5; ++row) {
        // Turns the row number into one character, which works for 0 to 9 only. The sum is an int,
        // hence the cast.
        const std::u16string n(1, static_cast<char16_t>(u'0' + row));
        // InsertItem gives back the index of the new row and sets the text of column 0; further
        // columns are filled by SetItemText.
        EXPECT_EQ(list.InsertItem(row, u"row " + n), row);
        list.SetItemText(row, 1, u"value " + n);
    }
}

TEST_F(ControlsTest, AListHoldsColumnsRowsAndCellTexts) {
    RunWith([&](Win::Dow dialog) {
        Win::ListView list = Wrap<Win::ListView>(dialog, kList);
        Fill(list);
        auto* tree = ControlAs<QTreeWidget>(dialog, kList);
        EXPECT_EQ(tree->headerItem()->text(0), "Option");
        EXPECT_EQ(tree->headerItem()->text(1), "Value");
        EXPECT_EQ(list.ColumnWidth(0), 90);
        list.SetColumnWidth(1, 55);
        EXPECT_EQ(list.ColumnWidth(1), 55);
        EXPECT_EQ(list.ItemCount(), 5);
        EXPECT_EQ(list.ItemText(3, 0), u"row 3");
        EXPECT_EQ(list.ItemText(3, 1), u"value 3");
        // Asking for a row that does not exist gives an empty text.
        EXPECT_EQ(list.ItemText(9, 0), u"");
        // A row inserted at the front moves the others down.
        EXPECT_EQ(list.InsertItem(0, u"first"), 0);
        EXPECT_EQ(list.ItemText(1, 0), u"row 0");
        // A column inserted in front takes the first place.
        list.InsertColumn(0, u"Mark", 20);
        // Existing cells move along with their columns: "row 0" is now found in column 1, and the
        // new column 0 starts empty.
        EXPECT_EQ(tree->headerItem()->text(1), "Option");
        EXPECT_EQ(list.ItemText(1, 1), u"row 0");
        EXPECT_EQ(list.ItemText(1, 0), u"");
        list.DeleteAllItems();
        EXPECT_EQ(list.ItemCount(), 0);
    });
}

// The pen on a cell's rectangle (taken from SubItemRect and the list's
// client co-ordinates) taps that very cell.
TEST_F(ControlsTest, APenTapOnASubItemRectTellsThatCell) {
    Win::Rect cell;
    RunWith([&](Win::Dow dialog) {
        Win::ListView list = Wrap<Win::ListView>(dialog, kList);
        Fill(list);
        auto* tree = ControlAs<QTreeWidget>(dialog, kList);
        cell = list.SubItemRect(2, 1);
        // Column 0 is 90 wide, so column 1 starts 90 to the right of the viewport's left edge.
        EXPECT_EQ(cell.left, tree->viewport()->geometry().left() + 90);
        EXPECT_EQ(cell.Width(), 70);
        EXPECT_GE(cell.top, tree->header()->geometry().bottom());
        // SubItemRect counts from the list's own corner, but the click goes to the viewport, which
        // lies below the header; the point is therefore mapped from one to the other.
        const QPoint middle = tree->viewport()->mapFrom(tree, WinQt::ToQRect(cell).center());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, middle);
        EXPECT_EQ(list.SelectedItem(), 2);
        EXPECT_EQ(list.FocusedItem(), 2);
        // Rows are 0 to 4 and columns 0 and 1, so row 5 and column 2 are the first ones past the
        // end; both give an empty rectangle.
        EXPECT_EQ(list.SubItemRect(5, 0), (Win::Rect{}));
        EXPECT_EQ(list.SubItemRect(0, 2), (Win::Rect{}));
    });
    const std::vector<std::string> seen = SeenFrom(kList);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "code -2 item 2 sub 1"), seen.end());
}

TEST_F(ControlsTest, ClickItemSelectsTheRowAndTellsTheCell) {
    RunWith([&](Win::Dow dialog) {
        Win::ListView list = Wrap<Win::ListView>(dialog, kList);
        Fill(list);
        list.ClickItem(3, 0);
        EXPECT_EQ(list.SelectedItem(), 3);
        list.SelectItem(-1);
        EXPECT_EQ(list.SelectedItem(), -1);
    });
    // The change of selection (-101) is told before the click (-2). Clearing the selection from
    // the program is told as well, with item -1.
    EXPECT_THAT(SeenFrom(kList),
                ElementsAre("code -101 item 3 sub 0", "code -2 item 3 sub 0", "code -101 item -1 sub 0"));
}

TEST_F(ControlsTest, EnsureVisibleScrollsARowIntoTheList) {
    RunWith([&](Win::Dow dialog) {
        Win::ListView list = Wrap<Win::ListView>(dialog, kList);
        list.InsertColumn(0, u"Option", 90);
        for (int row = 0; row < 60; ++row) {
            list.InsertItem(row, u"row");
        }
        auto* tree = ControlAs<QTreeWidget>(dialog, kList);
        // The viewport keeps its place while its rows scroll, so one rectangle serves both checks;
        // SubItemRect is asked again because the row's place changes.
        const QRect visible = tree->viewport()->geometry();
        EXPECT_FALSE(visible.contains(WinQt::ToQRect(list.SubItemRect(59, 0))));
        list.EnsureVisible(59);
        EXPECT_TRUE(visible.contains(WinQt::ToQRect(list.SubItemRect(59, 0))));
    });
}

TEST(ListView, TheScrollBarWidthIsTheStyles) {
    EXPECT_EQ(Win::ListView::ScrollBarWidth(),
              QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Guards against the first check passing with both widths 0.
    EXPECT_GT(Win::ListView::ScrollBarWidth(), 0);
}

}  // namespace
}  // namespace DialogTest
