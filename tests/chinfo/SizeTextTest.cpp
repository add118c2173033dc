/*
 * Checks that SizeText divides by 1024 at most three times and rounds to two decimals: 5000000
 * gives 4.77 MB, and 0xFFFFFFFF rounds up to 4.00 GB.
 */
#include <gtest/gtest.h>

#include "Shared/src/Channel/SizeText.h"

namespace {

TEST(SizeText, TwoDecimalsAndTheUnitOfUpToThreeDivisions) {
    const struct {
        std::uint32_t bytes;
        const char16_t* text;
    } cases[] = {
        {0, u"0.00 B"},     {512, u"512.00 B"},    {1023, u"1023.00 B"},     {1024, u"1.00 kB"},
        {1536, u"1.50 kB"}, {5000000, u"4.77 MB"}, {1073741824, u"1.00 GB"}, {0xFFFFFFFF, u"4.00 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

}  // namespace
