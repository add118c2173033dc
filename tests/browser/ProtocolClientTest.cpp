/*
 * Drives ProtocolClient against the test protocol library and checks three views of each request:
 * the error text, the collected ProtocolAnswer and the library's own call log. The fixture loads
 * the library through ProtocolLibrary, while the log reader holds a second load of the same file,
 * so both see one shared log and the log can still be read after Unload. Fetch fills the fixture's
 * answer, which Reports then turns into text. The log has to be cleared before a request whose
 * lines are compared in full, because it outlives single requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shared/src/Protocol/ComReference.h"
#include "Shared/src/Protocol/ProtocolClient.h"
#include "Shared/src/Protocol/ProtocolLibrary.h"
#include "TestProtocolLibrary.h"

namespace {

class ProtocolClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Win::ErrorHolder err;
        // Clearing comes after loading, so a test's expected lines start with its own first call,
        // whatever the log held before.
        _library.Load(test::TestProtocolRegistration(), err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
        _log.Clear();
    }

    // Fetches url and gives the error's text ("" on success).
    std::string Fetch(std::u16string_view url, std::string_view method = "GET") {
        ProtocolClient client(*_library.Factory());
        Win::ErrorHolder err;
        client.Fetch(url, method, _answer, err);
        return Win::ToNarrow(err.Text());
    }

    std::vector<std::string> Reports() const {
        std::vector<std::string> described;
        for (const SinkReport& report : _answer.reports)
            described.push_back(DescribeReport(report));
        return described;
    }

    // Declared before the library and so destroyed after it: the log's own load is the last to go.
    test::TestProtocolLog _log;
    ProtocolLibrary _library;
    ProtocolAnswer _answer;
};

TEST_F(ProtocolClientTest, DrivesOneProtocolObjectFromStartToRelease) {
    ASSERT_EQ(Fetch(u"kiv:index"), "");
    EXPECT_EQ(_answer.result, S_OK);
    EXPECT_EQ(Win::ToNarrow(_answer.mimeType), "text/html");
    EXPECT_NE(_answer.bytes.find("<title>Test index</title>"), std::string::npos);
    EXPECT_TRUE(_answer.redirects.empty());
    // The server announces the whole answer at once, so progress and maximum in ReportData are
    // both the body's length.
    std::string size = std::to_string(_answer.bytes.size());
    // The two 13s are unrelated: in ReportProgress it is BINDSTATUS_MIMETYPEAVAILABLE, in
    // ReportData the flags first (1), last (4) and fully available (8) added up.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"ReportProgress(13, text/html)",
                                                   "ReportData(13, " + size + ", " + size + ")",
                                                   "ReportResult(0x00000000, 0, null)"}));
    // Read stands here once although the client reads again to learn of the end, because Lines()
    // merges equal neighbours.
    EXPECT_EQ(_log.Lines(), (std::vector<std::string>{"CreateInstance", "Start kiv:index verb 0", "Read",
                                                      "Terminate", "Release 0"}));
}

TEST_F(ProtocolClientTest, ReadsAnAnswerLargerThanOneChunkWhole) {
    ASSERT_EQ(Fetch(u"kiv:/big"), "");
    ASSERT_EQ(_answer.bytes.size(), kBigSize);
    // Guards the test's purpose: with more than two chunks in the body, at least one is neither
    // first nor last.
    ASSERT_GT(kBigSize, 2 * ProtocolClient::kReadChunk);
    // The letters repeat every 26 bytes, so byte 27 must be 'b'; a lost or repeated piece shifts
    // the pattern unless its length is a multiple of 26.
    for (std::size_t at = 0; at < kBigSize; ++at)
        ASSERT_EQ(_answer.bytes[at], static_cast<char>('a' + at % 26)) << at;
}

TEST_F(ProtocolClientTest, RecordsEveryRedirectionInOrderBeforeTheTargetsData) {
    ASSERT_EQ(Fetch(u"kiv:/0000002A/site.test/a"), "");
    EXPECT_EQ(Win::ToNarrow(_answer.FinalUrl(u"kiv:/0000002A/site.test/a")),
              "kiv:/0000002A/site.test/page.html");
    ASSERT_EQ(_answer.redirects.size(), 2u);
    EXPECT_EQ(Win::ToNarrow(_answer.redirects[0]), "kiv:/0000002A/site.test/b");
    std::vector<std::string> reports = Reports();
    // Two redirections, then the MIME type, the data and the result.
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[0], "ReportProgress(3, kiv:/0000002A/site.test/b)");
    EXPECT_EQ(reports[1], "ReportProgress(3, kiv:/0000002A/site.test/page.html)");
    EXPECT_EQ(reports[2], "ReportProgress(13, text/html)");
    EXPECT_NE(_answer.bytes.find("<title>Stored page</title>"), std::string::npos);
}

TEST_F(ProtocolClientTest, AnAnswerWithoutRedirectionEndsWhereItWasAsked) {
    ASSERT_EQ(Fetch(u"kiv:pic.gif"), "");
    EXPECT_EQ(Win::ToNarrow(_answer.FinalUrl(u"kiv:pic.gif")), "kiv:pic.gif");
    EXPECT_EQ(Win::ToNarrow(_answer.mimeType), "image/gif");
    // The length is passed explicitly because the picture contains zero bytes, at which a plain C
    // string would end.
    EXPECT_EQ(_answer.bytes, std::string(reinterpret_cast<const char*>(kTestPicture), sizeof kTestPicture));
}

TEST_F(ProtocolClientTest, TheVerbTravelsInTheBindInformationAndOnlyGetIsServed) {
    struct Case {
        const char* method;
        const char* verb;
    };
    // DELETE has no bind verb of its own and arrives as BINDVERB_CUSTOM, which is 3.
    const Case cases[] = {{"POST", "1"}, {"PUT", "2"}, {"DELETE", "3"}};
    for (const Case& c : cases) {
        _log.Clear();
        EXPECT_EQ(Fetch(u"kiv:index", c.method), Win::ToNarrow(kRequestRefused.Text())) << c.method;
        EXPECT_EQ(_answer.result, E_FAIL) << c.method;
        EXPECT_TRUE(_answer.reports.empty()) << c.method;
        EXPECT_TRUE(_answer.bytes.empty()) << c.method;
        // A refused Start gets neither Read nor Terminate.
        EXPECT_EQ(_log.Lines(),
                  (std::vector<std::string>{"CreateInstance", std::string("Start kiv:index verb ") + c.verb,
                                            "Release 0"}))
            << c.method;
    }
}

// The server announces 100 bytes and a result of S_OK, so the failure shows only in the second
// Read; the 10 bytes of the first one stay in the answer.
TEST_F(ProtocolClientTest, AReadErrorFailsTheRequestWithWhatCameBeforeIt) {
    EXPECT_EQ(Fetch(u"kiv:/broken"), Win::ToNarrow(kAnswerReadFailed.Text()));
    EXPECT_EQ(_answer.result, E_FAIL);
    EXPECT_EQ(_answer.bytes, std::string(10, 'x'));
    EXPECT_EQ(_log.Lines(), (std::vector<std::string>{"CreateInstance", "Start kiv:/broken verb 0", "Read",
                                                      "Terminate", "Release 0"}));
}

// Read answers S_OK with a count of zero here, which a loop waiting for S_FALSE or an error would
// repeat without end.
TEST_F(ProtocolClientTest, AReadThatGivesNothingWithoutEndingFailsInsteadOfHanging) {
    EXPECT_EQ(Fetch(u"kiv:/stalling"), Win::ToNarrow(kAnswerReadFailed.Text()));
    EXPECT_EQ(_answer.result, E_FAIL);
    EXPECT_EQ(_log.Lines().back(), "Release 0");
}

// Start itself returns S_OK and the failure comes only through ReportResult. So Terminate is still
// due, but Read is not called.
TEST_F(ProtocolClientTest, AReportedFailureIsNotRead) {
    EXPECT_EQ(Fetch(u"kiv:/failed"), Win::ToNarrow(kRequestFailed.Text()));
    EXPECT_EQ(_answer.result, E_FAIL);
    EXPECT_EQ(Reports().back(), "ReportResult(0x80004005, 0, null)");
    EXPECT_EQ(_log.Lines(), (std::vector<std::string>{"CreateInstance", "Start kiv:/failed verb 0",
                                                      "Terminate", "Release 0"}));
}

TEST_F(ProtocolClientTest, UnloadingWaitsForTheLastObjectOfTheLibrary) {
    ComReference<IInternetProtocol> kept;
    ASSERT_EQ(_library.Factory()->CreateInstance(nullptr, IID_IInternetProtocol, kept.Out()), S_OK);
    _library.Unload();
    EXPECT_EQ(_library.Factory(), nullptr);
    // Unload has released the factory by now, so the object in kept is what makes the library
    // answer S_FALSE.
    EXPECT_EQ(_log.Lines().back(), "DllCanUnloadNow S_FALSE");
    // The library stayed: its object still answers.
    EXPECT_EQ(kept->Terminate(0), S_OK);
    // Brings the library's object count back to zero; otherwise the second Unload would get
    // S_FALSE again.
    kept.Reset();

    Win::ErrorHolder err;
    _library.Load(test::TestProtocolRegistration(), err);
    ASSERT_FALSE(err);
    _library.Unload();
    EXPECT_EQ(_log.Lines().back(), "DllCanUnloadNow S_OK");
}

}  // namespace
