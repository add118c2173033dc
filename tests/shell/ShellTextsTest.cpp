// The texts and values that the main window's commands show or hand on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Kiv/src/App/AboutText.h"
#include "Kiv/src/App/ChannelQuestion.h"
#include "Kiv/src/App/DefaultChannels.h"
#include "Kiv/src/App/ReadChannelAddress.h"
#include "Platform/Process/ModulePath.h"
#include "TestSupport.h"
#include "WinLib2/Text.h"

namespace {

TEST(ReadChannelAddress, IsThePrefixAndTheStartUrlWithoutAValidScheme) {
    // The channel becomes eight upper-case hex digits, so 26 gives 0000001A. A scheme is cut off
    // only when it is well formed and "://" follows, which keeps mailto: and http:/ whole. Digits,
    // plus, minus and dot are accepted after the first letter, a blank is not, and the letter case
    // of the rest is kept.
    struct {
        ChannelId channel;
        std::u16string url;
        std::u16string address;
    } const cases[] = {
        {26, u"http://news.site.test/today/", u"kiv:/0000001A/news.site.test/today/"},
        {1, u"HTTPS://Host.test:8443/a?b#c", u"kiv:/00000001/Host.test:8443/a?b#c"},
        {0xFFFFFFFF, u"a1+b-c.d://x/", u"kiv:/FFFFFFFF/x/"},
        {0xABCDEF, u"news.site.test/today/", u"kiv:/00ABCDEF/news.site.test/today/"},
        {2, u"mailto:someone@site.test", u"kiv:/00000002/mailto:someone@site.test"},
        {2, u"http:/one-slash", u"kiv:/00000002/http:/one-slash"},
        {2, u"://no-scheme", u"kiv:/00000002/://no-scheme"},
        {2, u"ht tp://blank", u"kiv:/00000002/ht tp://blank"},
        {2, u"http:", u"kiv:/00000002/http:"},
        {2, u"", u"kiv:/00000002/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadChannelAddress(c.channel, c.url), c.address) << Win::ToNarrow(c.url);
}

// One unit of the URL may thus become several in the address: FC turns into the two units C3 and
// BC. The literals are split after the escapes because the c that follows is a hex digit and would
// be read as part of them.
TEST(ReadChannelAddress, TheUrlsBytesInTheCodePageAreWidenedOneByOne) {
    // U+00FC is the two bytes C3 BC in the (UTF-8) code page.
    EXPECT_EQ(ReadChannelAddress(26,
                                 u"http://b\xFC"
                                 u"cher.test/"),
              u"kiv:/0000001A/b\xC3\xBC"
              u"cher.test/");
}

TEST(ChannelQuestion, ClearAndDeleteAskAboutTheCheckedOrTheSelectedChannels) {
    // The argument is the number of checked channels. 1 takes the singular and 2 the plural, while
    // 0 means that none is checked and changes the wording to the selected channel.
    EXPECT_EQ(ClearQuestion(1), u"Are you sure you want to clear 1 checked channel?");
    EXPECT_EQ(ClearQuestion(2), u"Are you sure you want to clear 2 checked channels?");
    EXPECT_EQ(ClearQuestion(0), u"Are you sure you want to clear selected channel?");
    EXPECT_EQ(DeleteQuestion(1), u"Are you sure you want to delete 1 checked channel?");
    EXPECT_EQ(DeleteQuestion(12), u"Are you sure you want to delete 12 checked channels?");
    EXPECT_EQ(DeleteQuestion(0), u"Are you sure you want to delete selected channel?");
}

TEST(ChannelQuestion, ADuplicateNameIsQuotedAsItIs) {
    // The name goes in without escaping or a special case, so an empty one leaves two quotes side
    // by side.
    EXPECT_EQ(DuplicateNameQuestion(u"BBC"),
              u"Channel \"BBC\" already exists.\n\nDo you wish to add new channel anyway?");
    EXPECT_EQ(DuplicateNameQuestion(u""),
              u"Channel \"\" already exists.\n\nDo you wish to add new channel anyway?");
}

TEST(DefaultChannels, BbcThenCnnWithTheNewsSettings) {
    std::vector<ChannelInfo> channels = DefaultChannels();
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].Name(), u"BBC");
    EXPECT_EQ(channels[0].Url(), kBbcStartUrl);
    EXPECT_EQ(channels[1].Name(), u"CNN");
    EXPECT_EQ(channels[1].Url(), kCnnStartUrl);
    // A freshly made channel supplies the expected values, so this test need not change when a
    // default does.
    ChannelInfo defaults;
    for (const ChannelInfo& channel : channels) {
        SCOPED_TRACE(Win::ToNarrow(channel.Name()));
        EXPECT_EQ(channel.MaxLevel(), 2);
        // The level is set although kFlagNewLinksOnly is off, as the flag check below requires;
        // the two are independent settings.
        EXPECT_EQ(channel.NewLinksOnlyLevel(), 1);
        EXPECT_TRUE(channel.HasFlags(kFlagImages | kFlagOffSiteImages));
        // The mask holds all four flags, so a single one of them being set fails the check.
        EXPECT_FALSE(channel.Flags() &
                     (kFlagFiles | kFlagOffSiteLinks | kFlagNewLinksOnly | kFlagNotSynchronized));
        // The rest are the channel defaults.
        EXPECT_EQ(channel.MaxOffSiteLevel(), defaults.MaxOffSiteLevel());
        EXPECT_EQ(channel.MaxChannelSize(), defaults.MaxChannelSize());
        EXPECT_EQ(channel.MaxImageSize(), defaults.MaxImageSize());
        EXPECT_EQ(channel.MaxFileSize(), defaults.MaxFileSize());
        EXPECT_EQ(channel.UserName(), u"");
        EXPECT_EQ(channel.Password(), u"");
        // A default channel has not been synchronized yet, so it must not carry a time.
        EXPECT_FALSE(channel.LastSync().IsValid());
    }
}

TEST(AboutText, NamesTheProgramItsVersionAndHowItIsMade) {
    std::u16string text = AboutText();
    // Position 0 means that the text begins with the name and version, not merely that it contains
    // them.
    EXPECT_EQ(text.find(u"Larkvale " + std::u16string(kProgramVersion)), 0u);
    EXPECT_NE(text.find(u"off-line"), std::u16string::npos);
    EXPECT_NE(text.find(u"Written in C++ for Linux with Qt"), std::u16string::npos);
}

TEST(HelpAddress, OpensTheMainContentsOfTheHelpPageBesideThePrograms) {
    std::u16string address = HelpAddress();
    const std::u16string scheme = u"file:", anchor = u"#main_contents";
    ASSERT_EQ(address.substr(0, scheme.size()), scheme);
    // Keeps the subtractions below from wrapping round, as sizes are unsigned. Scheme and anchor
    // take 5 + 14 = 19 units, so at least one unit of path must remain.
    ASSERT_GT(address.size(), scheme.size() + anchor.size());
    EXPECT_EQ(address.substr(address.size() - anchor.size()), anchor);
    // What is left between scheme and anchor is a plain path without escapes, which lets it be
    // compared with the folder and handed to the file system as it is.
    std::u16string path = address.substr(scheme.size(), address.size() - scheme.size() - anchor.size());
    EXPECT_EQ(path, Platform::ExecutableFolder() + u"/Kiv.htm");
    EXPECT_TRUE(std::filesystem::is_regular_file(Win::ToNarrow(path)));
}

TEST(HelpPage, TheBuildPutsItBesideTheProgramsWithItsAnchorAndNoScript) {
    std::string page = test::ReadWholeFile(test::ProgramPath("Kiv.htm"));
    // Without this check, two empty texts would pass the comparison that follows.
    ASSERT_FALSE(page.empty());
    // The built copy must equal the source byte for byte, so a build that has not copied an edited
    // page fails here.
    EXPECT_EQ(page, test::ReadWholeFile(std::string(KIV_SOURCE_DIR) + "/resources/Kiv.htm"));
    // The anchor has to be present both as an id and as a name; HelpAddress ends in the same word.
    EXPECT_NE(page.find("id=\"main_contents\""), std::string::npos);
    EXPECT_NE(page.find("name=\"main_contents\""), std::string::npos);
    // Lower-cased first, so that a tag written <SCRIPT is found as well.
    EXPECT_EQ(Win::AsciiLowerCase(page).find("<script"), std::string::npos);
    for (const char* topic : {"New channel", "Synchronize", "Read channel", "Max. level", "Clear PIE cache"})
        EXPECT_NE(page.find(topic), std::string::npos) << topic;
}

}  // namespace
