/*
 * Carries one request from Start to Finish, which copies the status, headers and perhaps the body
 * out of the live answer so that the request can be closed. ReadBody later gives that copy to the
 * crawl under the limit that holds by then. A send error ends the path early and leaves the rest
 * empty.
 */
#include "Kiv/src/Crawler/FetchedObject.h"

namespace {

// A header missing from this list would later read as empty.
constexpr ResponseHeader kKeptHeaders[] = {ResponseHeader::eContentType, ResponseHeader::eDate,
                                           ResponseHeader::eLocation, ResponseHeader::eContentLength};

}  // namespace

void FetchedObject::Clear() {
    _request.Close();
    _sendError.Release();
    _status.reset();
    for (std::string& header : _headers)
        header.clear();
    _length.reset();
    _body.Release();
    _bodyError.Release();
}

void FetchedObject::Start(HttpFetcher& http, const QueueItem& item) {
    Clear();
    _request = http.StartRequest(item.url, item.hostIndex, _sendError);
}

void FetchedObject::Finish(HttpFetcher& http, const QueueItem& item, const BodyWanted& wanted,
                           const BodyLimit& limit, BodyProgress& progress) {
    if (_sendError)
        return;
    Platform::HttpRequest request = std::move(_request);
    http.AwaitResponse(request, _sendError);
    if (_sendError)
        return;
    LiveResponse live(http, request);
    _status = live.Status();
    for (ResponseHeader which : kKeptHeaders)
        _headers[static_cast<std::size_t>(which)] = live.Header(which);
    _length = live.Length();
    if (wanted(item, live))
        live.ReadBody(progress, _length.value_or(0), limit, _body, _bodyError);
    request.Close();
}

// The crawl's limit is never above the one the body was read with, so a
// body within it is what reading it then would have given.
void FetchedObject::ReadBody(BodyProgress& progress, std::uint32_t expectedLength, const BodyLimit& limit,
                             ResponseBody& body, Win::ErrorHolder& err) {
    body.Release();
    // Both sizes are tested, since the announced one may be 0 for unknown.
    if (!limit.Allows(expectedLength) || !limit.Allows(_body.Size())) {
        _body.Release();
        limit.Raise(err);
        return;
    }
    // The swap empties _body, so the body can be handed out only once.
    body.Swap(_body);
    progress.Bytes(body.Size(), expectedLength);
    // A failed read still delivers the bytes that arrived before it, together with its error.
    if (_bodyError)
        _bodyError.HandOut(err);
}
