/*
 * Passes progress to the sink and sets the protocol object's source slots through references,
 * keeping _current on a live source.
 */
#include "handler/RequestAnswer.h"

#include "WinLib2/Text.h"
#include "handler/StatusPages.h"

void RequestAnswer::ReportRedirect(std::string_view url) {
    _sink.ReportProgress(BINDSTATUS_REDIRECTING, Win::ToWide(url).c_str());
}

void RequestAnswer::ReportMimeType(std::string_view type) {
    _sink.ReportProgress(BINDSTATUS_MIMETYPEAVAILABLE, Win::ToWide(type).c_str());
}

void RequestAnswer::Serve(std::unique_ptr<DataSource> source) {
    if (!source) {
        ServeStatusPage(OutOfMemoryPage());
        return;
    }
    // This destroys any earlier owned source, so _current has to be set again straight away.
    _owned = std::move(source);
    _current = _owned.get();
}

void RequestAnswer::ServeStatusPage(std::string_view page) {
    _owned.reset();
    _statusPage.PointAt(page);
    _current = &_statusPage;
}
