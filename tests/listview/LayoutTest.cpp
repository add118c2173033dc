/*
 * Checks the arithmetic behind the list view with plain numbers, without opening a window: row
 * heights, column widths, shortened texts, the rectangles of a row and the row under a point. The
 * geometry builds up in steps: a slot gives a row rectangle, that is split into picture and text
 * areas, and hit testing searches those areas. Only the column setting depends on outside state, a
 * temporary registry.
 */
#include <gtest/gtest.h>

#include <string>

#include "Kiv/src/ListView/ColumnLayout.h"
#include "Kiv/src/ListView/RowGeometry.h"
#include "Kiv/src/ListView/TextShortening.h"
#include "TestSupport.h"
#include "WinLib2/Registry.h"
#include "registry/RawRegistry.h"

namespace {

// The icon needs two pixels of its own before the row's two are added: max(13, 16 + 2) + 2 = 20,
// and max(19, 18) + 2 = 21.
TEST(ListLayout, RowHeightTakesTheLargerOfLineAndIconPlusTwo) {
    EXPECT_EQ(RowHeight(13, 16), 20);
    EXPECT_EQ(RowHeight(19, 16), 21);
    EXPECT_EQ(RowHeight(18, 16), 20);
    EXPECT_EQ(RowHeight(14, 0), 16);
}

TEST(ListLayout, VisibleRowsAreTheWholeRowsInsideThePanelPadding) {
    // 213 - 1 - 3 - 10 = 199 pixels of rows.
    EXPECT_EQ(VisibleRowCount(213, 20), 9);
    // One pixel more gives 200, exactly ten rows. A panel smaller than its padding and a row
    // height of zero both give no rows.
    EXPECT_EQ(VisibleRowCount(214, 20), 10);
    EXPECT_EQ(VisibleRowCount(10, 20), 0);
    EXPECT_EQ(VisibleRowCount(213, 0), 0);
}

TEST(ListLayout, ColumnsShareTheClientWidthLessPaddingMarginsBarAndOnePixel) {
    EXPECT_EQ(AvailableColumnWidth(240), 210);
    EXPECT_EQ(AvailableColumnWidth(20), 0);
    // In these cases the first column is two thirds rounded down and the status column a
    // sixteenth, and the middle one takes the rest, so nothing is lost to rounding: 100 gives 66,
    // 6 and 100 - 66 - 6 = 28.
    const struct {
        int available;
        bool status;
        ChannelColumnWidths widths;
    } cases[] = {
        {210, true, {140, 57, 13}}, {210, false, {140, 70, 0}}, {100, true, {66, 28, 6}},
        {15, true, {10, 5, 0}},     {0, true, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChannelColumns(c.available, c.status), c.widths) << c.available << " " << c.status;
}

class SynchronizedColumnSetting : public ::testing::Test {
protected:
    // The registry is replaced before the test body runs, so the key is really absent at the first
    // check.
    SynchronizedColumnSetting() { test::UseRegistryIn(_folder); }
    test::TempFolder _folder;
};

TEST_F(SynchronizedColumnSetting, ShownUnlessTheValueReadsZero) {
    EXPECT_TRUE(IsSynchronizedColumnShown()) << "no key";
    Win::SimpleKey key;
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
    EXPECT_TRUE(IsSynchronizedColumnShown()) << "no value";
    ASSERT_TRUE(key.SetNumber(u"Show synchronized column", 0));
    EXPECT_FALSE(IsSynchronizedColumnShown());
    ASSERT_TRUE(key.SetNumber(u"Show synchronized column", 1));
    EXPECT_TRUE(IsSynchronizedColumnShown());
    ASSERT_TRUE(key.SetText(u"Show synchronized column", u"0"));
    EXPECT_TRUE(IsSynchronizedColumnShown()) << "a text is no number";

    // Big-endian numbers of exactly four bytes count too.
    test::RawRegistry raw(_folder.Narrow("registry.sqlite3"));
    // The lengths are explicit because the data consists largely of zero bytes. The three zero
    // bytes would hide the column if they were read as a number, so showing it proves that they
    // are not.
    const struct {
        int type;
        std::string data;
        bool shown;
    } cases[] = {
        {5, std::string(4, '\0'), false},
        {5, std::string("\0\0\0\1", 4), true},
        {4, std::string(3, '\0'), true},  // not four bytes: the default
    };
    for (const auto& c : cases) {
        // The raw access stores types and lengths that SetNumber and SetText do not offer, in
        // place of the value set before.
        ASSERT_TRUE(raw.InsertValue(Win::Registry::kLocalMachine, "Software\\Brindle\\Kiv",
                                    "Show synchronized column", c.type, c.data));
        EXPECT_EQ(IsSynchronizedColumnShown(), c.shown) << c.type << " " << c.data.size();
    }
}

// Every character 5 pixels wide.
int FiveEach(std::u16string_view text) {
    return static_cast<int>(text.size()) * 5;
}

TEST(TextShortening, DotsReplaceTheEndUntilTheTextFits) {
    // At 5 pixels a character "Channel" takes 35, so at 34 it becomes "Cha..." with 30. The
    // minimum form can be wider than asked: "C..." takes 20 pixels where only 5 are available.
    const struct {
        const char16_t* text;
        int width;
        const char16_t* shown;
    } cases[] = {
        {u"Channel", 35, u"Channel"},  // fits exactly
        {u"Channel", 34, u"Cha..."},   // one character less, the last three dots
        {u"Channel", 29, u"Ch..."},
        {u"Channel", 5, u"C..."},  // never shorter than the first letter and dots
        {u"Chan", 15, u"C..."},    // fewer than five: first letter, then dots
        {u"Ab", 5, u"A."},
        {u"Ab", 10, u"Ab"},
        {u"", 0, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenToFit(c.text, c.width, FiveEach), c.shown) << c.width;
}

TEST(RowGeometry, RowsAreLaidFromTheTopPaddingAndTheLastMayBeCut) {
    Win::Size area{227, 213};
    DrawnRows all = DrawnRowsFrom(area, 20, 0, 3);
    EXPECT_EQ(all.last, 2);
    EXPECT_TRUE(all.lastWhole);
    DrawnRows many = DrawnRowsFrom(area, 20, 4, 30);
    // Counting starts at row 4, so the whole rows are 4 to 12.
    EXPECT_EQ(many.last, 13);  // nine whole rows and one cut
    EXPECT_FALSE(many.lastWhole);
    EXPECT_EQ(RowRect(area, 20, 0), (Win::Rect{8, 6, 219, 26}));
    // RowRect takes the slot on the screen, not the row's number. Slot 9 starts at 6 + 9 * 20 =
    // 186 and would end at 206, but the rows' area ends at 205.
    EXPECT_EQ(RowRect(area, 20, 9), (Win::Rect{8, 186, 219, 205}));
    // With last below first, a loop over the drawn rows does nothing.
    EXPECT_EQ(DrawnRowsFrom(area, 20, 0, 0).last, -1);
}

TEST(RowGeometry, PictureTextHighlightAndSeparatorOfARow) {
    RowAreas areas = AreasOf({8, 6, 219, 26}, 16, 140);
    EXPECT_EQ(areas.picture, (Win::Rect{8, 6, 24, 26}));
    EXPECT_EQ(areas.text, (Win::Rect{26, 6, 219, 26}));
    // Line height 14 in a row of 20: the text line runs from 9 to 23.
    EXPECT_EQ(TextTop(6, 20, 14), 9);
    // The highlight starts at the picture's right edge and reaches one pixel above and below the
    // text line, from 8 to 24.
    EXPECT_EQ(HighlightRect(areas, 20, 14), (Win::Rect{24, 8, 219, 24}));
    EXPECT_EQ(SeparatorY(6, 20, 14), 25);
    // The separator lies two pixels below the text line: with height 18 the line runs from 7 to
    // 25, which puts it at 27, past the row's end at 26.
    EXPECT_EQ(SeparatorY(6, 20, 18), 27) << "outside the row: not drawn";
    EXPECT_EQ(AreasOf({8, 6, 219, 26}, 16, 10).picture.right, 18) << "clipped to a narrow first column";
}

TEST(RowGeometry, APointHitsThePictureTheTextOrNothingOfADrawnRow) {
    std::vector<TableRow> rows(3);
    for (int slot = 0; slot < 3; ++slot)
        rows[slot].areas = AreasOf(RowRect({227, 213}, 20, slot), 16, 140);
    DrawnRows drawn{0, 2, true};
    // The point at x = 25 falls in the gap between picture (up to 24) and text (from 26): it still
    // reports row 1, but no part. The slots end at 66, so y = 70 is below them all.
    const struct {
        Win::Point p;
        int row;
        RowPart part;
    } cases[] = {
        {{10, 10}, 0, RowPart::ePicture}, {{30, 10}, 0, RowPart::eText},   {{25, 30}, 1, RowPart::eNone},
        {{100, 50}, 2, RowPart::eText},   {{100, 70}, -1, RowPart::eNone}, {{2, 10}, -1, RowPart::eNone},
    };
    for (const auto& c : cases) {
        RowHit hit = HitTest(rows, drawn, c.p);
        EXPECT_EQ(hit.row, c.row) << c.p.x << "," << c.p.y;
        EXPECT_EQ(hit.part, c.part) << c.p.x << "," << c.p.y;
    }
    // Row 0 still has its areas filled in, and the point lies inside them, so the drawn range has
    // to decide.
    EXPECT_EQ(HitTest(rows, {1, 2, true}, {30, 10}).row, -1) << "rows above the first visible are not hit";
}

}  // namespace
