#include <gtest/gtest.h>

#include "Templates/RefPtr.h"
#include "Templates/SPtrVector.h"
#include "Templates/Vector.h"
#include "WinLib2/Text.h"

namespace {

TEST(Text, DecimalText) {
    EXPECT_EQ(DecimalText(-45), "-45");
    EXPECT_EQ(DecimalText(0), "0");
    EXPECT_EQ(DecimalText(1000), "1000");
    EXPECT_EQ(DecimalText(INT64_MIN), "-9223372036854775808");
}

TEST(Text, FillTemplateReplacesEveryPlaceholderOnce) {
    EXPECT_EQ(FillTemplate(u"%1 and %1", {u"x"}), u"x and x");
    EXPECT_EQ(FillTemplate(u"%1", {u"%1"}), u"%1");
    EXPECT_EQ(FillTemplate(u"%1-%2", {u"a", u"b"}), u"a-b");
    EXPECT_EQ(
        FillTemplate(u"A profile with name '%1' already exists.\n\nPlease specify another name.", {u"Work"}),
        u"A profile with name 'Work' already exists.\n\nPlease specify another name.");
}

TEST(Text, ConversionsRoundTripAndRejectMalformedBytes) {
    EXPECT_EQ(ToWide("abc"), u"abc");
    EXPECT_EQ(ToWide(""), u"");
    EXPECT_EQ(ToNarrow(u"\u017elu\u0165"), "\xC5\xBElu\xC5\xA5");
    EXPECT_EQ(ToWide("\xC5\xBElu\xC5\xA5"), u"\u017elu\u0165");
    EXPECT_EQ(ToWide("a\xFF"), u"");
    EXPECT_EQ(ToNarrow(std::u16string(1, char16_t(0xD800))), "");
}

TEST(Text, CaseInsensitiveComparisonFoldsAsciiOnlyForNarrowText) {
    EXPECT_TRUE(EqualNoCase(std::string_view("HTTP"), std::string_view("http")));
    EXPECT_FALSE(EqualNoCase(std::string_view("\xC3\x84"), std::string_view("\xC3\xA4")));
    EXPECT_TRUE(EqualNoCase(std::u16string_view(u"\u00C4b"), std::u16string_view(u"\u00E4B")));
}

TEST(Vector, GrowsByAQuarterAndAtLeastToFour) {
    Vector<int> v;
    ErrorHolder err;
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
    Vector<int> v;
    ErrorHolder err;
    v.Append(7, err);
    v.MakeRoom(static_cast<std::size_t>(-1) / 16, err);
    EXPECT_EQ(std::u16string(err.Text()), u"Vector: out of memory");
    EXPECT_EQ(v.Size(), 1u);
    EXPECT_EQ(v[0], 7);
}

TEST(SPtrVector, OwnsItsObjects) {
    static int alive = 0;
    struct Counted {
        Counted() { ++alive; }
        ~Counted() { --alive; }
    };
    {
        SPtrVector<Counted> v;
        ErrorHolder err;
        for (int i = 0; i < 3; ++i) {
            auto item = std::make_unique<Counted>();
            v.Append(item, err);
            EXPECT_FALSE(item);
        }
        EXPECT_EQ(alive, 3);
        v.Remove(1);
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

TEST(RefPtr, CloneGivesAnOwnCopyOnlyWhenShared) {
    RefPtr<std::string> a(new std::string("x"));
    ErrorHolder err;
    a.Clone(err);
    std::string* alone = a.Get();
    EXPECT_EQ(alone, a.Get());
    RefPtr<std::string> b = a;
    EXPECT_EQ(b.Get(), a.Get());
    b.Clone(err);
    EXPECT_FALSE(err);
    EXPECT_NE(b.Get(), a.Get());
    EXPECT_EQ(*b, "x");
    EXPECT_FALSE(a.IsShared());
}

}  // namespace
