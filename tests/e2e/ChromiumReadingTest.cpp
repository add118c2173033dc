// Reading the synchronized site in headless Chromium through the gateway of
// kivctl serve, after the site has stopped: what the DOM holds, where its
// links and pictures point, and what the gateway answers for them.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "ChildProgram.h"
#include "HeadlessChromium.h"
#include "LocalSite.h"
#include "SynchronizedChannel.h"

namespace {

using e2e::kChromium;

// The gateway and the browser run in process groups of their own, so that
// their helpers end with them; both outputs are read.
const test::ChildPipes kOutputs{.output = true, .errors = true};
const test::ChildStart kOwnGroup{.ownGroup = true};

// The values of every attribute name="..." in a serialized DOM.
std::vector<std::string> AttributeValues(const std::string& dom, const std::string& name) {
    std::vector<std::string> values;
    const std::string opening = " " + name + "=\"";
    for (std::size_t at = dom.find(opening); at != std::string::npos; at = dom.find(opening, at + 1)) {
        std::size_t begin = at + opening.size();
        values.push_back(dom.substr(begin, dom.find('"', begin) - begin));
    }
    return values;
}

// The value of attribute name in the tag that holds the position, or "".
std::string AttributeOfTagAt(const std::string& dom, std::size_t position, const std::string& name) {
    if (position == std::string::npos)
        return "";
    std::size_t begin = dom.rfind('<', position), end = dom.find('>', position);
    std::vector<std::string> values = AttributeValues(dom.substr(begin, end - begin), name);
    return values.empty() ? "" : values.front();
}

std::string AttributeOfElement(const std::string& dom, const std::string& id, const std::string& name) {
    return AttributeOfTagAt(dom, dom.find(" id=\"" + id + "\""), name);
}

std::string HrefOfAnchorWithText(const std::string& dom, const std::string& text) {
    return AttributeOfTagAt(dom, dom.find(">" + text + "</a>"), "href");
}

class ChromiumReading : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kChromium))
            GTEST_SKIP() << "chromium is not installed (" << kChromium << ")";
        ASSERT_EQ(_channel.Problem(), "");
        _gateway = std::make_unique<test::ChildProgram>(
            "kivctl", std::vector<std::string>{"serve", "--port", "0"}, kOutputs, kOwnGroup);
        std::string announced = _gateway->ReadLine();
        ASSERT_FALSE(announced.empty()) << _gateway->Errors();
        const std::string before = "Serving the kiv: space at ", after = "/index?token=";
        ASSERT_TRUE(announced.starts_with(before + "http://127.0.0.1:")) << announced;
        std::size_t token = announced.find(after);
        ASSERT_NE(token, std::string::npos) << announced;
        _address = announced.substr(before.size(), token - before.size());
        _token = announced.substr(token + after.size());
        _port = std::stoi(_address.substr(_address.rfind(':') + 1));
        // What a browser keeps after opening the printed address, for the
        // requests the test makes itself.
        httplib::Client client("127.0.0.1", _port);
        client.set_connection_timeout(10);
        client.set_read_timeout(30);
        httplib::Result letIn = client.Get("/index?token=" + _token);
        ASSERT_TRUE(letIn);
        std::string cookie = letIn->get_header_value("Set-Cookie");
        _cookie = cookie.substr(0, cookie.find(';'));
        ASSERT_FALSE(_cookie.empty());
    }
    void TearDown() override {
        if (!_gateway)
            return;
        _gateway->Signal(SIGTERM);
        _gateway->Wait();
    }

    // Where the gateway serves a kiv: URL: kiv:X is at "/" X.
    std::string GatewayUrl(const std::string& kivUrl) const {
        std::string rest = kivUrl.substr(4);
        return _address + (rest.starts_with("/") ? rest : "/" + rest);
    }
    // value as the browser resolves it on the gateway page at pageUrl.
    std::string Resolved(const std::string& pageUrl, const std::string& value) const {
        if (value.find("://") != std::string::npos || value.starts_with("kiv:"))
            return value;
        if (value.starts_with("/"))
            return _address + value;
        return pageUrl.substr(0, pageUrl.rfind('/') + 1) + value;
    }

    // The DOM that Chromium shows for url, after a run of its own: each
    // run is a new browser, which the token in the address lets in.
    std::string Dom(const std::string& url) {
        test::TempFolder profile;
        std::vector<std::string> args = e2e::HeadlessChromiumArgs(profile.Narrow());
        args.push_back("--dump-dom");
        args.push_back(url + (url.find('?') == std::string::npos ? "?" : "&") + "token=" + _token);
        test::ChildProgram chromium(kChromium, args, kOutputs, kOwnGroup);
        EXPECT_EQ(chromium.Wait(), 0) << "chromium on " << url << ":\n" << chromium.Errors();
        return chromium.Output();
    }

    // Every link and picture of the page at pageUrl points at the gateway.
    void ExpectEverythingAtTheGateway(const std::string& dom, const std::string& pageUrl) const {
        for (const char* attribute : {"href", "src"})
            for (const std::string& value : AttributeValues(dom, attribute))
                EXPECT_TRUE(Resolved(pageUrl, value).starts_with(_address + "/"))
                    << attribute << "=\"" << value << "\" leaves the gateway " << _address;
    }

    // What the gateway answers for url; nothing when url is elsewhere or no answer came.
    std::optional<httplib::Response> Fetch(const std::string& url) const {
        if (!url.starts_with(_address + "/"))
            return std::nullopt;
        httplib::Client client("127.0.0.1", _port);
        client.set_connection_timeout(10);
        client.set_read_timeout(30);
        httplib::Result result = client.Get(url.substr(_address.size()), {{"Cookie", _cookie}});
        return result ? std::optional<httplib::Response>(*result) : std::nullopt;
    }

    const e2e::SynchronizedChannel& _channel = e2e::SynchronizedChannel::Get();
    std::unique_ptr<test::ChildProgram> _gateway;
    std::string _address;  // "http://127.0.0.1:PORT"
    int _port = 0;
    std::string _token;
    std::string _cookie;  // "NAME=VALUE" of the gateway's cookie
};

TEST_F(ChromiumReading, TheIndexListsTheChannelWithItsPicturesAndLinksAtTheGateway) {
    const std::string index = _address + "/index";
    std::string dom = Dom(index);
    EXPECT_NE(dom.find("<title>Larkvale</title>"), std::string::npos) << dom;
    std::string startPage = _channel.KivUrl(e2e::kStartPage.path);
    EXPECT_EQ(Resolved(index, HrefOfAnchorWithText(dom, e2e::kChannelName)), GatewayUrl(startPage)) << dom;
    ExpectEverythingAtTheGateway(dom, index);

    std::vector<std::string> pictures = AttributeValues(dom, "src");
    EXPECT_EQ(pictures.size(), 3u) << dom;
    for (const std::string& picture : pictures) {
        std::optional<httplib::Response> answer = Fetch(Resolved(index, picture));
        ASSERT_TRUE(answer) << picture;
        EXPECT_EQ(answer->status, 200) << picture;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "image/gif") << picture;
        EXPECT_EQ(answer->body.substr(0, 6), "GIF87a") << picture;
    }
}

TEST_F(ChromiumReading, TheStartPageShowsItsTextWithItsPicturesServedByTheGateway) {
    const std::string page = GatewayUrl(_channel.KivUrl(e2e::kStartPage.path));
    std::string dom = Dom(page);
    EXPECT_NE(dom.find(std::string("<title>") + e2e::kStartPage.title + "</title>"), std::string::npos)
        << dom;
    EXPECT_NE(dom.find(e2e::kStartPage.text), std::string::npos) << dom;
    ExpectEverythingAtTheGateway(dom, page);

    for (const e2e::StartPagePicture& picture : e2e::kStartPagePictures) {
        std::string url = Resolved(page, AttributeOfElement(dom, picture.id, "src"));
        EXPECT_EQ(url, GatewayUrl(_channel.KivUrl(picture.path))) << picture.id;
        std::optional<httplib::Response> answer = Fetch(url);
        ASSERT_TRUE(answer) << url;
        EXPECT_EQ(answer->status, 200) << url;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "image/gif") << url;
        EXPECT_EQ(answer->body, e2e::PlainGif(picture.width, picture.height)) << url;
    }
}

TEST_F(ChromiumReading, EveryLinkOfTheStartPageLeadsToItsTargetThroughTheGateway) {
    const std::string page = GatewayUrl(_channel.KivUrl(e2e::kStartPage.path));
    std::string dom = Dom(page);
    for (const e2e::StartPageLink& link : e2e::kStartPageLinks) {
        SCOPED_TRACE(link.what);
        std::string href = AttributeOfElement(dom, link.id, "href");
        ASSERT_FALSE(href.empty()) << dom;
        std::string target = Dom(Resolved(page, href));
        EXPECT_NE(target.find(std::string("<title>") + link.target.title + "</title>"), std::string::npos)
            << target;
        EXPECT_NE(target.find(link.target.text), std::string::npos) << target;
    }
}

}  // namespace
