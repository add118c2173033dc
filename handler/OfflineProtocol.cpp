/*
 * Answers a request inside Start and hands out its bytes through Read. Start sorts the path into a
 * branch, the branch leaves a data source in _current by way of RequestAnswer, and the sink is
 * then told the size and the result. Read drains that source and drops it at the end, while Abort
 * drops it early. The constructor and destructor keep the live object count in step.
 */
#include "handler/OfflineProtocol.h"

#include <new>

#include "handler/IndexRequest.h"
#include "handler/LiveObjects.h"
#include "handler/Module.h"
#include "handler/RequestAnswer.h"
#include "handler/RequestPath.h"
#include "handler/ResourceSource.h"
#include "handler/StatusPages.h"
#include "handler/StoredObjectRequest.h"

namespace {

constexpr DWORD kAllDataAtOnce =
    BSCF_FIRSTDATANOTIFICATION | BSCF_LASTDATANOTIFICATION | BSCF_DATAFULLYAVAILABLE;

// Asks the provider for the bind information and releases it again.
bool IsPlainGet(IInternetBindInfo& provider) {
    DWORD flags = 0;
    BINDINFO info{};
    // The structure's size has to be filled in before the call, as the provider may go by it.
    info.cbSize = sizeof(BINDINFO);
    HRESULT result = provider.GetBindInfo(&flags, &info);
    bool get = SUCCEEDED(result) && info.dwBindVerb == BINDVERB_GET;
    // Done whether or not the call succeeded, and only after the verb has been taken out of info.
    ReleaseBindInfo(&info);
    return get;
}

}  // namespace

OfflineProtocol::OfflineProtocol() {
    ObjectCreated();
}

OfflineProtocol::~OfflineProtocol() {
    ObjectDestroyed();
}

HRESULT OfflineProtocol::Start(LPCWSTR szUrl, IInternetProtocolSink* pOIProtSink,
                               IInternetBindInfo* pOIBindInfo, DWORD, HANDLE_PTR) {
    // Frees what an earlier Start left unread. Coming before the checks, it also means that a
    // refused call leaves nothing for Read.
    DropSources();
    if (szUrl == nullptr || pOIProtSink == nullptr || pOIBindInfo == nullptr)
        return E_INVALIDARG;
    if (!IsPlainGet(*pOIBindInfo))
        return E_FAIL;
    // answer refers to these members rather than copying them, so whatever a branch serves is in
    // _current once Dispatch returns.
    RequestAnswer answer(*pOIProtSink, _text, _owned, _current);
    try {
        Dispatch(RequestPath(szUrl), answer);
    } catch (const std::bad_alloc&) {
        // A page or a text that could not grow: no failure leaves a COM method.
        answer.ServeStatusPage(OutOfMemoryPage());
    }
    // A host that aborted or drained the request while it was told the MIME
    // type has nothing left to be served.
    ULONG size = _current == nullptr ? 0 : _current->Size();
    // The sink may call Read from within this call, and reading to the end destroys the source.
    // The size was therefore taken beforehand, and _current is not used after this point.
    pOIProtSink->ReportData(kAllDataAtOnce, size, size);
    pOIProtSink->ReportResult(S_OK, 0, nullptr);
    return S_OK;
}

void OfflineProtocol::Dispatch(std::string_view path, RequestAnswer& answer) {
    switch (KindOfRequest(path)) {
        case RequestKind::eIndex:
            ServeIndex(path, answer);
            break;
        case RequestKind::ePicture:
            answer.Serve(
                std::unique_ptr<DataSource>(new (std::nothrow) ResourceSource(PictureResource(path))));
            answer.ReportMimeType("image/gif");
            break;
        case RequestKind::eStoredObject:
            ServeStoredObject(path, Module::Get().Db(), answer);
            break;
        case RequestKind::eNotAvailable:
            answer.ServeStatusPage(DocumentNotAvailablePage());
            break;
    }
}

HRESULT OfflineProtocol::Continue(PROTOCOLDATA*) {
    return E_NOTIMPL;
}

HRESULT OfflineProtocol::Abort(HRESULT, DWORD) {
    DropSources();
    return S_OK;
}

HRESULT OfflineProtocol::Terminate(DWORD) {
    return S_OK;
}

HRESULT OfflineProtocol::Suspend() {
    return E_NOTIMPL;
}

HRESULT OfflineProtocol::Resume() {
    return E_NOTIMPL;
}

HRESULT OfflineProtocol::Read(void* pv, ULONG cb, ULONG* pcbRead) {
    ULONG count = 0;
    // With no source left the result is S_FALSE and a count of 0, so reading again after the end
    // is harmless.
    HRESULT result = _current == nullptr ? S_FALSE : _current->Read(pv, cb, &count);
    if (pcbRead != nullptr)
        *pcbRead = count;
    // Only the end of the data drops the source; after S_OK or an error it stays for the next
    // call.
    if (result == S_FALSE)
        DropSources();
    return result;
}

HRESULT OfflineProtocol::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) {
    return E_NOTIMPL;
}

HRESULT OfflineProtocol::LockRequest(DWORD) {
    return S_OK;
}

HRESULT OfflineProtocol::UnlockRequest() {
    return S_OK;
}

void OfflineProtocol::DropSources() {
    // Cleared together with _owned, because it may point at the very object that reset destroys.
    _current = nullptr;
    _owned.reset();
}
