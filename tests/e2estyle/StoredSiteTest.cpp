// After the synchronization of the styled site: what the site was asked
// for, and what Kivaph serves for it through kivctl get, with the site
// stopped.

#include <gtest/gtest.h>

#include <filesystem>

#include "ChildProgram.h"
#include "StyledChannel.h"
#include "StyledSite.h"

namespace {

using e2estyle::StyledChannel;

struct Got {
    std::string type;  // what kivctl get reported, "" when it failed
    std::string bytes;
};

// The object at a path of the site, as a browser asks for it.
Got GetStored(const StyledChannel& channel, const std::string& path) {
    test::ProgramResult run =
        test::RunProgram("kivctl", {"get", channel.KivUrl(e2estyle::EscapedPath(path))});
    EXPECT_EQ(run.exitCode, 0) << path << ":\n" << run.errors;
    Got got;
    const std::string before = "type: ";
    std::size_t at = run.errors.find(before);
    if (at != std::string::npos)
        got.type = run.errors.substr(at + before.size(), run.errors.find('\n', at) - at - before.size());
    got.bytes = std::move(run.output);
    return got;
}

class StoredSite : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(_channel.Problem(), ""); }
    // The store's form of an absolute link to a path of the site.
    std::string InStore(const std::string& path) const {
        return "/" + _channel.Id() + "/" + _channel.SiteHost() + path;
    }

    const StyledChannel& _channel = StyledChannel::Get();
};

TEST_F(StoredSite, TheSynchronizationAskedForWhatThePagesNameAndNothingElse) {
    std::set<std::string> named;
    for (const e2estyle::SiteObject& object : e2estyle::kObjects)
        named.insert(object.path);
    EXPECT_EQ(_channel.Asked(), named);
}

TEST_F(StoredSite, EveryObjectIsServedWithItsOwnType) {
    for (const e2estyle::SiteObject& object : e2estyle::kObjects) {
        Got got = GetStored(_channel, object.path);
        EXPECT_EQ(got.type, object.contentType) << object.path;
    }
    // Markup in a text file stays text, byte for byte.
    EXPECT_EQ(GetStored(_channel, "/style/notes.txt").bytes, e2estyle::kNotesText);
    EXPECT_EQ(GetStored(_channel, "/style/pics/one.png").bytes,
              e2estyle::PlainPng(30, 30, e2estyle::kChosenColour));
    // Both forms of a name beyond ASCII lead to their pages.
    EXPECT_NE(GetStored(_channel, "/style/caf\xC3\xA9.html").bytes.find("<title>Caf\xC3\xA9</title>"),
              std::string::npos);
    EXPECT_NE(GetStored(_channel, "/style/caf%C3%A9s.html").bytes.find("<title>Caf\xC3\xA9s</title>"),
              std::string::npos);
}

TEST_F(StoredSite, ServedLinksAndStyleSheetReferencesStayInTheStore) {
    std::string sheet = GetStored(_channel, "/style/css/main.css").bytes;
    EXPECT_EQ(sheet.find("http://"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("url(\"" + InStore("/style/pics/back.png") + "\")"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("url(" + InStore("/style/fonts/lark.woff2") + ")"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("@import \"colors.css\";"), std::string::npos) << sheet;

    std::string page = GetStored(_channel, e2estyle::kStartPath).bytes;
    EXPECT_EQ(page.find("http://"), std::string::npos) << page;
    EXPECT_NE(page.find("srcset=\"" + InStore("/style/pics/one.png") + " 1x, pics/two.png 2x\""),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("href=\"" + InStore("/style/other.html") + "\""), std::string::npos) << page;
}

}  // namespace
