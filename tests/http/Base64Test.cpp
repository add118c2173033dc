#include "Kiv/src/Crawler/Base64.h"

#include <gtest/gtest.h>

TEST(Base64, EncodesWithFillCharacters) {
    struct Case {
        std::string bytes, text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {std::string("\xff\xfe\x00", 3), "//4A"}};
    for (const Case& c : cases)
        EXPECT_EQ(Base64Encode(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(Base64Encode(std::string("\0\0", 2)), "AAA=");
}
