/*
 * Checks conversions, template filling and case-insensitive comparison of text.
 */
#include <gtest/gtest.h>

#include "WinLib2/Text.h"

namespace {

TEST(Text, DecimalText) {
    EXPECT_EQ(Win::DecimalText(-45), "-45");
    EXPECT_EQ(Win::DecimalText(0), "0");
    EXPECT_EQ(Win::DecimalText(1000), "1000");
    // The smallest 64-bit number has no positive counterpart, so negating it before taking its
    // digits would overflow.
    EXPECT_EQ(Win::DecimalText(INT64_MIN), "-9223372036854775808");
}

TEST(Text, FillTemplateReplacesEveryPlaceholderOnce) {
    EXPECT_EQ(Win::FillTemplate(u"%1 and %1", {u"x"}), u"x and x");
    // An inserted value is not searched again, or this one would be replaced without end.
    EXPECT_EQ(Win::FillTemplate(u"%1", {u"%1"}), u"%1");
    EXPECT_EQ(Win::FillTemplate(u"%1-%2", {u"a", u"b"}), u"a-b");
    EXPECT_EQ(Win::FillTemplate(u"A profile with name '%1' already exists.\n\nPlease specify another name.",
                                {u"Work"}),
              u"A profile with name 'Work' already exists.\n\nPlease specify another name.");
}

TEST(Text, ConversionsRoundTripAndRejectMalformedBytes) {
    EXPECT_EQ(Win::ToWide("abc"), u"abc");
    EXPECT_EQ(Win::ToWide(""), u"");
    EXPECT_EQ(Win::ToNarrow(u"\u017elu\u0165"), "\xC5\xBElu\xC5\xA5");
    EXPECT_EQ(Win::ToWide("\xC5\xBElu\xC5\xA5"), u"\u017elu\u0165");
    // One malformed byte makes the whole result empty, not just its place; the same goes for the
    // lone surrogate below.
    EXPECT_EQ(Win::ToWide("a\xFF"), u"");
    EXPECT_EQ(Win::ToNarrow(std::u16string(1, char16_t(0xD800))), "");
}

TEST(Text, CaseInsensitiveComparisonFoldsAsciiOnlyForNarrowText) {
    EXPECT_TRUE(Win::EqualNoCase(std::string_view("HTTP"), std::string_view("http")));
    EXPECT_FALSE(Win::EqualNoCase(std::string_view("\xC3\x84"), std::string_view("\xC3\xA4")));
    // The wide comparison also folds letters beyond ASCII, which the narrow one leaves alone.
    EXPECT_TRUE(Win::EqualNoCase(std::u16string_view(u"\u00C4b"), std::u16string_view(u"\u00E4B")));
}

}  // namespace
