// The command line that Kiv acts on, made of the arguments a desktop's
// launcher or shell gives it.
#include <gtest/gtest.h>

#include "Kiv/src/App/KivEntry.h"

namespace {

TEST(ProgramCommandLine, JoinsTheArgumentsAndQuotesAProfileNameThatAShellSplit) {
    const struct {
        std::vector<std::u16string> arguments;
        std::u16string line;
    } cases[] = {
        {{}, u""},
        {{u"Sync"}, u"Sync"},
        {{u"Sync", u"now"}, u"Sync now"},
        {{u"AutoSync \"Morning news\""}, u"AutoSync \"Morning news\""},
        {{u"AutoSync", u"Morning", u"news"}, u"AutoSync \"Morning news\""},
        {{u"autosyncX", u"Morning"}, u"autosyncX \"Morning\""},
        {{u"AutoSync", u"\"Morning\""}, u"AutoSync \"Morning\""},
        {{u"AutoSyn", u"Morning"}, u"AutoSyn Morning"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramCommandLine(c.arguments), c.line);
}

}  // namespace
