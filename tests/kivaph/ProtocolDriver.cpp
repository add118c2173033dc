/*
 * Runs one request through the handler as a browser would: it gets the class factory, creates a
 * protocol, starts it with a sink and bind information, reads to the end and returns the bytes and
 * reports as plain values. The sink turns progress, data and result callbacks into a list in the
 * order they came, and the functions at the end build the same kind of reports by hand, so a test
 * can compare whole sequences. Fetch itself checks the rules common to its requests, such as the
 * counts given by Read and the final reference count.
 */
#include "ProtocolDriver.h"

#include <gtest/gtest.h>

#include <cstring>

#include "WinLib2/Text.h"
#include "handler/ProtocolClass.h"

namespace kivaph_test {
namespace {

// A null text and an empty one both become an empty string, so a progress report does not tell
// them apart.
std::string Narrow(LPCWSTR text) {
    return text == nullptr ? std::string() : Win::ToNarrow(text);
}

// Enough reads for the largest answer of these tests in pieces of 1 byte.
constexpr int kMostReads = 1 << 22;

}  // namespace

// Other interfaces are refused, so the handler has to manage with the sink alone.
HRESULT RecordingSink::QueryInterface(REFIID riid, void** ppv) {
    if (riid == IID_IUnknown || riid == IID_IInternetProtocolSink) {
        *ppv = static_cast<IInternetProtocolSink*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// Only counts the call and never hands the data back through Continue, so a protocol that relied
// on the switch would get no further. Fetch expects a count of 0.
HRESULT RecordingSink::Switch(PROTOCOLDATA*) {
    ++switches;
    return S_OK;
}

HRESULT RecordingSink::ReportProgress(ULONG ulStatusCode, LPCWSTR szStatusText) {
    SinkReport report(SinkReport::eProgress);
    report.code = ulStatusCode;
    report.text = Narrow(szStatusText);
    reports.push_back(report);
    return S_OK;
}

HRESULT RecordingSink::ReportData(DWORD grfBSCF, ULONG ulProgress, ULONG ulProgressMax) {
    SinkReport report(SinkReport::eData);
    report.code = grfBSCF;
    report.progress = ulProgress;
    report.maximum = ulProgressMax;
    reports.push_back(report);
    return S_OK;
}

HRESULT RecordingSink::ReportResult(HRESULT hrResult, DWORD dwError, LPCWSTR szResult) {
    SinkReport report(SinkReport::eResult);
    report.result = hrResult;
    report.error = dwError;
    // Keeps whether a text was given, not the text itself.
    report.hasResultText = szResult != nullptr;
    reports.push_back(report);
    return S_OK;
}

HRESULT VerbBindInfo::QueryInterface(REFIID riid, void** ppv) {
    if (riid == IID_IUnknown || riid == IID_IInternetBindInfo) {
        *ppv = static_cast<IInternetBindInfo*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT VerbBindInfo::GetBindInfo(DWORD* grfBINDF, BINDINFO* pbindinfo) {
    ++calls;
    // The caller sets cbSize before the call, and Fetch compares the value with the size of the
    // whole structure.
    sizeAsked = pbindinfo->cbSize;
    *grfBINDF = 0;
    const char16_t extra[] = u"extra";
    // The caller owns what a filled BINDINFO points to and frees it with the COM task allocator,
    // so a literal would not do here. The size includes the terminating zero: six units, 12 bytes.
    pbindinfo->szExtraInfo = static_cast<LPWSTR>(CoTaskMemAlloc(sizeof extra));
    std::memcpy(pbindinfo->szExtraInfo, extra, sizeof extra);
    pbindinfo->dwBindVerb = _verb;
    return S_OK;
}

std::vector<std::string> Fetched::Redirects() const {
    std::vector<std::string> urls;
    for (const SinkReport& report : reports)
        if (report.kind == SinkReport::eProgress && report.code == BINDSTATUS_REDIRECTING)
            urls.push_back(report.text);
    return urls;
}

// Gives the first type reported; an empty string means none, or one reported as empty. MimeReports
// shows whether there was more than one.
std::string Fetched::MimeType() const {
    for (const SinkReport& report : reports)
        if (report.kind == SinkReport::eProgress && report.code == BINDSTATUS_MIMETYPEAVAILABLE)
            return report.text;
    return std::string();
}

int Fetched::MimeReports() const {
    int count = 0;
    for (const SinkReport& report : reports)
        count += report.kind == SinkReport::eProgress && report.code == BINDSTATUS_MIMETYPEAVAILABLE;
    return count;
}

Fetched Fetch(DllGetClassObjectFunction getClassObject, const std::u16string& url, DWORD verb,
              ULONG readSize) {
    Fetched fetched;
    IClassFactory* factory = nullptr;
    HRESULT made =
        getClassObject(CLSID_OfflineProtocol, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    EXPECT_EQ(made, S_OK);
    if (factory == nullptr)
        return fetched;
    IInternetProtocol* protocol = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IInternetProtocol, reinterpret_cast<void**>(&protocol)),
              S_OK);
    // The protocol has to go on living without its factory.
    factory->Release();
    if (protocol == nullptr)
        return fetched;
    RecordingSink sink;
    VerbBindInfo bindInfo(verb);
    fetched.start = protocol->Start(url.c_str(), &sink, &bindInfo, 0, 0);
    // Checked before the first Read, so the handler must ask for the bind information exactly
    // once, and during Start. The result of Start is left for the test to judge, and reading goes
    // on even if it failed.
    EXPECT_EQ(bindInfo.calls, 1);
    EXPECT_EQ(bindInfo.sizeAsked, sizeof(BINDINFO));
    std::vector<char> buffer(readSize);
    // The bound ends the test even if Read keeps returning S_OK; lastRead then stays S_OK, which
    // tells such a run from one that reached its end.
    for (int reads = 0; reads < kMostReads; ++reads) {
        // Starts above zero, so that a final Read which leaves the count untouched is noticed.
        ULONG count = 0xDEAD;
        fetched.lastRead = protocol->Read(buffer.data(), readSize, &count);
        if (fetched.lastRead != S_OK) {
            EXPECT_EQ(count, 0u);
            break;
        }
        EXPECT_GT(count, 0u);
        EXPECT_LE(count, readSize);
        fetched.bytes.append(buffer.data(), count);
    }
    EXPECT_EQ(protocol->Terminate(0), S_OK);
    // A count of 0 shows that nothing still holds the protocol. The sink and bind information are
    // locals, so a protocol living on could call into objects that are gone.
    EXPECT_EQ(protocol->Release(), 0u);
    EXPECT_EQ(sink.switches, 0);
    fetched.reports = sink.reports;
    return fetched;
}

std::vector<SinkReport> ClosingReports(ULONG size) {
    SinkReport data(SinkReport::eData);
    // The answer is announced in one piece, so a single report is the first, the last and the
    // complete one. For a page of 300 bytes both progress and maximum are 300.
    data.code = BSCF_FIRSTDATANOTIFICATION | BSCF_LASTDATANOTIFICATION | BSCF_DATAFULLYAVAILABLE;
    data.progress = size;
    data.maximum = size;
    SinkReport result(SinkReport::eResult);
    result.result = S_OK;
    return {data, result};
}

SinkReport MimeReport(const std::string& type) {
    SinkReport report(SinkReport::eProgress);
    report.code = BINDSTATUS_MIMETYPEAVAILABLE;
    report.text = type;
    return report;
}

SinkReport RedirectReport(const std::string& url) {
    SinkReport report(SinkReport::eProgress);
    report.code = BINDSTATUS_REDIRECTING;
    report.text = url;
    return report;
}

}  // namespace kivaph_test
