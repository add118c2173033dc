/*
 * Renders a recorded sink call as one line of text, with only the fields that belong to that kind
 * of call.
 */
#include "Shared/src/Protocol/SinkReport.h"

#include <cstdio>

#include "WinLib2/Text.h"

namespace {

std::string TextOrNull(const SinkReport& report) {
    // An empty text gives nothing between the separators, unlike "null".
    return report.hasText ? Win::ToNarrow(report.text) : "null";
}

std::string Hex(HRESULT value) {
    // Room for "0x", eight digits and the terminator. The cast prints a failure's bit pattern:
    // E_FAIL gives 0x80004005.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

std::string DescribeReport(const SinkReport& report) {
    switch (report.call) {
        case SinkCall::eProgress:
            return "ReportProgress(" + Win::DecimalText(report.statusCode) + ", " + TextOrNull(report) + ")";
        case SinkCall::eData:
            return "ReportData(" + Win::DecimalText(report.dataFlags) + ", " +
                   Win::DecimalText(report.progress) + ", " + Win::DecimalText(report.progressMax) + ")";
        case SinkCall::eResult:
            return "ReportResult(" + Hex(report.result) + ", " + Win::DecimalText(report.error) + ", " +
                   TextOrNull(report) + ")";
    }
    return {};
}
