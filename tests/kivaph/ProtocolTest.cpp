/*
 * Checks what the protocol object answers to a request: the bytes read, the sink's reports in
 * their order, and the codes that Start and Read return. Some tests go through Get or Fetch, which
 * drive a whole request and hand back a record to compare. The tests about the order of calls make
 * an object through the class factory, call Start, Read, Terminate and Abort by hand, and expect
 * the last Release to answer 0. The store is emptied before each test, so what is served here
 * comes from the handler itself.
 */
#include <gtest/gtest.h>

#include "ExpectedPages.h"
#include "HandlerLibrary.h"
#include "ProtocolDriver.h"
#include "TestSupport.h"
#include "WinLib2/Text.h"
#include "handler/ProtocolClass.h"

namespace kivaph_test {
namespace {

// Reads in Fetch's default pieces of 4096 bytes; a test that needs another piece size calls Fetch
// itself.
Fetched Get(const std::u16string& url, DWORD verb = BINDVERB_GET) {
    return Fetch(HandlerSetting::Get().Library().getClassObject, url, verb);
}

class Protocol : public ::testing::Test {
protected:
    void SetUp() override { HandlerSetting::Get().EmptyStore(); }
};

// The urls are wrong in different ways: no name, a path too short for a stored object, an
// identifier that is no number or has more hexadecimal digits than 32 bits hold, a channel without
// data, a picture's name with a letter too many, another scheme, a surrogate without its partner.
// Start answers S_OK to each, so a failed lookup is not a failed request.
TEST_F(Protocol, RequestsThatNameNothingGetTheDocumentNotAvailablePage) {
    const std::u16string urls[] = {
        u"kiv:",
        u"kiv:foo",
        u"kiv:/0000002A",
        u"kiv:/0000002A/",  // ten characters: not a stored object
        u"kiv:/00000099/news.site.test/x",
        u"kiv:/2A",
        u"kiv:/zz/news.site.test/",
        u"kiv:/ffffffffff/news.site.test/",
        u"kiv:/../../../etc/passwd",
        u"kiv:/0000002A/../../../../etc/passwd",
        u"kiv:/%30%30%30%30%30%30%32%41/news.site.test/",
        u"kiv:top-sync.gifx",
        u"kiv://index/",
        u"other:thing",
        u"kiv:\xD800\xDC00\xDFFF",
    };
    for (const std::u16string& url : urls) {
        Fetched fetched = Get(url);
        EXPECT_EQ(fetched.start, S_OK) << Win::ToNarrow(url);
        EXPECT_EQ(fetched.bytes, kDocumentNotAvailable) << Win::ToNarrow(url);
        // Nothing comes before the closing reports: this page is served without a MIME type
        // report, unlike the pictures and stored objects.
        EXPECT_EQ(fetched.reports, ClosingReports(static_cast<ULONG>(kDocumentNotAvailable.size())))
            << Win::ToNarrow(url);
        EXPECT_EQ(fetched.lastRead, S_FALSE);
    }
}

TEST_F(Protocol, AnyBytesInAUrlAreAnsweredWithoutHarm) {
    // 1 << 20 makes a name of 1,048,576 characters, far beyond a buffer sized for ordinary urls.
    std::u16string huge = u"kiv:/00000001/" + std::u16string(1 << 20, u'a');
    std::u16string binary = u"kiv:/00000001/";
    // Starts at 1 because Start takes the url as zero-terminated text, and a zero unit would cut
    // it short. Up to 0x2FF it covers control characters, the rest of Latin-1 and units that do
    // not fit in one byte.
    for (char16_t unit = 1; unit < 0x300; ++unit)
        binary += unit;
    std::u16string escapes = u"kiv:/00000001/";
    // Each round adds 24 characters, among them the escapes of a zero byte and of "../", which
    // must neither end the name early nor lead out of the channel.
    for (int i = 0; i < 1000; ++i)
        escapes += u"%00%ff%2e%2e%2f&amp;&lt;";
    for (const std::u16string& url : {huge, binary, escapes}) {
        Fetched fetched = Get(url);
        EXPECT_EQ(fetched.start, S_OK);
        EXPECT_EQ(fetched.bytes, kDocumentNotAvailable);
    }
}

TEST_F(Protocol, OnlyAPlainGetIsAnswered) {
    for (DWORD verb : {BINDVERB_POST, BINDVERB_PUT, BINDVERB_CUSTOM}) {
        // A plain GET of the index is answered, so the verb alone is the reason for the refusal.
        // It shows in Start's return value only: the sink hears nothing, not even a closing
        // result.
        Fetched fetched = Get(u"kiv:index", verb);
        EXPECT_EQ(fetched.start, E_FAIL) << verb;
        EXPECT_TRUE(fetched.reports.empty()) << verb;
        EXPECT_TRUE(fetched.bytes.empty()) << verb;
        EXPECT_EQ(fetched.lastRead, S_FALSE);
    }
}

TEST_F(Protocol, ReadAfterTheEndAndAfterAbortAnswersFalseWithNothing) {
    IClassFactory* factory = nullptr;
    ASSERT_EQ(HandlerSetting::Get().Library().getClassObject(CLSID_OfflineProtocol, IID_IClassFactory,
                                                             reinterpret_cast<void**>(&factory)),
              S_OK);
    IInternetProtocol* protocol = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IInternetProtocol, reinterpret_cast<void**>(&protocol)),
              S_OK);
    factory->Release();
    char buffer[100000];
    // 7 is a marker that Read has to overwrite with 0. It is set again before later Reads that
    // should give nothing, since a count left untouched would otherwise go unnoticed.
    ULONG count = 7;
    EXPECT_EQ(protocol->Read(buffer, sizeof buffer, &count), S_FALSE);
    EXPECT_EQ(count, 0u);

    RecordingSink sink;
    VerbBindInfo bindInfo(BINDVERB_GET);
    ASSERT_EQ(protocol->Start(u"kiv:nothing", &sink, &bindInfo, 0, 0), S_OK);
    // A Read that takes the last bytes still answers S_OK; the end shows in the next call, as
    // S_FALSE with a count of 0. The buffer must hold the whole page, because the comparison below
    // uses this one Read.
    ASSERT_EQ(protocol->Read(buffer, sizeof buffer, &count), S_OK);
    EXPECT_EQ(std::string(buffer, count), kDocumentNotAvailable);
    for (int i = 0; i < 3; ++i) {
        count = 7;
        EXPECT_EQ(protocol->Read(buffer, sizeof buffer, &count), S_FALSE);
        EXPECT_EQ(count, 0u);
    }

    // A second Start on the same object serves anew; Abort drops what is left.
    ASSERT_EQ(protocol->Start(u"kiv:top-sync.gif", &sink, &bindInfo, 0, 0), S_OK);
    // Only the 6 bytes of the signature are taken, so the rest of the picture is unread when the
    // next Start comes. The "<html>" read after that Start shows that the old rest was dropped and
    // not served first.
    ASSERT_EQ(protocol->Read(buffer, 6, &count), S_OK);
    EXPECT_EQ(std::string(buffer, count), "GIF87a");
    ASSERT_EQ(protocol->Start(u"kiv:", &sink, &bindInfo, 0, 0), S_OK);
    ASSERT_EQ(protocol->Read(buffer, 6, &count), S_OK);
    EXPECT_EQ(std::string(buffer, count), "<html>");
    EXPECT_EQ(protocol->Abort(E_ABORT, 0), S_OK);
    count = 7;
    EXPECT_EQ(protocol->Read(buffer, sizeof buffer, &count), S_FALSE);
    EXPECT_EQ(count, 0u);
    // Zero shows that three Starts and an Abort left no reference to the object behind.
    EXPECT_EQ(protocol->Release(), 0u);
}

TEST_F(Protocol, TerminateKeepsTheDataForRead) {
    IClassFactory* factory = nullptr;
    ASSERT_EQ(HandlerSetting::Get().Library().getClassObject(CLSID_OfflineProtocol, IID_IClassFactory,
                                                             reinterpret_cast<void**>(&factory)),
              S_OK);
    IInternetProtocol* protocol = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IInternetProtocol, reinterpret_cast<void**>(&protocol)),
              S_OK);
    factory->Release();
    RecordingSink sink;
    VerbBindInfo bindInfo(BINDVERB_GET);
    ASSERT_EQ(protocol->Start(u"kiv:bottom.gif", &sink, &bindInfo, 0, 0), S_OK);
    // Terminate comes before the first Read, so the whole picture is still waiting in the object
    // and has to survive the call. Abort, in contrast, drops it.
    EXPECT_EQ(protocol->Terminate(0), S_OK);
    char buffer[6];
    ULONG count = 0;
    ASSERT_EQ(protocol->Read(buffer, sizeof buffer, &count), S_OK);
    EXPECT_EQ(std::string(buffer, count), "GIF87a");
    EXPECT_EQ(protocol->Release(), 0u);
}

TEST_F(Protocol, ThePicturesAreOurGifFilesInAnyLetterCase) {
    struct Case {
        std::u16string url;
        std::string file;
        int width, height;
    };
    // The upper-case name and the one with #x show that letter case and a fragment play no part in
    // finding a picture.
    const Case cases[] = {
        {u"kiv:top-sync.gif", "top-sync.gif", 58, 58},
        {u"kiv:TOP-ACTIVATE.GIF", "top-activate.gif", 150, 58},
        {u"kiv:Bottom.Gif#x", "bottom.gif", 208, 14},
    };
    for (const Case& c : cases) {
        // With pieces of 100 bytes, a picture longer than that takes several Reads, so a piece
        // lost or repeated between them would show.
        Fetched fetched = Fetch(HandlerSetting::Get().Library().getClassObject, c.url, BINDVERB_GET, 100);
        std::string expected = test::ReadWholeFile(std::string(KIV_SOURCE_DIR) + "/resources/" + c.file);
        // A GIF's signature and logical screen descriptor take 13 bytes. A resource file no longer
        // than that would make the comparison worthless.
        ASSERT_GT(expected.size(), 13u);
        EXPECT_EQ(fetched.bytes, expected) << c.file;
        EXPECT_EQ(fetched.bytes.substr(0, 6), "GIF87a");
        // Width and height are little-endian at offsets 6 and 8: 208 is stored as 0xD0 0x00 and
        // read as 0xD0 | 0x00 << 8. Without the casts, a signed char of 0xD0 would widen to a
        // negative number.
        EXPECT_EQ(static_cast<unsigned char>(fetched.bytes[6]) | static_cast<unsigned char>(fetched.bytes[7])
                                                                     << 8,
                  c.width);
        EXPECT_EQ(static_cast<unsigned char>(fetched.bytes[8]) | static_cast<unsigned char>(fetched.bytes[9])
                                                                     << 8,
                  c.height);
        EXPECT_EQ(fetched.bytes.back(), ';');
        std::vector<SinkReport> reports = {MimeReport("image/gif")};
        for (const SinkReport& report : ClosingReports(static_cast<ULONG>(expected.size())))
            reports.push_back(report);
        EXPECT_EQ(fetched.reports, reports) << c.file;
    }
}

// A host that aborts the request, or drains it, as soon as it is told the
// MIME type: Abort and Read may come at any time, also from inside a report.
class InterruptingSink final : public IInternetProtocolSink {
public:
    // Either action leaves nothing to serve by the time the report returns; only eDrain counts
    // bytes.
    enum class Action { eAbort, eDrain };
    InterruptingSink(IInternetProtocol& protocol, Action action) : _protocol(protocol), _action(action) {}

    HRESULT QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The sink lives on the test's stack, so the counts are constants and Release deletes nothing.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT Switch(PROTOCOLDATA*) override { return E_NOTIMPL; }
    HRESULT ReportProgress(ULONG code, LPCWSTR) override {
        if (code != BINDSTATUS_MIMETYPEAVAILABLE)
            return S_OK;
        // Re-enters the object while its Start is still running, so the size that Start reports
        // afterwards has to take account of what happened in here.
        if (_action == Action::eAbort)
            return _protocol.Abort(E_ABORT, 0);
        char buffer[4096];
        ULONG count = 0;
        while (_protocol.Read(buffer, sizeof buffer, &count) == S_OK)
            drained += count;
        return S_OK;
    }
    HRESULT ReportData(DWORD, ULONG, ULONG maximum) override {
        reportedSize = maximum;
        return S_OK;
    }
    HRESULT ReportResult(HRESULT hrResult, DWORD, LPCWSTR) override {
        result = hrResult;
        return S_OK;
    }

    std::size_t drained = 0;
    // Not 0 at first, so that the 0 the test expects can only come from a ReportData call. E_FAIL
    // in result does the same for ReportResult.
    ULONG reportedSize = 0xDEAD;
    HRESULT result = E_FAIL;

private:
    // Held without AddRef: the test must keep its own reference until Start has returned.
    IInternetProtocol& _protocol;
    Action _action;
};

TEST_F(Protocol, AHostMayAbortOrDrainTheRequestWhileItIsToldTheMimeType) {
    IClassFactory* factory = nullptr;
    ASSERT_EQ(HandlerSetting::Get().Library().getClassObject(CLSID_OfflineProtocol, IID_IClassFactory,
                                                             reinterpret_cast<void**>(&factory)),
              S_OK);
    for (const char16_t* url : {u"kiv:index", u"kiv:bottom.gif"}) {
        for (auto action : {InterruptingSink::Action::eAbort, InterruptingSink::Action::eDrain}) {
            IInternetProtocol* protocol = nullptr;
            ASSERT_EQ(
                factory->CreateInstance(nullptr, IID_IInternetProtocol, reinterpret_cast<void**>(&protocol)),
                S_OK);
            InterruptingSink sink(*protocol, action);
            VerbBindInfo bindInfo(BINDVERB_GET);
            EXPECT_EQ(protocol->Start(url, &sink, &bindInfo, 0, 0), S_OK) << Win::ToNarrow(url);
            EXPECT_EQ(sink.result, S_OK);
            EXPECT_EQ(sink.reportedSize, 0u) << "nothing is left to serve";
            // Bytes drained from inside the report also show that the data was ready before the
            // MIME type was announced.
            EXPECT_EQ(sink.drained > 0, action == InterruptingSink::Action::eDrain);
            char buffer[16];
            ULONG count = 7;
            EXPECT_EQ(protocol->Read(buffer, sizeof buffer, &count), S_FALSE);
            EXPECT_EQ(count, 0u);
            EXPECT_EQ(protocol->Release(), 0u);
        }
    }
    factory->Release();
}

}  // namespace
}  // namespace kivaph_test
