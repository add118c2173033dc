/*
 * Checks HttpFetcher over TLS: which certificates it accepts, and what a proxy on the way gets to
 * see. The fixture puts the registry and two self-signed certificates in a temporary folder, and
 * the secure server uses the one named "site". Fetch opens a new fetcher on each call, so the
 * trusted file and the proxy setting must be in place before it is called.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "ChildProgram.h"
#include "ForwardProxy.h"
#include "Kiv/src/Crawler/HttpFetcher.h"
#include "LocalServers.h"
#include "TestSupport.h"
#include "WinLib2/Registry.h"

namespace {

// Makes NAME.pem and NAME.key in folder: a self-signed certificate for 127.0.0.1.
void MakeCertificate(const test::TempFolder& folder, const std::string& name) {
    // env finds openssl on the PATH.
    test::ProgramResult made = test::RunProgram(
        "/usr/bin/env",
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
         folder.Narrow(name + ".key"), "-out", folder.Narrow(name + ".pem")});
    // ASSERT needs a function returning void, which a constructor is not. A fatal failure here
    // still keeps googletest from running the test body.
    ASSERT_EQ(made.exitCode, 0) << made.errors;
}

// Sets LARKVALE_CA_FILE for the fetchers opened while it lives.
class TrustedAuthorities {
public:
    // An empty name leaves the variable unset, which stands for running without an authority file
    // of our own.
    explicit TrustedAuthorities(const std::string& file) {
        if (!file.empty())
            setenv("LARKVALE_CA_FILE", file.c_str(), 1);
    }
    // Removes the variable without restoring an earlier value, so two of these must not overlap.
    ~TrustedAuthorities() { unsetenv("LARKVALE_CA_FILE"); }
};

class Https : public ::testing::Test {
protected:
    Https() {
        test::UseRegistryIn(_folder);
        MakeCertificate(_folder, "site");
        MakeCertificate(_folder, "other");
    }

    // The error text and body of one fetch of url.
    std::pair<std::u16string, std::string> Fetch(const std::string& url) {
        std::atomic<std::int32_t> abort{0};
        HttpFetcher fetcher("", "", abort);
        Win::ErrorHolder err;
        fetcher.OpenInternet(err);
        Platform::HttpRequest request = fetcher.OpenRequest(url, 0, err);
        // One check serves both opening calls, and ReadBody runs only on a request that opened.
        if (err)
            return {err.Text(), ""};
        struct : BodyProgress {
            void Bytes(std::size_t, std::uint32_t) override {}
        } progress;
        ResponseBody body;
        fetcher.ReadBody(request, progress, 0, BodyLimit(), body, err);
        return {err.Text(), std::string(body.View())};
    }

    std::unique_ptr<test::LocalHttpServer> SecureServer() {
        auto tls = std::make_unique<httplib::SSLServer>(_folder.Narrow("site.pem").c_str(),
                                                        _folder.Narrow("site.key").c_str());
        // The handler uses the fixture through this, so the server must end first; as a local of
        // the test body it does.
        return std::make_unique<test::LocalHttpServer>(
            [this](httplib::Server& s) {
                s.Get("/secure", [this](const httplib::Request& req, httplib::Response& res) {
                    _siteSawProxyHeader = req.has_header("Proxy-Authorization");
                    res.set_content("over tls", "text/plain");
                });
            },
            std::move(tls));
    }

    test::TempFolder _folder;
    std::atomic<bool> _siteSawProxyHeader{false};  // set on the server's thread
};

}  // namespace

TEST_F(Https, VerifiesTheCertificateAgainstTrustedAuthorities) {
    auto server = SecureServer();
    std::string url = server->Url("/secure", "https");
    struct Case {
        std::string caFile;
        std::u16string error;
        std::string body;
    } cases[] = {
        {_folder.Narrow("site.pem"), u"", "over tls"},
        {"", kSendFailed.Text(), ""},
        {_folder.Narrow("other.pem"), kSendFailed.Text(), ""},
    };
    for (const Case& c : cases) {
        TrustedAuthorities trusted(c.caFile);
        EXPECT_EQ(Fetch(url), std::make_pair(c.error, c.body)) << c.caFile;
    }
    TrustedAuthorities trusted(_folder.Narrow("site.pem"));
    // The scheme is recognized in capitals too, while plain HTTP sent to the TLS port fails.
    EXPECT_EQ(Fetch("HTTPS://127.0.0.1:" + std::to_string(server->Port()) + "/secure").second, "over tls");
    EXPECT_EQ(Fetch("http://127.0.0.1:" + std::to_string(server->Port()) + "/secure").first,
              kSendFailed.Text());
}

TEST_F(Https, ThroughAProxyTheAuthorizationGoesToTheProxyAlone) {
    auto server = SecureServer();
    test::ForwardProxy proxy;
    {
        // The inner block closes the key before Fetch opens its fetcher.
        Win::SimpleKey key;
        key.Create(Win::Registry::kLocalMachine, Win::kKivKey);
        key.SetText(u"Proxy", Win::ToWide("http://user:pw@127.0.0.1:" + std::to_string(proxy.Port())));
    }
    TrustedAuthorities trusted(_folder.Narrow("site.pem"));
    EXPECT_EQ(Fetch(server->Url("/secure", "https")).second, "over tls");
    std::vector<std::string> heads = proxy.Heads();
    // The proxy sees a single head, the CONNECT; the GET travels encrypted inside the tunnel.
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].substr(0, heads[0].find("\r\n")),
              "CONNECT 127.0.0.1:" + std::to_string(server->Port()) + " HTTP/1.1");
    EXPECT_EQ(test::HeaderIn(heads[0], "Proxy-Authorization"), "Basic dXNlcjpwdw==");
    // The flag starts out false, but the "over tls" body above shows that the handler ran and set
    // it.
    EXPECT_FALSE(_siteSawProxyHeader);
}
