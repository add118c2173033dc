/*
 * Drives a real channel list in an offscreen window and checks what it paints, selects, scrolls
 * and reports to its sink. Each test builds its own ListWindow, usually adds rows, then sends pen
 * or key events, scroll requests or direct calls and compares the state that results. The font
 * decides the row height, so row positions and visible counts are worked out with the list's own
 * geometry functions rather than written as numbers. Pixel checks read what was last painted, so a
 * change is followed by Render before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Kiv/src/ListView/ChannelColumns.h"
#include "Kiv/src/ListView/ListLook.h"
#include "Kiv/src/ListView/PrettyScrollBar.h"
#include "Kiv/src/ListView/RowGeometry.h"
#include "ListWindowSupport.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"
#include "WinLib2/Window/Controller.h"
#include "WinLib2/Window/Maker.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"

namespace {

using test::ListWindow;

// The rectangles of the row drawn in slot of the list in window.
RowAreas SlotAreas(ListWindow& window, int slot) {
    // A slot counts from the top of the visible part, not from row 0: in a list scrolled to row
    // 20, slot 0 shows row 20. The area comes from the list's picture, which is narrower while the
    // scroll bar shows.
    TableView& list = window.List();
    Win::Size area{list.Picture().Width(), list.Picture().Height()};
    return AreasOf(RowRect(area, list.RowHeight(), slot), 16, list.ColumnAt(0).width);
}

QPoint TextPoint(ListWindow& window, int slot) {
    RowAreas areas = SlotAreas(window, slot);
    // Ten pixels into the text and halfway down the row, clear of the picture and of the row's
    // edges.
    return {areas.text.left + 10, areas.row.top + areas.row.Height() / 2};
}

QPoint PicturePoint(ListWindow& window, int slot) {
    RowAreas areas = SlotAreas(window, slot);
    // Eight pixels in is the middle of the 16-pixel picture.
    return {areas.picture.left + 8, areas.row.top + areas.row.Height() / 2};
}

std::vector<int> Codes(const test::RecordingSink& sink) {
    std::vector<int> codes;
    for (const Win::Notification& n : sink.received)
        codes.push_back(n.code);
    return codes;
}

TEST(ListWindow, RowHeightComesFromTheFontAndTheIcons) {
    ListWindow window;
    TableView& list = window.List();
    EXPECT_GT(list.LineHeight(), 0);
    // The taller of the text line and 18 pixels decides, plus 2: a line height of 15 gives rows of
    // 20 pixels, one of 22 gives rows of 24.
    EXPECT_EQ(list.RowHeight(), 2 + std::max(list.LineHeight(), 18));
}

TEST(ListWindow, ColumnsFollowTheWidthAndTheSynchronizedColumnSetting) {
    test::TempFolder registry;
    // The registry is switched before the window is made, because the ListWindow constructor
    // already adds the channel columns. The folder is this test's own, so the setting written
    // below stays out of the registry the other tests start with.
    test::UseRegistryIn(registry);
    ListWindow window;
    TableView& list = window.List();
    ASSERT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.ColumnAt(0).width, 140);
    EXPECT_EQ(list.ColumnAt(1).width, 57);
    EXPECT_EQ(list.ColumnAt(2).width, 13);
    EXPECT_EQ(list.ColumnAt(1).alignment, ColumnAlignment::eRight);

    Win::SimpleKey key;
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
    ASSERT_TRUE(key.SetNumber(u"Show synchronized column", 0));
    // Writing the setting changes no widths by itself here; the layout is run again to pick it up.
    // The 13 pixels of the hidden column go to the middle one, 57 + 13 = 70, so the three widths
    // still add up to 210.
    LayOutChannelColumns(list);
    EXPECT_EQ(list.ColumnAt(0).width, 140);
    EXPECT_EQ(list.ColumnAt(1).width, 70);
    EXPECT_EQ(list.ColumnAt(2).width, 0);
}

TEST(ListWindow, GroundPanelSelectionAndSeparatorAtTheirPixels) {
    ListWindow window;
    window.AddRows(3);
    window.List().SetCell(0, 1, u"1.50 kB");
    // With nothing selected, Down selects row 0 without a pen event, so the selection colours can
    // be checked with no notification involved.
    test::PressKey(window.ListWidget(), Qt::Key_Down);
    window.Render();
    ASSERT_EQ(window.List().SelectedRow(), 0);
    window.SaveScreenshot("listview-selected");

    // The panel begins at x 3 and its last column is x 236, which leaves three ground pixels on
    // either side of the 240. The point (3, 1) lies within the panel's columns and is still ground
    // because the corner is rounded.
    EXPECT_EQ(window.Pixel(0, 0), ListLook::kGround);
    EXPECT_EQ(window.Pixel(2, 100), ListLook::kGround) << "left margin";
    EXPECT_EQ(window.Pixel(100, 0), ListLook::kGround) << "top margin";
    EXPECT_EQ(window.Pixel(100, 211), ListLook::kGround) << "bottom margin";
    EXPECT_EQ(window.Pixel(3, 1), ListLook::kGround) << "outside the rounded corner";
    EXPECT_EQ(window.Pixel(10, 3), ListLook::kPanel);
    EXPECT_EQ(window.Pixel(236, 150), ListLook::kPanel) << "no bar: the panel reaches the right margin";
    EXPECT_EQ(window.Pixel(237, 150), ListLook::kGround);

    TableView& list = window.List();
    RowAreas first = SlotAreas(window, 0);
    // The frame is one pixel thick: one step in from both the left and the top edge is already
    // fill. The corner pixel itself is left unchecked.
    Win::Rect highlight = HighlightRect(first, list.RowHeight(), list.LineHeight());
    EXPECT_EQ(window.Pixel(highlight.left + 1, highlight.top + 1), ListLook::kSelectedFill);
    EXPECT_EQ(window.Pixel(highlight.left, highlight.top + 1), ListLook::kSelected) << "frame";
    EXPECT_EQ(window.Pixel(highlight.left + 1, highlight.top), ListLook::kSelected) << "frame";
    RowAreas second = SlotAreas(window, 1);
    // The same spot one row height lower falls in row 1, which must show plain panel.
    EXPECT_EQ(window.Pixel(highlight.left + 1, highlight.top + 1 + list.RowHeight()), ListLook::kPanel)
        << "an unselected row";

    int separator = SeparatorY(first.row.top, list.RowHeight(), list.LineHeight());
    // If the separator fell at or below the row's bottom, the checks after it would look at pixels
    // of the next row, so the test stops here instead.
    ASSERT_LT(separator, first.row.bottom) << "the font's line leaves room for the separator";
    EXPECT_EQ(window.Pixel(first.row.left, separator), ListLook::kSeparator);
    // The right edge is exclusive, so right - 1 is the row's last pixel; the line runs over the
    // full row width.
    EXPECT_EQ(window.Pixel(first.row.right - 1, separator), ListLook::kSeparator);
    EXPECT_EQ(window.Pixel(second.text.left + 40, separator + list.RowHeight()), ListLook::kSeparator);
}

TEST(ListWindow, TheCheckPictureFollowsTheCheckState) {
    ListWindow window;
    window.AddRows(1);
    RowAreas row = SlotAreas(window, 0);
    // Collects the whole picture rectangle of row 0 from the window as last painted. Comparing
    // complete pixel lists shows both that a checked row looks different and that unchecking
    // brings back exactly the first picture.
    auto picture = [&] {
        std::vector<Win::Colour> pixels;
        for (int y = row.picture.top; y < row.picture.bottom; ++y)
            for (int x = row.picture.left; x < row.picture.right; ++x)
                pixels.push_back(window.Pixel(x, y));
        return pixels;
    };
    std::vector<Win::Colour> unchecked = picture();
    // The count equals the size only if the rectangle is bare panel, so one pixel of another
    // colour is enough to pass.
    EXPECT_NE(std::count(unchecked.begin(), unchecked.end(), ListLook::kPanel), unchecked.size())
        << "a picture";
    window.List().SetCheckState(0, 1);
    window.Render();
    EXPECT_NE(picture(), unchecked);
    window.List().SetCheckState(0, 0);
    window.Render();
    EXPECT_EQ(picture(), unchecked);
}

TEST(ListWindow, LongTextsEndInDotsAndAShortColumnShowsTheFirstLetter) {
    ListWindow window;
    window.AddRows(2);
    TableView& list = window.List();
    list.SetName(0, u"A channel with a name far too long for the list");
    list.SetCell(0, 1, u"1.50 kB");
    window.Render();
    std::u16string shown = list.ShownText(0, 0);
    // Fewer than three characters would make size() - 3 wrap round to a huge position and substr
    // throw. Four is the least a shortened text can have here: one letter and three dots.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 3), u"...");
    EXPECT_EQ(shown.substr(0, shown.size() - 3), list.TextOf(0, 0).substr(0, shown.size() - 3));
    EXPECT_EQ(list.ShownText(1, 0), u"Channel 2") << "a name that fits stays whole";
    EXPECT_EQ(list.ShownText(0, 1), u"1.50 kB");

    // The column is now 22 pixels wide, too narrow for even a short name, yet the first letter
    // must stay readable.
    list.SetColumnWidth(0, 16 + 2 + 4);
    window.Render();
    EXPECT_EQ(list.ShownText(0, 0), u"A...");
    list.SetName(1, u"Abc");
    // A three-letter name gives one letter and two dots, so the shown text is no longer than the
    // name itself. The new name counts at once, before anything is painted.
    EXPECT_EQ(list.ShownText(1, 0), u"A..");
    window.Render();
    window.SaveScreenshot("listview-short-column");
    // Nothing of the name leaks past its column into the (empty) size column.
    RowAreas row = SlotAreas(window, 1);
    // Looks only at the height of the text line, which keeps the separator out of the check. The x
    // range starts at 22, the first pixel after the narrowed column, and row 1 has no size text
    // that could colour it. ASSERT ends the test at the first wrong pixel instead of reporting
    // hundreds.
    int lineTop = TextTop(row.row.top, list.RowHeight(), list.LineHeight());
    for (int y = lineTop; y < lineTop + list.LineHeight(); ++y)
        for (int x = row.row.left + 22; x < row.row.left + 40; ++x)
            ASSERT_EQ(window.Pixel(x, y), ListLook::kPanel) << x << "," << y;
}

TEST(ListWindow, TheScrollBarShowsOnlyWhenRowsOverflow) {
    ListWindow window;
    window.AddRows(3);
    TableView& list = window.List();
    EXPECT_FALSE(window.BarWidget()->isVisible());
    EXPECT_EQ(list.Picture().Width(), 240) << "the list uses its full width";

    // Brings the list to 30 rows, more than fit in 213 pixels. The bar takes 13 pixels from the
    // list's width, so the list keeps 227 and the bar begins at x 227.
    window.AddRows(27);
    int visible = VisibleRowCount(213, list.RowHeight());
    ASSERT_LT(visible, 30);
    EXPECT_TRUE(window.BarWidget()->isVisible());
    EXPECT_EQ(list.Picture().Width(), 240 - 13);
    EXPECT_EQ(window.BarWidget()->geometry(), QRect(227, 0, 13, 213));
    // The range is in rows: the maximum is the index of the last row, 29 for 30 rows, and the page
    // is the number of whole rows in view.
    ScrollRange range = list.ScrollBar()->Range();
    EXPECT_EQ(range.minimum, 0);
    EXPECT_EQ(range.maximum, 29);
    EXPECT_EQ(range.page, visible);
    EXPECT_EQ(range.position, 0);
    window.SaveScreenshot("listview-scrolled");

    // The bar as seen: arrow boxes, the thumb at the top of the track, the track.
    ThumbPlace thumb = ThumbGeometry(range, 213);
    // These pixels come from the picture of the whole window, because the bar is a window of its
    // own and not part of the list's picture. Co-ordinates inside the bar are therefore offset by
    // 227.
    EXPECT_EQ(window.ScreenPixel(227 + 1, 9), (Win::Colour{0, 12, 123})) << "up arrow box";
    EXPECT_EQ(window.ScreenPixel(227 + 6, 8), (Win::Colour{255, 255, 255})) << "up arrow";
    EXPECT_EQ(window.ScreenPixel(227, 9), (Win::Colour{255, 255, 255})) << "frame";
    EXPECT_EQ(window.ScreenPixel(227 + 1, thumb.top + 1), (Win::Colour{0, 12, 123})) << "thumb";
    EXPECT_EQ(window.ScreenPixel(227 + 6, thumb.top + thumb.length / 2), (Win::Colour{255, 255, 255}))
        << "grip";
    EXPECT_EQ(window.ScreenPixel(227 + 6, thumb.top + thumb.length + 20), (Win::Colour{192, 192, 192}))
        << "track";
    EXPECT_EQ(window.ScreenPixel(227 + 1, 213 - 9), (Win::Colour{0, 12, 123})) << "down arrow box";

    // Removing from the front until three rows are left must also undo the bar's effects: it
    // hides, and the list gets its full width back.
    while (list.RowCount() > 3)
        list.RemoveRow(0);
    window.Render();
    EXPECT_FALSE(window.BarWidget()->isVisible());
    EXPECT_EQ(list.Picture().Width(), 240);
    EXPECT_EQ(list.FirstVisibleRow(), 0);
}

TEST(ListWindow, PenDownOnThePictureAndOnTheText) {
    ListWindow window;
    window.AddRows(3);
    test::Tap(window.ListWidget(), PicturePoint(window, 1));
    EXPECT_EQ(window.List().SelectedRow(), -1) << "a tap on the picture selects nothing";
    test::Tap(window.ListWidget(), TextPoint(window, 2));
    EXPECT_EQ(window.List().SelectedRow(), 2);
    // Both taps are reported, but only the one on the text selects. The item is the row index, and
    // the id is the 7 that ListWindow gave the list when it created it.
    ASSERT_EQ(Codes(window.sink), (std::vector<int>{kListPictureTapped, kListTextTapped}));
    EXPECT_EQ(window.sink.received[0].item, 1);
    EXPECT_EQ(window.sink.received[1].item, 2);
    EXPECT_EQ(window.sink.received[1].id, 7);
    EXPECT_EQ(window.sink.received[1].from, window.List().Window());

    // Slot 3 is the first place without a row when there are three. A tap there clears the
    // selection and sends nothing, so the sink still holds two notifications.
    RowAreas below = SlotAreas(window, 3);
    test::Tap(window.ListWidget(), {below.text.left + 10, below.row.top + 5});
    EXPECT_EQ(window.List().SelectedRow(), -1) << "a pen down outside the rows clears the selection";
    EXPECT_EQ(window.sink.received.size(), 2u);
}

TEST(ListWindow, HoldDoubleTapAndRightButtonOnTheText) {
    ListWindow window;
    window.AddRows(3);
    QPoint at = TextPoint(window, 1);
    test::PenDown(window.ListWidget(), at);  // held until the recognizer gives up waiting
    // The hold has already been reported while the press was handled, so lifting the pen adds no
    // further notification; the three codes expected below leave no room for one.
    test::PenUp(window.ListWidget(), at);
    test::DoubleTap(window.ListWidget(), TextPoint(window, 2));
    test::PenDown(window.ListWidget(), TextPoint(window, 0), Qt::RightButton);
    Win::ProcessPendingMessages();
    ASSERT_EQ(Codes(window.sink), (std::vector<int>{kListTapAndHold, kListDoubleTapped, kListTapAndHold}));
    // The press was given in the list's own co-ordinates, while the notification carries a screen
    // point, so the expected value is converted first.
    Win::Point screen = window.List().Window().ClientToScreen({at.x(), at.y()});
    EXPECT_EQ(window.sink.received[0].item, 1);
    EXPECT_EQ(window.sink.received[0].point, screen);
    EXPECT_EQ(window.sink.received[1].item, 2);
    EXPECT_EQ(window.sink.received[2].item, 0);
    EXPECT_EQ(window.List().SelectedRow(), 0) << "the right button selects the row it is pressed on";
}

TEST(ListWindow, UpAndDownKeys) {
    ListWindow window;
    QWidget* list = window.ListWidget();
    test::PressKey(list, Qt::Key_Down);
    EXPECT_EQ(window.List().SelectedRow(), -1) << "an empty list";
    window.AddRows(3);
    test::PressKey(list, Qt::Key_Up);
    EXPECT_EQ(window.List().SelectedRow(), -1) << "Up with nothing selected";
    test::PressKey(list, Qt::Key_Down);
    EXPECT_EQ(window.List().SelectedRow(), 0) << "Down with nothing selected";
    test::PressKey(list, Qt::Key_Up);
    EXPECT_EQ(window.List().SelectedRow(), 0) << "Up on the first row";
    test::PressKey(list, Qt::Key_Down);
    test::PressKey(list, Qt::Key_Down);
    test::PressKey(list, Qt::Key_Down);
    EXPECT_EQ(window.List().SelectedRow(), 2) << "Down on the last row";
    test::PressKey(list, Qt::Key_Up);
    EXPECT_EQ(window.List().SelectedRow(), 1);
    // Selecting with the keys is silent: the sink hears of taps and holds, but not of these moves.
    EXPECT_TRUE(window.sink.received.empty());
}

TEST(ListWindow, KeysScrollTheSelectionIntoView) {
    ListWindow window;
    window.AddRows(30);
    TableView& list = window.List();
    int visible = VisibleRowCount(213, list.RowHeight());
    // The first Down selects row 0, so as many presses as there are whole visible rows end on row
    // visible - 1. One more has to scroll by a single row.
    for (int n = 0; n < visible; ++n)
        test::PressKey(window.ListWidget(), Qt::Key_Down);
    EXPECT_EQ(list.SelectedRow(), visible - 1);
    EXPECT_EQ(list.FirstVisibleRow(), 0) << "the last whole row is selected without scrolling";
    test::PressKey(window.ListWidget(), Qt::Key_Down);
    EXPECT_EQ(list.SelectedRow(), visible);
    EXPECT_EQ(list.FirstVisibleRow(), 1);
    EXPECT_EQ(list.ScrollBar()->Range().position, 1);
    for (int n = 0; n < visible; ++n)
        test::PressKey(window.ListWidget(), Qt::Key_Up);
    EXPECT_EQ(list.SelectedRow(), 0);
    EXPECT_EQ(list.FirstVisibleRow(), 0);
}

TEST(ListWindow, ScrollRequestsMoveTheFirstVisibleRowAndTheBar) {
    ListWindow window;
    window.AddRows(30);
    TableView& list = window.List();
    Win::Dow bar = list.ScrollBar()->Window();
    int visible = VisibleRowCount(213, list.RowHeight());
    // The position counts only for the two thumb requests and is 0 elsewhere. With ten whole rows
    // in view, tracking to 25 stops at 30 - 10 = 20, the next line down stays there, and a page up
    // gives 10. The thumb position request leaves the first row alone, and tracking to 0 goes back
    // to the top. The steps build on one another, so their order matters.
    const struct {
        int request;
        int position;
        int first;
    } steps[] = {
        {Win::kSbLineDown, 0, 1},
        {Win::kSbLineDown, 0, 2},
        {Win::kSbLineUp, 0, 1},
        {Win::kSbThumbTrack, 25, 30 - visible},
        {Win::kSbLineDown, 0, 30 - visible},
        {Win::kSbPageUp, 0, 30 - 2 * visible},
        {Win::kSbThumbPosition, 3, 30 - 2 * visible},
        {Win::kSbThumbTrack, 0, 0},
    };
    for (const auto& step : steps) {
        Win::SendVScroll(list.Window(), step.request, step.position, bar);
        EXPECT_EQ(list.FirstVisibleRow(), step.first) << step.request << " " << step.position;
        EXPECT_EQ(list.ScrollBar()->Range().position, step.first);
    }
    Win::SendVScroll(list.Window(), Win::kSbPageDown, 0, bar);
    // Rows 0 to visible - 1 were whole, so a page down puts row visible first: the row that was
    // cut off at the bottom is now shown in full.
    EXPECT_EQ(list.FirstVisibleRow(), visible) << "the cut row comes to the top";
    window.Render();
    window.SaveScreenshot("listview-paged");
    EXPECT_EQ(list.ShownText(visible, 0), u"Channel " + Win::ToWide(std::to_string(visible + 1)));
}

TEST(ListWindow, TheBarsArrowsTrackAndThumbScrollTheList) {
    ListWindow window;
    window.AddRows(30);
    TableView& list = window.List();
    QWidget* bar = window.BarWidget();
    // Co-ordinates are the bar's own: x 6 is the middle of its 13 pixels, and y 204 lies in the
    // down arrow's box. No messages are pumped before the check, so the scroll has to happen
    // within the press.
    test::PenDown(bar, {6, 213 - 9});
    EXPECT_EQ(list.FirstVisibleRow(), 1) << "the down arrow sends one line down at once";
    test::PenUp(bar, {6, 213 - 9});
    test::PenDown(bar, {6, 200});
    test::PenUp(bar, {6, 200});
    EXPECT_GT(list.FirstVisibleRow(), 1) << "the track below the thumb pages down";
    int paged = list.FirstVisibleRow();

    ThumbPlace thumb = ThumbGeometry(list.ScrollBar()->Range(), 213);
    // The pen grips the thumb 2 pixels below its top and keeps that offset while dragging. Moving
    // to y 20 thus puts the thumb's top at 18, the start of the track, which is row 0. Moving to y
    // 400, far below the 213-pixel bar, is held at the last position.
    QPoint grip{6, thumb.top + 2};
    test::PenDown(bar, grip);
    test::PenMove(bar, {6, 18 + 2});
    EXPECT_EQ(list.FirstVisibleRow(), 0) << "the thumb dragged to the top";
    test::PenMove(bar, {6, 400});
    EXPECT_EQ(list.FirstVisibleRow(), 30 - VisibleRowCount(213, list.RowHeight())) << "and to the bottom";
    test::PenUp(bar, {6, 400});
    EXPECT_NE(list.FirstVisibleRow(), paged);
    test::PenDown(bar, {6, 9});
    test::PenUp(bar, {6, 9});
    EXPECT_EQ(list.FirstVisibleRow(), 30 - VisibleRowCount(213, list.RowHeight()) - 1) << "the up arrow";
}

TEST(ListWindow, RowOperationsKeepTheSelectionWithItsRow) {
    ListWindow window;
    window.AddRows(5);
    TableView& list = window.List();
    // Rows run from 0 to 4, so index 9 and index -1 ask for rows that do not exist; they answer 0
    // and -1 instead of failing.
    EXPECT_EQ(list.UserValue(9), 0u);
    EXPECT_EQ(list.CheckState(-1), -1);
    EXPECT_EQ(list.CheckState(0), 0) << "new rows start unchecked";
    test::Tap(window.ListWidget(), TextPoint(window, 2));
    ASSERT_EQ(list.SelectedRow(), 2);

    // The selected row has user value 3 and is followed through each step. The insert moves it
    // from 2 to 3, the removal back to 2, moving up to 1, and the two moves down to 3. The values
    // then read 1, 2, 4, 3, 5.
    list.InsertRow(0, u"New", 99);
    EXPECT_EQ(list.SelectedRow(), 3);
    list.RemoveRow(0);
    EXPECT_EQ(list.SelectedRow(), 2);
    list.MoveRowUp(2);
    EXPECT_EQ(list.SelectedRow(), 1);
    EXPECT_EQ(list.UserValue(1), 3u);
    list.MoveRowDown(1);
    list.MoveRowDown(2);
    EXPECT_EQ(list.SelectedRow(), 3);
    EXPECT_EQ(list.UserValue(3), 3u);
    list.MoveRowDown(4);
    EXPECT_EQ(list.UserValue(4), 5u) << "the last row cannot move down";

    // Sorting by falling value gives 5, 4, 3, 2, 1, so the selected row with value 3 goes from
    // index 3 to index 2.
    list.Sort([](const TableRow& a, const TableRow& b) { return a.userValue > b.userValue; });
    EXPECT_EQ(list.UserValue(0), 5u);
    EXPECT_EQ(list.UserValue(4), 1u);
    EXPECT_EQ(list.UserValue(list.SelectedRow()), 3u) << "the selection follows its row";

    list.InsertColumn(99, {3, u"Extra", 10, ColumnAlignment::eCentre});
    EXPECT_EQ(list.ColumnAt(3).title, u"Extra") << "a column inserted past the end is appended";
    // There are columns 0 to 3 at this point, so removing column 7 and sizing column -1 must
    // change nothing. Removing column 3 then leaves the original three.
    list.RemoveColumn(7);
    list.SetColumnWidth(-1, 5);
    list.RemoveColumn(3);
    EXPECT_EQ(list.ColumnCount(), 3);
    list.SetCheckState(5, 1);
    list.SetName(-1, u"Nobody");
    list.SetCell(5, 1, u"0.00 B");
    list.RemoveRow(5);
    EXPECT_EQ(list.InsertRow(-3, u"First", 42), 0) << "positions are clamped";
    // The answer 6 also proves that RemoveRow(5) did nothing: five rows plus the one inserted at
    // the front make six, and the last is appended after them.
    EXPECT_EQ(list.InsertRow(77, u"Last", 43), 6);
    // The higher index goes first, because removing row 0 would shift the last row down to 5.
    list.RemoveRow(6);
    list.RemoveRow(0);

    list.SetCell(0, 2, u" !");
    list.SetCell(0, 2, u" \u221A");
    EXPECT_EQ(list.TextOf(0, 2), u" \u221A");
    EXPECT_EQ(list.RowCount(), 5);
}

TEST(ListWindow, RemovingTheSelectedRowClearsTheSelectionAndKeepsTheListFilled) {
    ListWindow window;
    window.AddRows(30);
    TableView& list = window.List();
    int visible = VisibleRowCount(213, list.RowHeight());
    // Tracking to 29 is limited to the last position that still fills the list. With ten whole
    // rows in view that is row 20, which slot 0 then shows and the tap selects.
    Win::SendVScroll(list.Window(), Win::kSbThumbTrack, 29, list.ScrollBar()->Window());
    ASSERT_EQ(list.FirstVisibleRow(), 30 - visible);
    test::Tap(window.ListWidget(), TextPoint(window, 0));
    ASSERT_EQ(list.SelectedRow(), 30 - visible);
    list.RemoveRow(30 - visible);
    EXPECT_EQ(list.SelectedRow(), -1);
    // In the same example 29 rows remain, so the first row may be at most 19; staying at 20 would
    // leave an empty place at the bottom.
    EXPECT_EQ(list.FirstVisibleRow(), 29 - visible) << "pulled back so that the list stays filled";
    EXPECT_EQ(list.ScrollBar()->Range().maximum, 28);
}

TEST(ListWindow, ResizingMovesTheBarAndDrawsAtTheNewSize) {
    ListWindow window;
    window.AddRows(8);
    EXPECT_FALSE(window.BarWidget()->isVisible());
    // Rows are at least 20 pixels high, so eight need 160 or more and cannot fit in 120, although
    // they did fit in 213.
    window.ListWidget()->resize(200, 120);
    window.Render();
    EXPECT_TRUE(window.BarWidget()->isVisible()) << "eight rows no longer fit";
    EXPECT_EQ(window.BarWidget()->geometry(), QRect(200 - 13, 0, 13, 120));
    EXPECT_EQ(window.List().Picture().Width(), 200 - 13);
    EXPECT_EQ(window.List().Picture().Height(), 120);
    EXPECT_EQ(window.Pixel(200 - 13 - 1, 60), ListLook::kGround) << "the right margin at the new width";
    EXPECT_EQ(window.List().ScrollBar()->Range().page, VisibleRowCount(120, window.List().RowHeight()));
}

TEST(ListWindow, AHeldArrowIsDrawnPressedAndRepeats) {
    ListWindow window;
    window.AddRows(30);
    TableView& list = window.List();
    QWidget* bar = window.BarWidget();
    QPoint arrow{6, 213 - 4};
    test::PenDown(bar, arrow);
    window.Render();
    EXPECT_EQ(window.ScreenPixel(227 + 1, 213 - 9), (Win::Colour{123, 12, 0})) << "pressed";
    // The repeats arrive only while events are handled, so the test pumps until the list has moved
    // three rows, with PumpUntil's default limit as the way out.
    EXPECT_TRUE(test::PumpUntil([&] { return list.FirstVisibleRow() >= 3; })) << "repeated line down";
    test::PenUp(bar, arrow);
    int first = list.FirstVisibleRow();
    window.Render();
    EXPECT_EQ(window.ScreenPixel(227 + 1, 213 - 9), (Win::Colour{0, 12, 123})) << "normal again";
    // The condition never holds, so this just runs events for 300 milliseconds and gives a stray
    // repeat the time to show itself.
    test::PumpUntil([] { return false; }, 300);
    EXPECT_EQ(list.FirstVisibleRow(), first) << "no repeat after the pen is lifted";
}

TEST(ListWindow, AHorizontalBarIsTheVerticalOneOnItsSide) {
    ListWindow window;
    Win::UserControlMaker maker(kPrettyScrollBarClass, window.List().Window(), 9);
    // The rectangle is 136 wide and 13 high, and this shape is what makes the bar horizontal. The
    // list has no rows, so its own bar is hidden and does not get in the way.
    maker.SetPosition({0, 150, 136, 163});
    Win::ErrorHolder err;
    auto* bar = dynamic_cast<PrettyScrollBar*>(maker.Create(nullptr, err));
    ASSERT_FALSE(err);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsVertical());
    // Range 0 to 19 is 20 units, with a page of 5 and position 4. Two arrow boxes of 18 pixels
    // leave a track of 136 - 36 = 100, so the thumb is 100 * 5 / 20 = 25 long and starts at 18 +
    // 100 * 4 / 20 = 38. The pixels below rely on these numbers: x 30 is still track, x 39 is
    // thumb and x 50 is its middle.
    bar->SetScrollInfo({kSifAll, 0, 19, 5, 4});
    window.Render();
    window.SaveScreenshot("listview-horizontal-bar");
    EXPECT_EQ(window.ScreenPixel(2, 156), (Win::Colour{0, 12, 123})) << "left arrow box";
    EXPECT_EQ(window.ScreenPixel(10, 156), (Win::Colour{255, 255, 255})) << "its triangle";
    EXPECT_EQ(window.ScreenPixel(2, 150), (Win::Colour{255, 255, 255})) << "frame";
    EXPECT_EQ(window.ScreenPixel(30, 152), (Win::Colour{192, 192, 192})) << "track before the thumb";
    EXPECT_EQ(window.ScreenPixel(39, 152), (Win::Colour{0, 12, 123})) << "thumb from 38 for 25 pixels";
    EXPECT_EQ(window.ScreenPixel(50, 156), (Win::Colour{255, 255, 255})) << "grip line across the thumb";
    EXPECT_EQ(window.ScreenPixel(133, 156), (Win::Colour{0, 12, 123})) << "right arrow box";
}

}  // namespace
