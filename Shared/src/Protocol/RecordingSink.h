#pragma once
// The host's protocol sink: keeps every report of one request in the order
// it came. A COM object: it lives as long as someone holds a reference;
// Create gives the first one. Used by the thread that drives the request.

#include <vector>

#include "Com/InternetProtocol.h"
#include "Com/UnknownImpl.h"
#include "Shared/src/Protocol/SinkReport.h"

class RecordingSink final : public UnknownImpl<IInternetProtocolSink, IID_IInternetProtocolSink> {
public:
    // A new sink with one reference; null without memory.
    static RecordingSink* Create();

    // Asynchronous continuation is not offered: the host drives the request
    // on its own thread.
    HRESULT Switch(PROTOCOLDATA*) override { return E_NOTIMPL; }
    HRESULT ReportProgress(ULONG ulStatusCode, LPCWSTR szStatusText) override;
    HRESULT ReportData(DWORD grfBSCF, ULONG ulProgress, ULONG ulProgressMax) override;
    HRESULT ReportResult(HRESULT hrResult, DWORD dwError, LPCWSTR szResult) override;

    const std::vector<SinkReport>& Reports() const { return _reports; }

private:
    RecordingSink() = default;
    ~RecordingSink() override = default;
    HRESULT Record(SinkReport report, LPCWSTR text);

    std::vector<SinkReport> _reports;
};
