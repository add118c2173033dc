#include <gtest/gtest.h>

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

}  // namespace
