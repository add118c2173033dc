/*
 * Runs kivctl as a child process over a store written beforehand and checks its exit codes, what
 * it prints and the answers of its HTTP gateway. The get tests look at one finished run at a time.
 * The serve tests start the gateway in set-up, enter through the address it prints and send the
 * cookie they got with their requests. Both rest on one channel holding a redirection, a page and
 * an image, so an expected body is either the stored bytes or the page with its links led into the
 * channel.
 */
#include <httplib.h>

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "ExpectedPages.h"
#include "GatewayProcess.h"
#include "HandlerLibrary.h"
#include "StoreBuilder.h"

namespace kivaph_test {
namespace {

const std::string kPage =
    "<html><body><a href='http://news.site.test/a.html'>a</a><img src='/i.gif'></body></html>";
const std::string kServedPage =
    "<html><body><a href='/0000002A/news.site.test/a.html'>a</a><img src='/0000002A/news.site.test/i.gif'>"
    "</body></html>";
const std::string kImage(30000, 'g');

// A store made by the writer: channel 0x2A with a start page reached by a
// redirection, and an image.
class Kivctl : public ::testing::Test {
protected:
    void SetUp() override {
        HandlerSetting::Get().EmptyStore();
        KivDb db;
        SaveChannel(db, 0x2A, u"News", u"http://news.site.test/");
        // The writer is a temporary that ends with this statement, before a child runs. A writer
        // still holding the data switch would make the child's reads find no object.
        ChannelWriter(db, 0x2A)
            .Redirect("http://news.site.test/", "http://news.site.test/index.html")
            .Page("http://news.site.test/index.html", kPage)
            .Object("http://news.site.test/i.gif", "image/gif", kImage)
            .Commit();
    }

    // Runs kivctl with args to its end and keeps what it printed; gives the
    // exit code. start can send its output to a file.
    int RunKivctl(std::vector<std::string> args, const test::ChildStart& start = {}) {
        _run = test::RunProgram("kivctl", std::move(args), start);
        return _run.exitCode;
    }
    // Refers to the last run, which the next RunKivctl replaces, so a test has to compare the
    // output before it starts kivctl again.
    const std::string& Out() const { return _run.output; }
    const std::string& Err() const { return _run.errors; }

    test::TempFolder _output;
    test::ProgramResult _run;
};

TEST_F(Kivctl, GetWritesTheBytesAndReportsRedirectionsAndType) {
    // One run follows the redirection to the final page. Standard output carries just the page's
    // bytes, while the redirection and the type go to standard error and so do not mix with them.
    ASSERT_EQ(RunKivctl({"get", "kiv:/0000002A/news.site.test/"}), 0) << Err();
    EXPECT_EQ(Out(), kServedPage);
    EXPECT_EQ(Err(), "redirected to kiv:/0000002A/news.site.test/index.html\ntype: text/html\n");

    // The id may be short and in small letters: 2a finds the channel stored as 0000002A. With -o
    // the bytes go to the file and standard output stays empty.
    ASSERT_EQ(RunKivctl({"get", "kiv:/2a/news.site.test/i.gif", "-o", _output.Narrow("image")}), 0) << Err();
    EXPECT_EQ(test::ReadWholeFile(_output.Path() / "image"), kImage);
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(Err(), "type: image/gif\n");

    // An object that is not stored does not make the command fail: it exits with 0, writes the
    // page for missing documents and says that no type was reported.
    ASSERT_EQ(RunKivctl({"get", "kiv:/0000002A/news.site.test/missing"}), 0) << Err();
    EXPECT_EQ(Out(), kDocumentNotAvailable);
    EXPECT_EQ(Err(), "type: none reported\n");

    ASSERT_EQ(RunKivctl({"get", "kiv:index"}), 0) << Err();
    EXPECT_EQ(Out(), kIndexHeader + IndexRowText(1, "/0000002A/news.site.test/", "News") + kIndexFooter);
}

TEST_F(Kivctl, GetRefusesWrongWords) {
    // Wrong words give 2: no address, an -o without its file, a second address. The last command
    // below is well formed but names a file in a folder that does not exist, and that gives 1.
    EXPECT_EQ(RunKivctl({"get"}), 2);
    EXPECT_EQ(RunKivctl({"get", "kiv:index", "-o"}), 2);
    EXPECT_EQ(RunKivctl({"get", "kiv:index", "kiv:index"}), 2);
    // Sees the errors of the third run alone, since each run replaces those before it.
    EXPECT_NE(Err().find("usage: kivctl get"), std::string::npos);
    EXPECT_EQ(RunKivctl({"get", "kiv:index", "-o", _output.Narrow("missing/folder/file")}), 1);
}

TEST_F(Kivctl, GetFailsWhenTheBytesCannotBeWritten) {
    // On Linux /dev/full opens normally but fails writes as a full disk would, so the error
    // appears only once bytes are written. A short index page may wait in an output buffer until
    // the last flush, which is why it is tried beside the 30000-byte image.
    const struct {
        std::vector<std::string> args;
        const char* outputFile;
    } cases[] = {
        {{"get", "kiv:/0000002A/news.site.test/i.gif"}, "/dev/full"},
        {{"get", "kiv:index"}, "/dev/full"},
        {{"get", "kiv:/0000002A/news.site.test/i.gif", "-o", "/dev/full"}, ""},
    };
    for (const auto& c : cases) {
        // An empty outputFile means that the case names its target as its own last argument.
        std::string what = c.args[1] + " to " + (*c.outputFile ? c.outputFile : c.args.back());
        EXPECT_EQ(RunKivctl(c.args, test::ChildStart{.outputFile = c.outputFile}), 1) << what;
        EXPECT_NE(Err().find("Cannot write"), std::string::npos) << what << ": " << Err();
    }
}

// kivctl serve on a port of the system's choice, opened as a browser opens
// the address it prints; its clients bring the cookie they got.
class KivctlServe : public Kivctl {
protected:
    void SetUp() override {
        Kivctl::SetUp();
        _gateway = std::make_unique<GatewayProcess>();
        _port = _gateway->Port();
        // The streamed Stop() runs only when the comparison fails; otherwise the gateway goes on
        // serving for the test.
        ASSERT_EQ(_gateway->Address(),
                  GatewayProcess::kAnnounced + std::to_string(_port) + "/index?token=" + _gateway->Token())
            << _gateway->Stop();
        _cookie = _gateway->LetIn();
        ASSERT_FALSE(_cookie.empty());
    }
    void TearDown() override { _gateway.reset(); }

    httplib::Client Client() const {
        httplib::Client client = _gateway->Client();
        client.set_default_headers({{"Cookie", _cookie}});
        return client;
    }
    std::string Host() const { return _gateway->Host(); }

    std::unique_ptr<GatewayProcess> _gateway;
    std::string _cookie;
    int _port = 0;
};

TEST_F(KivctlServe, ServesTheKivSpaceWithGatewayLinks) {
    httplib::Client client = Client();
    auto index = client.Get("/index");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    EXPECT_EQ(index->get_header_value("Content-Type"), "text/html");
    std::string expectedIndex =
        kIndexHeader + IndexRowText(1, "/0000002A/news.site.test/", "News") + kIndexFooter;
    // Five links of the header and footer change from kiv: to a leading slash; the channel rows
    // begin with a slash already. The 5 covers the opening quote and kiv:, and the closing quote
    // stays. A link that is not in the page would make replace throw, as find then gives npos.
    for (const char* link :
         {"index?ActivateKiv.x=30&ActivateKiv.y=25", "index?ActivateKiv.x=125&ActivateKiv.y=25",
          "top-sync.gif", "top-activate.gif", "bottom.gif"})
        expectedIndex.replace(expectedIndex.find(std::string("\"kiv:") + link), 5 + std::strlen(link),
                              std::string("\"/") + link);
    EXPECT_EQ(index->body, expectedIndex);

    auto start = client.Get("/0000002A/news.site.test/");
    ASSERT_TRUE(start);
    // The gateway passes the redirection on to the client, whereas kivctl get follows it by
    // itself.
    EXPECT_EQ(start->status, 302);
    EXPECT_EQ(start->get_header_value("Location"), "/0000002A/news.site.test/index.html");

    auto page = client.Get("/0000002A/news.site.test/index.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, kServedPage);

    auto image = client.Get("/2a/news.site.test/i.gif");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->get_header_value("Content-Type"), "image/gif");
    EXPECT_EQ(image->body, kImage);

    // The built-in pictures are found without regard to case, and their bytes must equal the files
    // in the source tree.
    auto picture = client.Get("/TOP-SYNC.GIF");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->body, test::ReadWholeFile(std::string(KIV_SOURCE_DIR) + "/resources/top-sync.gif"));

    // HEAD gives the length that GET would send, here 30000, but no body.
    auto head = client.Head("/0000002A/news.site.test/i.gif");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(kImage.size()));
    EXPECT_EQ(head->body, "");
}

TEST_F(KivctlServe, WhatIsNotStoredGetsTheStatusPageAndNoFileIsRead) {
    httplib::Client client = Client();
    // Steps upward, plain or written as %2e, and a doubled slash are just names that the store
    // does not hold. Comparing the whole body shows that nothing from the file system got into the
    // answer.
    for (const char* path :
         {"/0000002A/news.site.test/missing", "/../../../../etc/passwd", "/0000002A/../../../../etc/passwd",
          "/%2e%2e/%2e%2e/etc/passwd", "/", "//etc/passwd"}) {
        auto answer = client.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "text/html") << path;
        EXPECT_EQ(answer->body, kDocumentNotAvailable) << path;
    }
}

TEST_F(KivctlServe, RefusesOtherMethodsAndOtherHosts) {
    httplib::Client client = Client();
    auto post = client.Post("/index", "x=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    EXPECT_EQ(post->get_header_value("Allow"), "GET, HEAD");
    auto put = client.Put("/index", "x", "text/plain");
    auto remove = client.Delete("/index");
    auto options = client.Options("/index");
    // A Result owns its response and cannot be copied, so the list holds pointers.
    for (const httplib::Result* answer : {&put, &remove, &options}) {
        ASSERT_TRUE(*answer);
        EXPECT_EQ((*answer)->status, 405);
    }

    for (const std::string& host :
         {std::string("evil.example"), "evil.example:" + std::to_string(_port), std::string("127.0.0.1"),
          "127.0.0.1:" + std::to_string(_port + 1), "127.0.0.1.evil.example:" + std::to_string(_port)}) {
        auto answer = client.Get("/index", {{"Host", host}});
        ASSERT_TRUE(answer) << host;
        EXPECT_EQ(answer->status, 400) << host;
        EXPECT_EQ(answer->body.find("<html>"), std::string::npos) << host;
    }
    // Host names are compared without regard to case, and localhost is accepted as well as the
    // numeric address.
    auto local = client.Get("/index", {{"Host", "LocalHost:" + std::to_string(_port)}});
    ASSERT_TRUE(local);
    EXPECT_EQ(local->status, 200);
}

}  // namespace
}  // namespace kivaph_test
