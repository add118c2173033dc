#include "Platform/Http/ResponseHeaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::ResponseHeaders;

namespace {

ResponseHeaders Block(const std::vector<std::string>& lines) {
    ResponseHeaders headers;
    for (const std::string& line : lines)
        headers.AddLine(line);
    return headers;
}

}  // namespace

TEST(ResponseHeaders, FindsTheFirstValueOfANameInAnyCase) {
    ResponseHeaders headers = Block({"HTTP/1.1 200 OK\r\n", "content-TYPE:  text/html ; charset=x \r\n",
                                     "Content-Type: image/gif\r\n", "X-Empty:\r\n", "\r\n"});
    EXPECT_TRUE(headers.Complete());
    EXPECT_EQ(headers.Value("Content-Type"), "text/html ; charset=x");
    EXPECT_EQ(headers.Value("x-empty"), "");
    EXPECT_EQ(headers.Value("Location"), std::nullopt);
}

TEST(ResponseHeaders, ANewStatusLineReplacesAnInterimBlock) {
    ResponseHeaders headers = Block(
        {"HTTP/1.1 100 Continue\r\n", "X-Interim: 1\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "X-Final: 2\r\n"});
    EXPECT_FALSE(headers.Complete());
    headers.AddLine("\r\n");
    EXPECT_EQ(headers.Value("X-Interim"), std::nullopt);
    EXPECT_EQ(headers.Value("X-Final"), "2");
}

TEST(ResponseHeaders, TakesLinesOfAnyForm) {
    ResponseHeaders headers =
        Block({"HTTP/1.1 200 OK\n", " continuation before any header\r\n", "no colon here\r\n",
               ": nameless\r\n", "Location: /a\r\n", "\t/b  \r\n", "Bytes: \xff\x80\x01\r\n",
               std::string("Nul: a\0b\r\n", 10), "\r\n", "Trailer-After-End: x\r\n"});
    EXPECT_TRUE(headers.Complete());
    EXPECT_EQ(headers.Value("Location"), "/a /b");
    EXPECT_EQ(headers.Value(""), "nameless");
    EXPECT_EQ(headers.Value("Bytes"), "\xff\x80\x01");
    EXPECT_EQ(headers.Value("Nul"), std::string("a\0b", 3));
    EXPECT_EQ(headers.Value("Trailer-After-End"), std::nullopt);
    EXPECT_EQ(Block({"Before-Status: x\r\n"}).Value("Before-Status"), std::nullopt);
}

TEST(ResponseHeaders, LeadingNumberReadsDigitsAndSaturates) {
    struct Case {
        std::string text;
        std::optional<std::uint32_t> number;
    } cases[] = {
        {"0", 0u},
        {"1234", 1234u},
        {"12ab", 12u},
        {"4294967295", 4294967295u},
        {"4294967296", 4294967295u},
        {"99999999999999999999999", 4294967295u},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"x1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResponseHeaders::LeadingNumber(c.text), c.number) << c.text;
}
