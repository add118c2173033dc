#pragma once
// One request's way back to the browser, as the request branches see it:
// the sink's progress reports and the source that the protocol object's
// Read will drain. Made by the protocol object for one Start; the sink, the
// status page source and the source slots must outlive it.

#include <memory>
#include <string_view>

#include "Com/InternetProtocol.h"
#include "handler/DataSource.h"
#include "handler/TextSource.h"

class RequestAnswer {
public:
    RequestAnswer(IInternetProtocolSink& sink, TextSource& statusPage, std::unique_ptr<DataSource>& owned,
                  DataSource*& current)
        : _sink(sink), _statusPage(statusPage), _owned(owned), _current(current) {}

    // BINDSTATUS_REDIRECTING with the new URL.
    void ReportRedirect(std::string_view url);
    // BINDSTATUS_MIMETYPEAVAILABLE with the type.
    void ReportMimeType(std::string_view type);
    // Makes source the owned and current source. A null source (it could
    // not be allocated) serves the out-of-memory page instead.
    void Serve(std::unique_ptr<DataSource> source);
    // Points the embedded text source at page (a constant) and serves it.
    void ServeStatusPage(std::string_view page);

private:
    IInternetProtocolSink& _sink;
    TextSource& _statusPage;
    std::unique_ptr<DataSource>& _owned;
    DataSource*& _current;
};
