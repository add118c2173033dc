/*
 * Checks that CleanPage overwrites XML declarations and scripts with blanks in place, so the rest
 * of the page keeps its offsets, and that it ends the buffer with a zero byte.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Kiv/src/Crawler/CleanPage.h"

namespace {

// Cleans page in a buffer of exactly its length plus the spare byte.
std::string Clean(const std::string& page) {
    // One byte more than the page and no slack, so a memory checker can catch a write beyond the
    // spare byte.
    auto buffer = std::make_unique<char[]>(page.size() + 1);
    page.copy(buffer.get(), page.size());
    // Any value but zero will do: the zero found afterwards must then have been written by
    // CleanPage.
    buffer[page.size()] = 'Z';
    CleanPage(buffer.get(), page.size());
    EXPECT_EQ(buffer[page.size()], '\0') << page;
    return std::string(buffer.get(), page.size());
}

std::string Spaces(std::size_t count) {
    return std::string(count, ' ');
}

TEST(CleanPage, BlanksXmlDeclarationsAndScriptsClosingTagIncluded) {
    // The 36 blanks of the first case are 8 for the opening tag, 19 for the code and 9 for the
    // closing tag. "<scripts>" counts as a script too. An unclosed script is blanked to the end,
    // but "a<script", cut before its bracket, stays.
    const struct {
        std::string page;
        std::string cleaned;
    } cases[] = {
        {"<p>a<script>var x='<a href=y>';</script><b>", "<p>a" + Spaces(36) + "<b>"},
        {"<SCRIPT LANGUAGE=js>x</ScRiPt>after", Spaces(30) + "after"},
        {"<?XML version='1.0'?><html>", Spaces(21) + "<html>"},
        {"<?xml never closed", Spaces(18)},
        {"<script>unclosed and long enough", Spaces(32)},
        {"<script>", Spaces(8)},
        {"<scripts>x</script>!", Spaces(19) + "!"},
        {"<script>a</script>b<script>c</script>d", Spaces(18) + "b" + Spaces(18) + "d"},
        {"no tags at all <?xml", "no tags at all <?xml"},
        {"a<?xml", "a<?xml"},
        {"<?xml>", Spaces(6)},
        {"a<script", "a<script"},
        {"ab<script>x</scrip", "ab" + Spaces(16)},
        {"<b><script>x</script", "<b>" + Spaces(17)},
        {"", ""},
        {"plain text", "plain text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Clean(c.page), c.cleaned) << c.page;
}

TEST(CleanPage, ScriptAtTheEndOfAMegabyteIsBlankedInOnePass) {
    // Each of the million "<" could start a tag, and the script after them never closes, so a
    // search that began again at each of them would take very long.
    std::string page = "<p>" + std::string(1 << 20, '<') + "<script>" + std::string(1 << 20, 'x');
    std::string cleaned = Clean(page);
    // The offset 3 + (1 << 20) is where "<script>" begins. Everything before it must be untouched
    // and everything from it on blank, the tag included.
    EXPECT_EQ(cleaned.substr(0, 3 + (1 << 20)), page.substr(0, 3 + (1 << 20)));
    EXPECT_EQ(cleaned.find_first_not_of(' ', 3 + (1 << 20)), std::string::npos);
}

}  // namespace
