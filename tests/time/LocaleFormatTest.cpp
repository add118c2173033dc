/*
 * Checks that DropSeconds cuts the seconds from a strftime-style time format and leaves the rest
 * unchanged.
 */
#include <gtest/gtest.h>

#include "Platform/Time/LocaleFormat.h"

namespace {

// "%T" is first spelled out, and a unit written after the seconds goes with them: "%Hh%Mm%Ss"
// keeps its "m".
TEST(LocaleFormat, DropSecondsRemovesTheSecondsWithTheirSeparator) {
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"%H:%M:%S", "%H:%M"},
        {"%T", "%H:%M"},
        {"%I:%M:%S %p", "%I:%M %p"},
        {"%l:%M:%S %P %Z", "%l:%M %P %Z"},
        {"%H.%M.%OS", "%H.%M"},
        {"%Hh%Mm%Ss", "%Hh%Mm"},
        {"%H\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92", "%H\xE6\x99\x82%M\xE5\x88\x86"},
        {"%p %I:%M:%S", "%p %I:%M"},
        {"%H:%M", "%H:%M"},
        {"%H%%%S", "%H%%"},
        {"%S", ""},
        {"%", "%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::DropSeconds(c.format), c.expected) << c.format;
}

}  // namespace
