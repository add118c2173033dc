/*
 * Checks how a vector grows, shifts its elements and survives a failed allocation.
 */
#include <gtest/gtest.h>

#include "Templates/Vector.h"

namespace {

TEST(Vector, GrowsByAQuarterAndAtLeastToFour) {
    Win::Vector<int> v;
    Win::ErrorHolder err;
    // From 4 on, a full vector grows by a quarter, cut to a whole number: 4 + 1 = 5 and so on,
    // then 8 + 2 = 10.
    const std::size_t expected[] = {4, 4, 4, 4, 5, 6, 7, 8, 10};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        v.Append(static_cast<int>(i), err);
        ASSERT_FALSE(err);
        EXPECT_EQ(v.Capacity(), expected[i]) << "after append " << i + 1;
    }
    v.Insert(0, -1, err);
    EXPECT_EQ(v[0], -1);
    EXPECT_EQ(v[1], 0);
    v.Remove(0);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v.Size(), 9u);
}

TEST(Vector, FailedGrowthReportsAndLeavesTheVectorUnchanged) {
    Win::Vector<int> v;
    Win::ErrorHolder err;
    v.Append(7, err);
    // With four-byte elements the byte count does not overflow, but it is far too large for an
    // allocation to succeed.
    v.MakeRoom(static_cast<std::size_t>(-1) / 16, err);
    EXPECT_EQ(std::u16string(err.Text()), u"Vector: out of memory");
    EXPECT_EQ(v.Size(), 1u);
    EXPECT_EQ(v[0], 7);
}

}  // namespace
