/*
 * Turns each report call into a SinkReport that carries that call's arguments, the other fields
 * keeping their defaults, and appends it through Record.
 */
#include "Shared/src/Protocol/RecordingSink.h"

#include <new>

RecordingSink* RecordingSink::Create() {
    return new (std::nothrow) RecordingSink;
}

HRESULT RecordingSink::ReportProgress(ULONG ulStatusCode, LPCWSTR szStatusText) {
    SinkReport report;
    report.call = SinkCall::eProgress;
    report.statusCode = ulStatusCode;
    return Record(report, szStatusText);
}

HRESULT RecordingSink::ReportData(DWORD grfBSCF, ULONG ulProgress, ULONG ulProgressMax) {
    SinkReport report;
    report.call = SinkCall::eData;
    report.dataFlags = grfBSCF;
    report.progress = ulProgress;
    report.progressMax = ulProgressMax;
    return Record(report, nullptr);
}

HRESULT RecordingSink::ReportResult(HRESULT hrResult, DWORD dwError, LPCWSTR szResult) {
    SinkReport report;
    report.call = SinkCall::eResult;
    report.result = hrResult;
    report.error = dwError;
    return Record(report, szResult);
}

HRESULT RecordingSink::Record(SinkReport report, LPCWSTR text) {
    // A null text leaves hasText false, which keeps it apart from an empty one. The characters are
    // copied, so the report does not depend on the caller's buffer.
    if (text != nullptr) {
        report.hasText = true;
        report.text = text;
    }
    _reports.push_back(std::move(report));
    return S_OK;
}
