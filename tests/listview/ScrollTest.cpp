/*
 * Checks the arithmetic of a list view without opening a window: which row comes first after a
 * scroll request, where the thumb stands on the bar, and how rows are sorted. The scroll and thumb
 * tests run tables of plain values through free functions and name the failing case. The sort
 * tests seed std::rand first, because the pivots depend on it and a failure must be repeatable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Kiv/src/ListView/RandomPivotSort.h"
#include "Kiv/src/ListView/ScrollBarGeometry.h"
#include "Kiv/src/ListView/ScrollRequests.h"
#include "WinLib2/Window/Messages.h"

namespace {

// Row indexes count from 0 and last is inclusive. With 9 visible rows, first 4 and last 13 mean
// that rows 4 to 12 are whole and row 13 is cut, so lastWhole is false.
ListScrollState State(int count, int visible, int first, int last, bool lastWhole) {
    return {count, visible, {first, last, lastWhole}};
}

TEST(ScrollRequests, NewFirstVisibleRow) {
    using namespace Win;
    // A first row is kept between 0 and count - visible. Page down brings a cut last row to the
    // top (13 stays 13) but goes one past a whole one (13 gives 14); from 27 it stops at 30 - 9 =
    // 21. Page up subtracts the visible rows: 12 - 9 = 3.
    const struct {
        const char* what;
        int request;
        int position;
        ListScrollState state;
        int first;
    } cases[] = {
        {"line up", kSbLineUp, 0, State(30, 9, 4, 13, false), 3},
        {"line up at the top", kSbLineUp, 0, State(30, 9, 0, 9, false), 0},
        {"line down", kSbLineDown, 0, State(30, 9, 4, 13, false), 5},
        {"line down, last row cut", kSbLineDown, 0, State(10, 9, 0, 9, false), 1},
        {"line down, last row whole at the end", kSbLineDown, 0, State(10, 9, 1, 9, true), 1},
        {"page up", kSbPageUp, 0, State(30, 9, 12, 21, false), 3},
        {"page up near the top", kSbPageUp, 0, State(30, 9, 4, 13, false), 0},
        {"page down to the cut row", kSbPageDown, 0, State(30, 9, 4, 13, false), 13},
        {"page down past a whole row", kSbPageDown, 0, State(30, 10, 4, 13, true), 14},
        {"page down near the end", kSbPageDown, 0, State(30, 9, 18, 27, false), 21},
        {"page down at most the last row", kSbPageDown, 0, State(2, 1, 1, 1, true), 1},
        {"thumb track", kSbThumbTrack, 7, State(30, 9, 4, 13, false), 7},
        {"thumb track past the end", kSbThumbTrack, 29, State(30, 9, 4, 13, false), 21},
        {"thumb position is ignored", kSbThumbPosition, 7, State(30, 9, 4, 13, false), 4},
        {"end scroll is ignored", kSbEndScroll, 7, State(30, 9, 4, 13, false), 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstVisibleAfter(c.request, c.position, c.state), c.first) << c.what;
}

TEST(ScrollBarGeometry, ThumbFollowsPageAndPosition) {
    // A bar of 136 pixels has a track of 100 from 18 to 118.
    const struct {
        const char* what;
        // Range 0 to 19 has 20 positions, so page 5 gives a thumb of 5 x 100 / 20 = 25 pixels, and
        // position 4 puts its top at 18 + 4 x 100 / 20 = 38.
        ScrollRange range;
        ThumbPlace thumb;
    } cases[] = {
        {"top", {0, 19, 5, 0}, {18, 25}},
        {"middle", {0, 19, 5, 4}, {38, 25}},
        {"last position ends at the track's bottom", {0, 19, 5, 15}, {93, 25}},
        {"at least five pixels", {0, 999, 9, 0}, {18, 5}},
        {"no range", {0, 0, 1, 0}, {18, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThumbGeometry(c.range, 136), c.thumb) << c.what;
    // The last position with rounding: 7 x 100 / 10 = 70, but it must end at 118.
    EXPECT_EQ(ThumbGeometry({0, 9, 3, 7}, 136), (ThumbPlace{88, 30}));
}

TEST(ScrollBarGeometry, ADraggedThumbStandsForAPositionInsideTheTrack) {
    ScrollRange range{0, 19, 5, 0};
    // Dragging inverts the thumb calculation: (38 - 18) x 20 / 100 = 4. Clamping stops a 25 pixel
    // thumb at 118 - 25 = 93.
    EXPECT_EQ(DraggedPosition(range, 136, 18), 0);
    EXPECT_EQ(DraggedPosition(range, 136, 38), 4);
    EXPECT_EQ(DraggedPosition(range, 136, 93), 15);
    EXPECT_EQ(ClampThumbTop(5, 25, 136), 18);
    EXPECT_EQ(ClampThumbTop(100, 25, 136), 93);
    EXPECT_EQ(ClampThumbTop(50, 25, 136), 50);
}

TEST(RandomPivotSort, SortsByTheCallersTestWhateverThePivots) {
    for (unsigned seed : {1u, 2u, 77u}) {
        std::srand(seed);
        // The repeated 1 and 9 matter, since the test is strict and answers false both ways for
        // equal items.
        std::vector<int> items{5, 3, 9, 1, 1, 8, 2, 7, 0, 6, 4, 9};
        RandomPivotSort(items, [](int a, int b) { return a > b; });
        EXPECT_EQ(items, (std::vector<int>{9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 0})) << seed;
    }
    std::vector<std::u16string> none;
    RandomPivotSort(none, [](const std::u16string& a, const std::u16string& b) { return a < b; });
    EXPECT_TRUE(none.empty());
}

TEST(RandomPivotSort, EqualKeysKeepNoDefinedOrder) {
    // Pairs ordered by their first member only: some seed must swap the
    // second members of equal keys.
    bool seenBoth[2] = {false, false};
    for (unsigned seed = 1; seed < 40; ++seed) {
        std::srand(seed);
        std::vector<std::pair<int, int>> items{{1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 2}};
        RandomPivotSort(items, [](const auto& a, const auto& b) { return a.first < b.first; });
        // Keys are 0 or 1, so a sum of 0 proves that both zeros came first and that items[2] is
        // the first of the equal ones.
        ASSERT_EQ(items[0].first + items[1].first, 0);
        seenBoth[items[2].second == 0 ? 0 : 1] = true;
    }
    EXPECT_TRUE(seenBoth[0] && seenBoth[1]);
}

}  // namespace
