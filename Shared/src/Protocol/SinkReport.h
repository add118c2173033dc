#pragma once
// One report that a protocol object made to its host's sink, with what the
// sink call carried. A plain value.

#include <string>
#include <vector>

#include "Com/InternetProtocol.h"

enum class SinkCall { eProgress, eData, eResult };

struct SinkReport {
    SinkCall call = SinkCall::eProgress;
    ULONG statusCode = 0;   // ReportProgress
    DWORD dataFlags = 0;    // ReportData
    ULONG progress = 0;     // ReportData
    ULONG progressMax = 0;  // ReportData
    HRESULT result = S_OK;  // ReportResult
    DWORD error = 0;        // ReportResult
    bool hasText = false;   // the text was not null
    std::u16string text;    // status text or result text

    friend bool operator==(const SinkReport&, const SinkReport&) = default;
};

// The call as text, e.g. "ReportProgress(3, kiv:/0000002A/a.html)",
// "ReportData(13, 120, 120)", "ReportResult(0x00000000, 0, null)".
std::string DescribeReport(const SinkReport& report);
