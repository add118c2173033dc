// The menu bar on a recording owner: where it sits, what its buttons show,
// and what reaches the owner when a pop-up opens, an item is chosen or a
// tool button is pressed.
#ifdef KIV_ART_TESTS

#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "ArtSupport.h"
#include "FrameworkOwner.h"
#include "WinLib2/Window/MenuBar.h"
#include "WinLib2/Window/PopupMenuAnswerer.h"

namespace {

using Win::MenuBarButton;
using Win::MenuItem;

MenuBarButton Tool(int image, int command, std::u16string toolTip) {
    MenuBarButton button;
    button.kind = MenuBarButton::eTool;
    // Index of a picture in the bar's bitmap strip, 16 pixels wide each: image 4 covers columns 64
    // to 79.
    button.image = image;
    button.command = command;
    button.toolTip = std::move(toolTip);
    return button;
}

// Kiv's bar: the pop-up, then the tools between separators.
std::vector<MenuBarButton> Buttons() {
    // Press and PopupMenuAt count every entry of this list, separators included: 0 is the pop-up,
    // 1, 3 and 7 are separators, 2 is Synchronize, 4 to 6 are the channel tools, and 8 and 9 move
    // a channel.
    MenuBarButton popup;
    popup.kind = MenuBarButton::ePopup;
    popup.text = u"Menu";
    popup.items = {MenuItem::Command(40012, u"Select all channels"),
                   MenuItem::SubMenu(u"Sort channels", {MenuItem::Command(40020, u"By name")}),
                   MenuItem::Command(40016, u"Exit Larkvale")};
    MenuBarButton separator;
    return {popup,
            separator,
            Tool(0, 40001, u"Synchronize"),
            separator,
            Tool(1, 40002, u"New channel"),
            Tool(2, 40003, u"Clear channels"),
            Tool(3, 40004, u"Delete channels"),
            separator,
            Tool(4, 40005, u"Move channel up"),
            Tool(5, 40006, u"Move channel down")};
}

// The same picture, but for rounding in semi-transparent pixels.
bool LooksAlike(const QImage& shown, const QImage& drawn) {
    // Both pictures get the same format with colours not multiplied by alpha, so that their
    // channels can be compared one by one.
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage b = drawn.convertToFormat(QImage::Format_ARGB32);
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int alpha = qAlpha(q);
            if (std::abs(qAlpha(p) - alpha) > 1)
                return false;
            // A colour that was multiplied by its alpha and divided again can be off by about 255
            // / alpha. Opaque pixels must match exactly, alpha 128 allows 255 / 128 + 1 = 2, and
            // alpha 51 allows 6. The max only keeps the division from failing at alpha 0, where
            // the colour is not compared.
            const int tolerance = alpha == 255 ? 0 : 255 / std::max(alpha, 1) + 1;
            if (alpha > 0 &&
                (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                 std::abs(qBlue(p) - qBlue(q)) > tolerance))
                return false;
        }
    }
    return true;
}

// Puts Kiv's bar on a recording owner of 240 x 294, the size from which the tests work out their
// positions.
class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        _owner.resize(240, 294);
        _owner.show();
        Win::ErrorHolder err;
        _bar.Create(_owner.Handle(), Buttons(), 116, 6, err);
        ASSERT_FALSE(err) << test::TextOf(err);
    }
    // Answerers set by the tests capture their locals and the fixture, so none may stay behind for
    // the next test.
    void TearDown() override { Win::SetPopupMenuAnswerer(nullptr); }

    QWidget* BarWidget() const { return WinQt::ToWidget(_bar.Window().Handle()); }
    // Finds the pop-up's button and the six tools but no separators, so these indexes differ from
    // those of Press: New channel is 2 here and 4 there.
    std::vector<QToolButton*> ToolButtons() const {
        const QList<QToolButton*> found =
            BarWidget()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
        return std::vector<QToolButton*>(found.begin(), found.end());
    }

    test::RecordingOwner _owner;
    // Declared after _owner and so destroyed before it.
    Win::MenuBar _bar;
};

TEST_F(MenuBarTest, LiesAlongTheBottomAndFollowsTheOwnersWidth) {
    EXPECT_EQ(_bar.Height(), 26);
    EXPECT_EQ(BarWidget()->parentWidget(), &_owner);
    EXPECT_TRUE(BarWidget()->isVisible());
    // The bar fills the last 26 rows: 294 - 26 = 268. After the resize below it is 400 - 26 = 374.
    EXPECT_EQ(BarWidget()->geometry(), QRect(0, 268, 240, 26));

    _owner.resize(320, 400);
    // Events are processed until the bar has followed, so the test does not depend on the move
    // happening inside resize.
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return BarWidget()->geometry() == QRect(0, 374, 320, 26); }))
        << "bar at " << BarWidget()->geometry().x() << "," << BarWidget()->geometry().y() << " "
        << BarWidget()->geometry().width() << "x" << BarWidget()->geometry().height();
}

TEST_F(MenuBarTest, KeepsTheDesktopsColoursOnADarkOwner) {
    QPalette dark = _owner.palette();
    dark.setColor(QPalette::Window, QColor(0, 12, 123));
    // Qt passes a parent's palette on to its children, so the bar would turn dark as well unless
    // it kept colours of its own.
    _owner.setPalette(dark);
    _owner.setAutoFillBackground(true);
    const QImage seen = _owner.grab().toImage();
    // Row 100 is bare owner; row 280 below lies inside the bar, which starts at 268.
    EXPECT_EQ(seen.pixelColor(120, 100), QColor(0, 12, 123));
    EXPECT_EQ(seen.pixelColor(230, 280),
              QApplication::palette().color(QPalette::Window));  // right of the tools
}

TEST_F(MenuBarTest, ToolButtonsShowTheirPictureAndToolTipInOrder) {
    const std::vector<QToolButton*> buttons = ToolButtons();
    ASSERT_EQ(buttons.size(), 7u);
    EXPECT_EQ(buttons[0]->text(), "Menu");
    EXPECT_EQ(buttons[0]->toolTip(), "");
    const char* tips[] = {"Synchronize",     "New channel",     "Clear channels",
                          "Delete channels", "Move channel up", "Move channel down"};
    const QImage strip(":/kiv/bitmap/116.png");
    for (int i = 0; i < 6; ++i) {
        QToolButton* button = buttons[i + 1];
        EXPECT_EQ(button->toolTip(), tips[i]);
        EXPECT_TRUE(LooksAlike(button->icon().pixmap(16, 16).toImage(), strip.copy(i * 16, 0, 16, 16)))
            << tips[i];
    }
}

TEST_F(MenuBarTest, ToolButtonsSendTheirCommands) {
    // Entry 2 is Synchronize, 40001. The click uses the other numbering, where 2 is New channel,
    // 40002, and entry 9 is the last tool, 40006.
    _bar.Press(2);
    ToolButtons()[2]->click();  // a tap on New channel
    _bar.Press(9);
    EXPECT_EQ(_owner.log, (std::vector<std::string>{"command 40001", "command 40002", "command 40006"}));
}

TEST_F(MenuBarTest, SeparatorsAndBadIndexesDoNothing) {
    // The three separators, one past the last entry, and a negative index.
    for (int index : {1, 3, 7, 10, -1})
        _bar.Press(index);
    EXPECT_TRUE(_owner.log.empty());
    // Entry 2 exists but is a tool, so it has no menu; 10 is past the end.
    EXPECT_FALSE(_bar.PopupMenuAt(2));
    EXPECT_FALSE(_bar.PopupMenuAt(10));
}

TEST_F(MenuBarTest, TheOwnerPreparesThePopupBeforeItIsChosenFrom) {
    Win::Menu menu = _bar.PopupMenuAt(0);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu.ItemCount(), 3);
    Win::Menu prepared;
    _owner.onInitMenuPopup = [&](Win::Menu m, int) {
        prepared = m;
        m.EnableItem(40012, false);
        m.SetItemText(40016, u"Exit now");
    };
    // Logs what the menu looks like at the moment of choosing. The shared log then proves the
    // order: prepared first, shown with the changes, and the command last.
    Win::SetPopupMenuAnswerer([&](Win::Menu shown) {
        _owner.log.push_back("shown " + Win::ToNarrow(shown.ItemText(40016)) +
                             (shown.IsItemEnabled(40012) ? "" : ", 40012 grayed"));
        return 40016;
    });
    _bar.Press(0);
    EXPECT_EQ(prepared, menu);
    EXPECT_EQ(_owner.log,
              (std::vector<std::string>{"init 0", "shown Exit now, 40012 grayed", "command 40016"}));
}

TEST_F(MenuBarTest, NoCommandWhenThePopupIsDismissedOrAGrayedItemAnswered) {
    _owner.onInitMenuPopup = [](Win::Menu m, int) { m.EnableItem(40012, false); };
    // 0 stands for a dismissed menu; 40012 is the item the handler has just grayed. Both presses
    // still prepare the menu, hence two "init 0" lines and no command.
    for (int answer : {0, 40012}) {
        Win::SetPopupMenuAnswerer([answer](Win::Menu) { return answer; });
        _bar.Press(0);
    }
    EXPECT_EQ(_owner.log, (std::vector<std::string>{"init 0", "init 0"}));
}

TEST_F(MenuBarTest, ATapOnThePopupButtonOpensTheMenuAboveTheBar) {
    test::Watchdog watchdog;
    QRect opened;
    test::WhenOpen choose(test::WhenOpen::ePopup, [&](QWidget* popup) {
        // Noted while the pop-up is open, since the checks run after it has closed.
        opened = popup->geometry();
        // Down highlights the first item and Return chooses it, which gives 40012, Select all
        // channels.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(popup, &down);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(popup, &enter);
    });
    ToolButtons()[0]->click();
    const QPoint barTop = BarWidget()->mapToGlobal(QPoint(0, 0));
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_LE(opened.bottom(), barTop.y());
    EXPECT_EQ(opened.left(), ToolButtons()[0]->mapToGlobal(QPoint(0, 0)).x());
    EXPECT_EQ(_owner.log, (std::vector<std::string>{"init 0", "command 40012"}));
}

TEST(MenuBar, OnAFrameworkWindowItsCommandsAndPreparationsReachTheController) {
    test::FrameworkOwner owner({0, 0, 240, 294});
    Win::MenuBar bar;
    Win::ErrorHolder err;
    bar.Create(owner.window, Buttons(), 116, 6, err);
    ASSERT_FALSE(err) << test::TextOf(err);
    EXPECT_EQ(bar.Window().Parent(), owner.window);
    // Win::Rect takes the right and bottom edges, where QRect takes width and height: this is the
    // same 240 x 26 bar at row 268.
    EXPECT_EQ(bar.Window().WindowRect(), (Win::Rect{0, 294 - 26, 240, 294}));

    Win::SetPopupMenuAnswerer([](Win::Menu) { return 40016; });
    bar.Press(0);
    // A plain TEST has no fixture to clear the answerer for it.
    Win::SetPopupMenuAnswerer(nullptr);
    bar.Press(4);
    // The submenu counts as one item, so the pop-up has three.
    EXPECT_EQ(owner.log,
              (std::vector<std::string>{"OnInitMenuPopup 0 3 items", "OnCommand 40016", "OnCommand 40002"}));
}

TEST(MenuBar, CreateFailsWithoutAnOwnerOrWithoutItsPictures) {
    test::RecordingOwner owner;
    const struct {
        const char* what;
        Win::Dow owner;
        int bitmap;
        int imageCount;
    } cases[] = {
        {"no owner", Win::Dow(), 116, 6},
        {"no such bitmap", owner.Handle(), 999, 6},
        {"fewer pictures than asked", owner.Handle(), 116, 7},
    };
    for (const auto& c : cases) {
        Win::ErrorHolder err;
        Win::MenuBar bar;
        bar.Create(c.owner, Buttons(), c.bitmap, c.imageCount, err);
        EXPECT_EQ(test::TextOf(err), "MenuBar::Create: failed to create a menu bar") << c.what;
        EXPECT_FALSE(bar.Window()) << c.what;
        EXPECT_EQ(bar.Height(), 0);
        // Entry 2 would send 40001 on a working bar; after a failed Create it must send nothing,
        // as the empty log below confirms.
        bar.Press(2);
    }
    // A failed Create must not leave a half-made bar among the owner's children.
    EXPECT_TRUE(owner.findChildren<QWidget*>().empty());
    EXPECT_TRUE(owner.log.empty());
}

}  // namespace

#endif
