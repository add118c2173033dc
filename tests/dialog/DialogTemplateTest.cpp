// A dialog made from a template: its title and size, and every item as a Qt
// control at its identifier with its text, style and pixel geometry.

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <cmath>

#include "DialogTestSupport.h"
#include "WinLib2/Qt/DialogFont.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Messages.h"

namespace DialogTest {
namespace {

using Win::ControlClass;

// The average width is the mean advance of the 52 Latin letters, rounded,
// as the platform measures it; the height is that of a line as Qt lays it
// out (the font's exact height rounded up).
TEST(DialogUnits, AQuarterOfTheLettersAverageWidthAndAnEighthOfTheFontHeight) {
    // The expected values are worked out here from the font itself, so the test holds whichever
    // font the machine supplies.
    const QFontMetrics metrics(WinQt::DialogFont());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Dividing the advance of 52 letters by 26 gives twice the average, and adding 1 before
    // halving rounds it. An advance of 312 gives 12, then 13 / 2 = 6; 338 gives 13, then 14 / 2 =
    // 7, the average of 6.5 rounded up.
    const int width = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const int line = static_cast<int>(std::ceil(QFontMetricsF(WinQt::DialogFont()).height()));
    // Four horizontal units make one letter width and eight vertical units one line, so 12 and 24
    // units make three of each.
    EXPECT_EQ(Win::DialogUnitsToPixels({4, 8, 12, 24}), (Win::Rect{width, line, 3 * width, 3 * line}));
    EXPECT_EQ(Win::DialogUnitsToPixels({0, 0, 0, 0}), (Win::Rect{}));
    // Rounded to the nearest pixel, as the platform's mapping does.
    const Win::Rect half = Win::DialogUnitsToPixels({0, 0, 2, 4});
    // Half a letter width, with half the divisor added first so that a remainder of one half
    // rounds up: a width of 5 gives 12 / 4 = 3, not 2. The height below works alike, a line of 13
    // giving 56 / 8 = 7.
    EXPECT_EQ(half.right, (2 * width + 2) / 4);
    EXPECT_EQ(half.bottom, (4 * line + 4) / 8);
}

// The templates are drawn for a font whose letters are 6 pixels wide on
// average; the dialogs take the largest size of the family that is no wider.
TEST(DialogUnits, TheFontIsTheLargestSizeNoWiderThanTheTemplatesFont) {
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const auto averageWidth = [&](const QFont& font) {
        return (QFontMetrics(font).horizontalAdvance(letters) / 26 + 1) / 2;
    };
    QFont font = WinQt::DialogFont();
    EXPECT_LE(font.pixelSize(), 11);
    EXPECT_LE(averageWidth(font), 6);
    // At 11 pixels the size has reached its upper limit, and a larger one need not be too wide.
    // Below that, one pixel more must exceed the average of 6, or a larger size would have been
    // possible.
    if (font.pixelSize() < 11) {
        font.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(averageWidth(font), 6);
    }
    // 160 units are exactly 40 letter widths, so nothing is rounded: an average of 6 gives 240
    // pixels.
    EXPECT_EQ(Win::DialogUnitsToPixels({0, 0, 160, 8}).Width(), 160 * averageWidth(WinQt::DialogFont()) / 4);
}

class DialogTemplateTest : public DialogFixture {};

// The tests depend on the order here: the group box comes first, before the controls it frames,
// and the import button is read back as items[1]. Rectangles hold edges, not sizes, so the
// dialog's own is 150 by 144 units.
Win::DialogTemplate EveryKindOfControl() {
    Win::DialogTemplate t;
    t.id = 104;
    t.title = u"Larkvale";
    t.rect = {10, 20, 160, 164};
    t.items = {
        Item(ControlClass::eGroupBox, 1010, u"Group", {2, 2, 158, 60}),
        Item(ControlClass::ePushButton, 1053, u"Import channel settings...", {4, 140, 90, 154},
             Win::kStyleDefaultButton),
        Item(ControlClass::ePushButton, Win::kIdCancel, u"Cancel", {100, 140, 150, 154}),
        Item(ControlClass::eCheckBox, 1004, u"After ActiveSync", {4, 10, 80, 20}),
        Item(ControlClass::eRadioButton, 1005, u"Never", {4, 22, 80, 32}, Win::kStyleDisabled),
        Item(ControlClass::eEdit, 1000, u"typed", {4, 34, 80, 46}, Win::kStyleHidden | Win::kStyleReadOnly),
        Item(ControlClass::eEdit, 1006, u"12", {84, 34, 100, 46}, Win::kStyleDigitsOnly),
        Item(ControlClass::eStatic, 1047, u"D:", {84, 10, 100, 20}, Win::kStyleAlignRight),
        Item(ControlClass::eListView, 1001, u"", {4, 62, 156, 130}),
        Item(ControlClass::eProgressBar, 1050, u"", {4, 132, 156, 138}),
    };
    return t;
}

QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

TEST_F(DialogTemplateTest, EveryItemIsAControlAtItsIdentifierWithItsTextAndPlace) {
    const Win::DialogTemplate t = EveryKindOfControl();
    RecordingController controller;
    // The step is queued before Run, which returns only when the dialog has ended. It may
    // therefore hold t and controller by reference, as both outlive the dialog's event loop.
    WhenRunning([&](Win::Dow dialog) {
        QWidget* widget = WinQt::ToWidget(dialog.Handle());
        EXPECT_EQ(dialog.Text(), u"Larkvale");
        EXPECT_EQ(dialog.Child(1004).Text(), u"After ActiveSync");
        EXPECT_EQ(dialog.Child(1010).Text(), u"Group");
        EXPECT_EQ(dialog.Child(1000).Text(), u"typed");
        // The size is the difference of the converted edges. Converting the 150 units of width by
        // themselves could round differently.
        const Win::Rect pixels = Win::DialogUnitsToPixels(t.rect);
        EXPECT_EQ(widget->size(), QSize(pixels.Width(), pixels.Height()));
        for (const Win::DialogItem& item : t.items) {
            SCOPED_TRACE(item.id);
            QWidget* control = ControlOf(dialog, item.id);
            // A failed ASSERT leaves only this lambda, not the test. EndDialog is then skipped,
            // and the dialog runs until the watchdog ends it.
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(Win::Dow(WinQt::ToHandle(control)).Id(), item.id);
            EXPECT_EQ(Win::Dow(WinQt::ToHandle(control)).WindowRect(),
                      Win::DialogUnitsToPixels(item.rect));
            EXPECT_EQ(control->property(WinQt::kControlStyleProperty).toUInt(), item.style);
            // Qt calls a control visible only while its window is shown too, so this has to be
            // checked while the dialog runs.
            EXPECT_EQ(control->isVisible(), (item.style & Win::kStyleHidden) == 0);
            EXPECT_EQ(control->isEnabled(), (item.style & Win::kStyleDisabled) == 0);
        }
        // One holder serves both lookups, so the successful one comes first: it must leave the
        // holder empty before the unknown identifier 4711 fills it.
        Win::ErrorHolder err;
        Win::Dow found;
        found.Init(dialog, 1006, err);
        EXPECT_FALSE(err);
        EXPECT_EQ(found.Handle(), WinQt::ToHandle(ControlOf(dialog, 1006)));
        found.Init(dialog, 4711, err);
        EXPECT_TRUE(err.Holds(Win::kNoDialogItem));
        auto* import = ControlAs<QPushButton>(dialog, 1053);
        ASSERT_NE(import, nullptr);
        EXPECT_EQ(import->text(), Q(t.items[1].text));
        EXPECT_TRUE(import->isDefault());
        EXPECT_EQ(ControlAs<QPushButton>(dialog, Win::kIdCancel)->text(), "Cancel");
        EXPECT_EQ(ControlAs<QCheckBox>(dialog, 1004)->text(), "After ActiveSync");
        EXPECT_EQ(ControlAs<QRadioButton>(dialog, 1005)->text(), "Never");
        auto* hiddenEdit = ControlAs<QLineEdit>(dialog, 1000);
        ASSERT_NE(hiddenEdit, nullptr);
        EXPECT_EQ(hiddenEdit->text(), "typed");
        EXPECT_TRUE(hiddenEdit->isReadOnly());
        auto* digits = ControlAs<QLineEdit>(dialog, 1006);
        ASSERT_NE(digits, nullptr);
        EXPECT_NE(digits->validator(), nullptr);
        auto* label = ControlAs<QLabel>(dialog, 1047);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "D:");
        // The alignment may carry a vertical flag as well, so the right-hand bit is tested alone.
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
        EXPECT_EQ(ControlAs<QGroupBox>(dialog, 1010)->title(), "Group");
        auto* list = ControlAs<QTreeWidget>(dialog, 1001);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->rootIsDecorated());
        EXPECT_EQ(list->columnCount(), 0);
        EXPECT_NE(ControlAs<QProgressBar>(dialog, 1050), nullptr);
        // The value 5 must come back as the result of Run below, which shows that the step reached
        // its end.
        controller.EndDialog(5);
    });
    EXPECT_EQ(Run(t, controller), 5);
}

// The group box was listed first and the check box lies inside it: the
// pen reaches the check box, not the frame.
TEST_F(DialogTemplateTest, AGroupBoxLiesBeneathTheControlsItFrames) {
    const Win::DialogTemplate t = EveryKindOfControl();
    RecordingController controller;
    WhenRunning([&](Win::Dow dialog) {
        QWidget* box = ControlOf(dialog, 1010);
        QWidget* check = ControlOf(dialog, 1004);
        // childAt expects a point in the dialog's coordinates, and geometry() gives one because
        // the check box is a direct child of the dialog. The centre, at 42 by 15 units, also lies
        // within the group box, so the stacking order decides which control is found.
        QWidget* top = WinQt::ToWidget(dialog.Handle())->childAt(check->geometry().center());
        EXPECT_TRUE(top == check || check->isAncestorOf(top));
        EXPECT_NE(top, box);
        controller.EndDialog(0);
    });
    Run(t, controller);
}

TEST_F(DialogTemplateTest, ADialogIsPlacedRelativeToItsOwner) {
    QWidget owner;
    owner.setGeometry(50, 60, 240, 294);
    owner.show();
    Win::DialogTemplate t;
    t.rect = {8, 16, 108, 96};
    RecordingController controller;
    WhenRunning([&](Win::Dow dialog) {
        QWidget* widget = WinQt::ToWidget(dialog.Handle());
        const Win::Rect pixels = Win::DialogUnitsToPixels(t.rect);
        EXPECT_EQ(widget->parentWidget(), &owner);
        // The template's left and top count from the corner of the owner's client area, not from
        // that of the screen. With letters 6 pixels wide, 8 units put the dialog 12 pixels to the
        // right of that corner.
        EXPECT_EQ(widget->geometry().topLeft(), owner.mapToGlobal(QPoint(pixels.left, pixels.top)));
        controller.EndDialog(0);
    });
    Run(t, controller, WinQt::ToHandle(&owner));
}

}  // namespace
}  // namespace DialogTest
