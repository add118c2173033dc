// The styled site read back in headless Chromium, with the site stopped:
// through the gateway of kivctl serve, and from the files of the channel's
// export. What a reader sees is checked on a screenshot at fixed points: the
// imported sheet's background colour, the background picture that the
// linked sheet names by absolute URL, and the srcset candidate that the
// browser picks for one device pixel.

#include <gtest/gtest.h>

#ifdef KIV_E2E_ENGINE_TESTS

#include <httplib.h>
#include <signal.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ChildProgram.h"
#include "HeadlessChromium.h"
#include "StyledChannel.h"
#include "StyledSite.h"

namespace {

using e2estyle::StyledChannel;

using e2e::kChromium;

const test::ChildPipes kOutputs{.output = true, .errors = true};
const test::ChildStart kOwnGroup{.ownGroup = true};

// The screenshot that headless Chromium takes of url, kept as name in
// LARKVALE_SCREENSHOTS when that is set.
QImage Screenshot(const std::string& url, const std::string& name) {
    test::TempFolder profile;
    const std::string file = profile.Narrow("shot.png");
    std::vector<std::string> args = e2e::HeadlessChromiumArgs(profile.Narrow("profile"));
    for (const char* word : {"--hide-scrollbars", "--force-device-scale-factor=1", "--window-size=400,300"})
        args.push_back(word);
    args.push_back("--screenshot=" + file);
    args.push_back(url);
    test::ChildProgram chromium(kChromium, args, kOutputs, kOwnGroup);
    EXPECT_EQ(chromium.Wait(), 0) << "chromium on " << url << ":\n" << chromium.Errors();
    QImage shot(QString::fromStdString(file));
    if (const char* folder = std::getenv("LARKVALE_SCREENSHOTS"); folder && *folder && !shot.isNull())
        shot.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    return shot;
}

void ExpectColourAt(const QImage& shot, e2estyle::Point point, e2estyle::Colour colour, const char* what) {
    ASSERT_FALSE(shot.isNull());
    std::string seen = shot.pixelColor(point.x, point.y).name().toStdString();
    EXPECT_EQ(seen, QColor(colour.red, colour.green, colour.blue).name().toStdString())
        << what << " at " << point.x << "," << point.y;
}

// The page as its style makes it look, read from the store.
void ExpectStyledPage(const QImage& shot) {
    ExpectColourAt(shot, e2estyle::kOnPage, e2estyle::kPageRgb, "the imported sheet's background");
    ExpectColourAt(shot, e2estyle::kInBox, e2estyle::kBackColour, "the box's background picture");
    ExpectColourAt(shot, e2estyle::kInPicture, e2estyle::kChosenColour, "the srcset candidate");
}

class ChromiumStyle : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kChromium))
            GTEST_SKIP() << "chromium is not installed (" << kChromium << ")";
        ASSERT_EQ(_channel.Problem(), "");
    }

    const StyledChannel& _channel = StyledChannel::Get();
};

TEST_F(ChromiumStyle, ThePageThroughTheGatewayLooksAsItDidOnTheSite) {
    test::ChildProgram gateway("kivctl", {"serve", "--port", "0", "--no-token"}, kOutputs, kOwnGroup);
    std::string announced = gateway.ReadLine();
    const std::string before = "Serving the kiv: space at ", after = "/index";
    ASSERT_TRUE(announced.starts_with(before + "http://127.0.0.1:")) << announced << gateway.Errors();
    std::string address = announced.substr(before.size(), announced.rfind(after) - before.size());
    QImage shot = Screenshot(address + "/" + _channel.Id() + "/" + _channel.SiteHost() + e2estyle::kStartPath,
                             "styled-gateway");
    ExpectStyledPage(shot);
    // A name beyond ASCII, asked for as browsers ask, in both of its stored forms.
    httplib::Client client("127.0.0.1", std::stoi(address.substr(address.rfind(':') + 1)));
    client.set_read_timeout(30);
    for (std::string name : {"caf\xC3\xA9", "caf\xC3\xA9s"}) {
        std::string path = "/style/" + name + ".html";
        name[0] = 'C';
        httplib::Result page =
            client.Get("/" + _channel.Id() + "/" + _channel.SiteHost() + e2estyle::EscapedPath(path));
        ASSERT_TRUE(page) << path;
        EXPECT_EQ(page->status, 200) << path;
        EXPECT_NE(page->body.find("<title>" + name + "</title>"), std::string::npos) << page->body;
    }
    gateway.Signal(SIGTERM);
    gateway.Wait();
}

TEST_F(ChromiumStyle, TheExportOpenedFromFilesLooksTheSame) {
    test::TempFolder target;
    test::ProgramResult run = test::RunProgram("kivctl", {"export-data", _channel.Id(), target.Narrow()});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // The start page is the exported page with the start page's title.
    std::filesystem::path start;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(target.Path())) {
        if (entry.path().extension() != ".htm")
            continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find(std::string("<title>") + e2estyle::kStartTitle + "</title>") != std::string::npos)
            start = entry.path();
    }
    ASSERT_FALSE(start.empty()) << "no exported start page in " << target.Narrow();
    ExpectStyledPage(Screenshot("file://" + start.string(), "styled-export"));
}

}  // namespace

#else

TEST(ChromiumStyle, NeedsTheQtPrograms) {
    GTEST_SKIP() << "the screenshots are read with Qt, which is not built here (KIV_QT is OFF)";
}

#endif
