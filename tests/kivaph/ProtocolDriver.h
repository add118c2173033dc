#pragma once
// Drives the handler's protocol object as a browser host does, through its
// class factory, with a sink that records every report and a bind
// information object that answers with a chosen verb.

#include <string>
#include <vector>

#include "Com/InternetProtocol.h"
#include "Com/ServerExports.h"

namespace kivaph_test {

// One call of the sink, in the order they came.
struct SinkReport {
    enum Kind { eProgress, eData, eResult };
    explicit SinkReport(Kind what) : kind(what) {}

    Kind kind;
    ULONG code = 0;      // status code of a progress report; grfBSCF of a data report
    std::string text;    // the progress report's text
    ULONG progress = 0;  // of a data report
    ULONG maximum = 0;
    HRESULT result = 0;  // of a result report
    DWORD error = 0;
    bool hasResultText = false;

    friend bool operator==(const SinkReport&, const SinkReport&) = default;
};

class RecordingSink final : public IInternetProtocolSink {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT Switch(PROTOCOLDATA*) override;
    HRESULT ReportProgress(ULONG ulStatusCode, LPCWSTR szStatusText) override;
    HRESULT ReportData(DWORD grfBSCF, ULONG ulProgress, ULONG ulProgressMax) override;
    HRESULT ReportResult(HRESULT hrResult, DWORD dwError, LPCWSTR szResult) override;

    std::vector<SinkReport> reports;
    int switches = 0;
};

// Answers GetBindInfo with verb and an extra-information text that the
// protocol object must release (a leak shows in the sanitizer build).
class VerbBindInfo final : public IInternetBindInfo {
public:
    explicit VerbBindInfo(DWORD verb) : _verb(verb) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT GetBindInfo(DWORD* grfBINDF, BINDINFO* pbindinfo) override;
    HRESULT GetBindString(ULONG, LPWSTR*, ULONG, ULONG*) override { return E_NOTIMPL; }

    ULONG sizeAsked = 0;
    int calls = 0;

private:
    DWORD _verb;
};

// What one request gave.
struct Fetched {
    HRESULT start = 0;
    std::vector<SinkReport> reports;
    std::string bytes;
    HRESULT lastRead = 0;

    // The texts of the redirection reports and the MIME type, if reported.
    std::vector<std::string> Redirects() const;
    std::string MimeType() const;
    int MimeReports() const;
};

// Makes a protocol object through lib's factory, starts url with verb and
// reads until the end (in pieces of readSize bytes), then terminates and
// releases it. Test failures are added for a broken COM frame.
Fetched Fetch(DllGetClassObjectFunction getClassObject, const std::u16string& url, DWORD verb = BINDVERB_GET,
              ULONG readSize = 4096);

// The reports that close every answered request of size bytes.
std::vector<SinkReport> ClosingReports(ULONG size);
SinkReport MimeReport(const std::string& type);
SinkReport RedirectReport(const std::string& url);

}  // namespace kivaph_test
