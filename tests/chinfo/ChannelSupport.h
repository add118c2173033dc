/*
 * Turns hexadecimal text into bytes and back, and compares two channels field by field. Expected
 * records can thus be written as spaced, readable digits, while a failed comparison prints digits
 * instead of raw bytes.
 */
#pragma once
// Building channels and bytes for the tests of this folder; dates come
// from TestDates.h.

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "Shared/src/Channel/ChInfo.h"
#include "TestDates.h"

namespace test {

// Bytes from hexadecimal digits; blanks and line breaks are ignored.
inline std::string Bytes(const std::string& hex) {
    std::string bytes;
    std::string digits;
    // Collects the digits first, so that blanks may fall anywhere, even inside a pair. The cast
    // keeps bytes above 0x7F from reaching isxdigit as negative values, which it does not allow.
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    // Takes two digits at a time, E9 giving the byte 0xE9. A single digit left at the end is
    // dropped.
    for (std::size_t at = 0; at + 1 < digits.size(); at += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(at, 2), nullptr, 16));
    return bytes;
}

inline std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // Unsigned, so that both halves index 0 to 15: 0xE9 gives 14 and 9, hence E9. A negative char
    // would index outside the table.
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// Every field of two channels, with the field's name on a difference.
inline void ExpectSameChannel(const ChannelInfo& actual, const ChannelInfo& expected,
                              const std::string& what) {
    EXPECT_EQ(actual.Name(), expected.Name()) << what;
    EXPECT_EQ(actual.Url(), expected.Url()) << what;
    EXPECT_EQ(actual.Flags(), expected.Flags()) << what;
    EXPECT_EQ(actual.MaxLevel(), expected.MaxLevel()) << what;
    EXPECT_EQ(actual.MaxOffSiteLevel(), expected.MaxOffSiteLevel()) << what;
    EXPECT_EQ(actual.NewLinksOnlyLevel(), expected.NewLinksOnlyLevel()) << what;
    EXPECT_EQ(actual.MaxChannelSize(), expected.MaxChannelSize()) << what;
    EXPECT_EQ(actual.MaxImageSize(), expected.MaxImageSize()) << what;
    EXPECT_EQ(actual.MaxFileSize(), expected.MaxFileSize()) << what;
    EXPECT_EQ(actual.UserName(), expected.UserName()) << what;
    EXPECT_EQ(actual.Password(), expected.Password()) << what;
    EXPECT_TRUE(actual.Expires() == expected.Expires()) << what;
    EXPECT_EQ(actual.LastSync().IsValid(), expected.LastSync().IsValid()) << what;
    // Compares the raw bytes of the times, weekday and milliseconds included, and does so even
    // when both are marked not valid.
    EXPECT_EQ(
        std::memcmp(&actual.LastSync().Fields(), &expected.LastSync().Fields(), sizeof(Platform::DateTime)),
        0)
        << what;
}

}  // namespace test
