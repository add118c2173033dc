// Who kivctl serve answers: the browser that opened the printed address
// with its token (and then shows the cookie it got), nobody else; with
// --no-token, everyone on this machine, as the warning says.

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ExpectedPages.h"
#include "GatewayProcess.h"
#include "HandlerLibrary.h"
#include "Platform/WindowMessages/WindowClassReceiver.h"
#include "StoreBuilder.h"

namespace kivaph_test {
namespace {

const std::string kPage = "<html><body><p>the stored page</p></body></html>";
const std::string kPagePath = "/0000002A/news.site.test/index.html";
// This and the next path are the gateway's form of the two links in kIndexHeader, told apart by x.
const std::string kActivateSync = "/index?ActivateKiv.x=30&ActivateKiv.y=25";
const std::string kActivateFront = "/index?ActivateKiv.x=125&ActivateKiv.y=25";

class GatewayAccess : public ::testing::Test {
protected:
    // The store is filled before a test starts its gateway, and the channel is saved before the
    // writer adds a page to it.
    void SetUp() override {
        HandlerSetting::Get().EmptyStore();
        KivDb db;
        SaveChannel(db, 0x2A, u"News", u"http://news.site.test/index.html");
        ChannelWriter(db, 0x2A).Page("http://news.site.test/index.html", kPage).Commit();
    }

    // Stands for Kiv: the first message posted to its window within half a
    // minute, 0 when none came.
    std::uint32_t FirstMessageToKiv() {
        // A steady clock keeps the limit right when the system time is changed. The handler set in
        // BeKiv fills _posted while messages are dispatched here, which ends the loop early.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (_posted.empty() && std::chrono::steady_clock::now() < deadline)
            _kiv.WaitAndDispatch(100);
        return _posted.empty() ? 0 : _posted.front();
    }
    // Call it before the requests whose messages matter. A failed assertion here leaves only this
    // method, and the test that called it goes on.
    void BeKiv() {
        Win::ErrorHolder err;
        _kiv.Open(
            u"KivClass",
            [this](const Platform::WindowMessage& message) { _posted.push_back(message.message); }, err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }

    Platform::WindowClassReceiver _kiv;
    std::vector<std::uint32_t> _posted;
};

TEST_F(GatewayAccess, WithoutTheTokenOrItsCookieNothingIsAnsweredNorActivated) {
    BeKiv();
    GatewayProcess gateway;
    // The streamed Stop() runs only when the check fails, and then adds the gateway's error output
    // to the report.
    ASSERT_EQ(gateway.Token().size(), 48u) << gateway.Address() << gateway.Stop();
    std::string cookieName = "kivctl-serve-" + std::to_string(gateway.Port());
    // In turn: no cookie, a wrong value of the right length, the token without its first
    // character, and the right token under a cookie name with another port.
    const httplib::Headers refused[] = {
        {},
        {{"Cookie", cookieName + "=" + std::string(48, '0')}},
        {{"Cookie", cookieName + "=" + gateway.Token().substr(1)}},
        {{"Cookie", "kivctl-serve-1=" + gateway.Token()}},
    };
    httplib::Client client = gateway.Client();
    for (const httplib::Headers& headers : refused) {
        // The last two paths carry a wrong token of the right length, and the right token under
        // "Token", which must not count as "token".
        for (const std::string& path :
             {std::string("/index"), kPagePath, kActivateSync, std::string("/bottom.gif"),
              "/index?token=" + std::string(48, 'a'), "/index?Token=" + gateway.Token()}) {
            std::string what = path + " with " + (headers.empty() ? "no cookie" : headers.begin()->second);
            auto answer = client.Get(path, headers);
            // Without an answer there is no status to read, so the test must stop here.
            ASSERT_TRUE(answer) << what;
            EXPECT_EQ(answer->status, 403) << what;
            EXPECT_EQ(answer->get_header_value("Set-Cookie"), "") << what;
            // A refusal holds no markup at all, so neither the stored page nor a status page can
            // have slipped through.
            EXPECT_EQ(answer->body.find("<"), std::string::npos) << what << ": " << answer->body;
        }
        // HEAD is checked too, since its status alone could tell whether a page is stored.
        auto head = client.Head(kPagePath, headers);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->status, 403);
    }

    // Kiv hears of the request that the token lets in, and of no earlier one.
    std::string cookie = gateway.LetIn();
    // The refused rounds asked for kActivateSync and only this request asks for kActivateFront, so
    // a message caused by a refused one would show up in _posted beside or before 1047.
    auto front = client.Get(kActivateFront, {{"Cookie", cookie}});
    ASSERT_TRUE(front);
    EXPECT_EQ(front->status, 200);
    EXPECT_EQ(FirstMessageToKiv(), 1047u);
    EXPECT_EQ(_posted, std::vector<std::uint32_t>{1047u});
}

TEST_F(GatewayAccess, TheTokenGivesACookieAndARedirectToTheAddressWithoutIt) {
    GatewayProcess gateway;
    ASSERT_FALSE(gateway.Token().empty()) << gateway.Address() << gateway.Stop();
    const std::string& token = gateway.Token();
    httplib::Client client = gateway.Client();
    // The token is tried as the only parameter, where the question mark goes with it, and between
    // two others, where these stay joined by a single "&".
    const struct {
        std::string path;
        std::string location;
    } cases[] = {
        {gateway.Path(), "/index"},
        {kPagePath + "?token=" + token, kPagePath},
        {"/index?ActivateKiv.x=125&token=" + token + "&ActivateKiv.y=25", kActivateFront},
    };
    for (const auto& c : cases) {
        // The client does not follow redirects by itself, so the 302 and its headers can be read
        // here.
        auto answer = client.Get(c.path);
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, 302) << c.path;
        EXPECT_EQ(answer->get_header_value("Location"), c.location) << c.path;
        EXPECT_EQ(answer->get_header_value("Set-Cookie"), "kivctl-serve-" + std::to_string(gateway.Port()) +
                                                              "=" + token +
                                                              "; HttpOnly; SameSite=Strict; Path=/")
            << c.path;
    }

    // The gateway's cookie stands between two others, so it must be found anywhere in the header.
    httplib::Headers cookie = {{"Cookie", "other=1; " + gateway.LetIn() + "; more=2"}};
    auto page = client.Get(kPagePath, cookie);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, kPage);
    auto index = client.Get("/index", cookie);
    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    EXPECT_EQ(index->body.substr(0, 6), "<html>");
    // A page missing from a known channel, a channel that was never saved, and the bare root all
    // give the same 404 page.
    for (const char* missing : {"/0000002A/news.site.test/missing.html", "/00000099/news.site.test/", "/"}) {
        auto answer = client.Get(missing, cookie);
        ASSERT_TRUE(answer) << missing;
        EXPECT_EQ(answer->status, 404) << missing;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "text/html") << missing;
        EXPECT_EQ(answer->body, kDocumentNotAvailable) << missing;
    }
}

TEST_F(GatewayAccess, WithoutATokenEveryRequestIsAnsweredAndTheUserIsWarned) {
    GatewayProcess gateway({"--no-token"});
    // The whole line is compared, so nothing such as "?token=" may follow "/index".
    EXPECT_EQ(gateway.Address(), GatewayProcess::kAnnounced + std::to_string(gateway.Port()) + "/index");
    httplib::Client client = gateway.Client();
    auto page = client.Get(kPagePath);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, kPage);
    auto missing = client.Get("/0000002A/news.site.test/missing.html");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // A foreign Host header is refused with 400 even though no token is asked for.
    auto other = client.Get("/index", {{"Host", "evil.example:" + std::to_string(gateway.Port())}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 400) << "the other checks stay";
    // Stop() ends the gateway, so the warning is read after the last request.
    EXPECT_NE(
        gateway.Stop().find("Warning: without a token every account of this machine can read the store"),
        std::string::npos);
}

}  // namespace
}  // namespace kivaph_test
