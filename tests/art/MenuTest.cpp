// Menus made from templates: items found by id at any depth, checked,
// grayed and renamed; pop-ups tracked at a point, answered by a person (key
// presses) or by the test's answerer.
#ifdef KIV_ART_TESTS

#include <QKeyEvent>
#include <QMenu>

#include "ArtSupport.h"
#include "WinLib2/Qt/MenuItems.h"
#include "WinLib2/Window/Menu.h"
#include "WinLib2/Window/PopupMenuAnswerer.h"

namespace {

using Win::MenuItem;

// The tests lean on these positions and ids. Counted from 0, the separator takes index 1, so Sort
// is at 2 and Cache at 3, and Deeper is at index 1 inside Cache. Items 40 and 41 differ in their
// last two flags, which are first grayed, then checked. A new entry in front shifts the indices
// used below.
std::vector<MenuItem> Template() {
    return {
        MenuItem::Command(1, u"One"),
        MenuItem::Separator(),
        MenuItem::SubMenu(u"Sort", {MenuItem::Command(20, u"By name"), MenuItem::Command(21, u"By size")}),
        MenuItem::SubMenu(u"Cache", {MenuItem::Command(30, u"On exit"),
                                     MenuItem::SubMenu(u"Deeper", {MenuItem::Command(31, u"Now")})}),
        {40, u"Grayed", {}, true, false},
        {41, u"Checked", {}, false, true},
    };
}

// What a person sees of an item: its check mark.
bool ShowsCheckMark(Win::Menu menu, int id) {
    // An id that is not found gives a null action and counts as showing no mark, so a wrong id
    // fails the positive checks instead of crashing.
    QAction* action = WinQt::FindCommand(WinQt::ToMenu(menu.Rep()), id);
    return action && action->isCheckable() && action->isChecked();
}

// The answerer is set for the whole program, not for one menu, and the tests set lambdas that
// refer to their own locals. Clearing it after each test keeps a later Track from calling into a
// finished one.
class PopupMenuTest : public ::testing::Test {
protected:
    void TearDown() override { Win::SetPopupMenuAnswerer(nullptr); }
};

TEST(Menu, CountsItemsWithSeparatorsAndFindsSubMenusByIndex) {
    Win::PopupMenu popup(Template());
    Win::Menu menu = popup.Handle();
    // Four items with text and state of their own plus the two sub-menus would be five without the
    // separator; the items inside sub-menus are not counted.
    EXPECT_EQ(menu.ItemCount(), 6);
    EXPECT_EQ(menu.SubMenu(2).ItemCount(), 2);
    EXPECT_EQ(menu.SubMenu(3).SubMenu(1).ItemText(31), u"Now");
    // Commands at 0 and 4, the separator at 1, one index past the last item and a negative one:
    // each gives an empty handle.
    for (int notASubMenu : {0, 1, 4, 6, -1})
        EXPECT_FALSE(menu.SubMenu(notASubMenu)) << notASubMenu;
}

TEST(Menu, TemplateStatesShow) {
    Win::PopupMenu popup(Template());
    Win::Menu menu = popup.Handle();
    EXPECT_FALSE(menu.IsItemEnabled(40));
    EXPECT_TRUE(menu.IsItemEnabled(1));
    EXPECT_TRUE(menu.IsItemChecked(41));
    EXPECT_TRUE(ShowsCheckMark(menu, 41));
    EXPECT_FALSE(menu.IsItemChecked(1));
    EXPECT_FALSE(ShowsCheckMark(menu, 1));
}

TEST(Menu, ChecksGraysAndRenamesByIdAtAnyDepth) {
    Win::PopupMenu popup(Template());
    Win::Menu menu = popup.Handle();
    // The changes go through the top menu although 31 lies two levels down. They are then read
    // through the sub-menus' handles, which shows that both reach the same items.
    menu.CheckItem(31, true);
    menu.EnableItem(20, false);
    menu.SetItemText(30, u"Current size:  1.25 MB");

    Win::Menu deeper = menu.SubMenu(3).SubMenu(1);
    EXPECT_TRUE(deeper.IsItemChecked(31));
    EXPECT_TRUE(ShowsCheckMark(deeper, 31));
    EXPECT_FALSE(menu.SubMenu(2).IsItemEnabled(20));
    EXPECT_EQ(menu.SubMenu(3).ItemText(30), u"Current size:  1.25 MB");

    // Undone through the top menu as well, so that setting and clearing are both covered.
    menu.CheckItem(31, false);
    menu.EnableItem(20, true);
    EXPECT_FALSE(menu.IsItemChecked(31));
    EXPECT_FALSE(ShowsCheckMark(menu, 31));
    EXPECT_TRUE(menu.IsItemEnabled(20));
}

TEST(Menu, UnknownIdsAndEmptyHandlesChangeNothing) {
    Win::PopupMenu popup(Template());
    Win::Menu menu = popup.Handle();
    // Reading an unknown id must give the neutral answers too: not checked, not enabled, and an
    // empty text even after SetItemText was called for it.
    for (int id : {0, 999}) {
        menu.CheckItem(id, true);
        menu.SetItemText(id, u"x");
        EXPECT_FALSE(menu.IsItemChecked(id));
        EXPECT_FALSE(menu.IsItemEnabled(id));
        EXPECT_EQ(menu.ItemText(id), u"");
    }
    // The sub-menus' own items keep their titles; id 0 is none of them.
    EXPECT_EQ(WinQt::ToMenu(menu.SubMenu(2).Rep())->title(), "Sort");

    // A default-made handle stands for no menu: changes are ignored, the count is 0 and its
    // sub-menu is empty again.
    Win::Menu none;
    none.CheckItem(1, true);
    EXPECT_EQ(none.ItemCount(), 0);
    EXPECT_FALSE(none.SubMenu(0));
    EXPECT_FALSE(none.IsItemChecked(1));
}

TEST_F(PopupMenuTest, TheAnswerersChoiceIsTrackedIfAPersonCouldMakeIt) {
    Win::PopupMenu popup(Template());
    const struct {
        int answer;
        int tracked;
    } cases[] = {
        {1, 1},   {21, 21}, {31, 31}, {41, 41},  // commands, also in sub-menus
        {0, 0},                                  // dismissed
        {40, 0},                                 // grayed
        {999, 0},                                // not in the menu
    };
    // Track hands the menu to the answerer and passes the answer on only if that item could be
    // chosen: 31 comes back as 31, while grayed 40 and unknown 999 come back as 0, the same as a
    // dismissal.
    for (const auto& c : cases) {
        std::vector<Win::Menu> shown;
        // Capturing shown and c by reference works because the answerer runs inside the Track call
        // below; the next round replaces it.
        Win::SetPopupMenuAnswerer([&](Win::Menu menu) {
            shown.push_back(menu);
            return c.answer;
        });
        EXPECT_EQ(popup.Track(Win::Dow(), {10, 10}), c.tracked) << c.answer;
        // Must hold before shown[0] is read, and shows that one Track asks exactly once.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], popup.Handle());
    }
}

TEST_F(PopupMenuTest, SettingAnAnswererAnswersTheOneBefore) {
    Win::SetPopupMenuAnswerer([](Win::Menu) { return 7; });
    // Passing nullptr removes the answerer and still returns the one that was set, so a caller can
    // put it back later.
    Win::PopupMenuAnswerer before = Win::SetPopupMenuAnswerer(nullptr);
    ASSERT_TRUE(before);
    EXPECT_EQ(before(Win::Menu()), 7);
}

// sendEvent delivers the event before it returns and does not take ownership, so both events can
// live on the stack.
void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

TEST_F(PopupMenuTest, APersonChoosesAtThePointAndTheCheckMarkStays) {
    Win::PopupMenu popup(Template());
    test::Watchdog watchdog;
    QPoint openedAt;
    // Has to exist before Track is called, because Track returns only with the choice and the keys
    // must be sent while the menu is open.
    test::WhenOpen choose(test::WhenOpen::ePopup, [&](QWidget* menu) {
        openedAt = menu->geometry().topLeft();
        // One, Sort, Cache, then Checked: the grayed item is skipped.
        for (int i = 0; i < 4; ++i)
            PressKey(menu, Qt::Key_Down);
        PressKey(menu, Qt::Key_Return);
    });
    EXPECT_EQ(popup.Track(Win::Dow(), {50, 60}), 41);
    EXPECT_EQ(openedAt, QPoint(50, 60));
    // Qt flips a checkable action when it is triggered, so choosing 41 would clear its mark. Track
    // must leave the state as the program set it, both in the handle's answer and in what is
    // shown.
    EXPECT_TRUE(popup.Handle().IsItemChecked(41));
    EXPECT_TRUE(ShowsCheckMark(popup.Handle(), 41));
}

TEST_F(PopupMenuTest, APersonDismissesWithEscape) {
    Win::PopupMenu popup(Template());
    test::Watchdog watchdog;
    test::WhenOpen dismiss(test::WhenOpen::ePopup, [](QWidget* menu) { PressKey(menu, Qt::Key_Escape); });
    // Escape gives 0, the same result as an answerer that returns 0.
    EXPECT_EQ(popup.Track(Win::Dow(), {50, 60}), 0);
}

}  // namespace

#endif
