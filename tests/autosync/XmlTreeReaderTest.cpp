/*
 * Feeds strings to XmlTreeReader and checks which element it gives as its result, whether it
 * stopped, and what text, attributes and children that element keeps. Input that merely ends early
 * does not count as a stop, while input the reader does not accept does.
 */
#include <gtest/gtest.h>

#include <string>

#include "Kiv/src/AutoSync/XmlTreeReader.h"

namespace {

struct ReadCase {
    std::string input;
    const char* resultName;  // null: no result
    bool stopped;
};

TEST(XmlTreeReader, ResultIsTheInnermostOpenElementElseTheDocument) {
    // An element becomes the result only once its start tag is complete: input cut off among b's
    // attributes still gives a, but input cut off in b's text gives b.
    const ReadCase cases[] = {
        {"<a><b>x</b></a>\r\n", "a", false},
        {"<a><b>x</b>", "a", false},
        {"<a><b>x", "b", false},
        {"<a><b x=\"1\"", "a", false},
        {"<a><b></a>", "b", true},
        {"<a><b></b ></a>", "b", true},
        {"<a></a><c></c>", "a", true},
        {"<a><!-- c --><b></b></a>", "a", true},
        {"<?xml version=\"1.0\"?><a></a>", nullptr, true},
        {"< a></a>", nullptr, true},
        {"<a x=1></a>", nullptr, true},
        {"<a x=\"1\"y=\"2\"></a>", nullptr, true},
        {"<a/><b/>", "a", true},
        {"text only", nullptr, false},
        {"", nullptr, false},
    };
    for (const ReadCase& c : cases) {
        XmlTreeReader reader;
        reader.Feed(c.input);
        const XmlElement* result = reader.Result();
        if (c.resultName)
            EXPECT_EQ(result ? result->name : "(none)", c.resultName) << c.input;
        else
            EXPECT_EQ(result, nullptr) << c.input;
        EXPECT_EQ(reader.Stopped(), c.stopped) << c.input;
    }
}

TEST(XmlTreeReader, KeepsTextAfterTheLastInnerTagAndAttributesInOrder) {
    XmlTreeReader reader;
    reader.Feed("<a  k = \"v 1\"\tk=\"v2\" e=\"\">lead<b/> &amp; tail </a>");
    const XmlElement* a = reader.Result();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(reader.Stopped());
    // The inner element drops the text before it, so lead is gone, and the entity stays undecoded.
    EXPECT_EQ(a->text, " &amp; tail ");
    // Of two attributes named k, the first one counts.
    EXPECT_EQ(*a->Attribute("k"), "v 1");
    EXPECT_EQ(*a->Attribute("e"), "");
    EXPECT_EQ(a->Attribute("K"), nullptr);
    ASSERT_NE(a->Child("b"), nullptr);
    EXPECT_EQ(a->Child("b")->text, "");
}

TEST(XmlTreeReader, StopsAtNestingBeyondItsDepth) {
    std::string deep;
    // The stop must still leave an element as the result, not null.
    for (std::size_t i = 0; i < 100000; ++i)
        deep += "<e>";
    XmlTreeReader reader;
    reader.Feed(deep);
    EXPECT_TRUE(reader.Stopped());
    EXPECT_EQ(reader.Result()->name, "e");
}

}  // namespace
