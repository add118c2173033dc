#pragma once
// The protocol object of one kiv: request: Start answers the whole request
// at once (the MIME type, the data's size and the result are reported to
// the sink before it returns) and leaves the bytes in a source that Read
// drains. Lives while references to it are held; one request at a time, on
// one thread at a time, without a lock.

#include <memory>
#include <string_view>

#include "Com/InternetProtocol.h"
#include "Com/UnknownImpl.h"
#include "handler/DataSource.h"
#include "handler/TextSource.h"

class RequestAnswer;

class OfflineProtocol final
    : public UnknownImpl<IInternetProtocol, IID_IInternetProtocolRoot, IID_IInternetProtocol> {
public:
    OfflineProtocol();

    // S_OK for every GET, whatever it finds; E_FAIL for any other verb
    // (nothing is reported then).
    HRESULT Start(LPCWSTR szUrl, IInternetProtocolSink* pOIProtSink, IInternetBindInfo* pOIBindInfo,
                  DWORD grfPI, HANDLE_PTR dwReserved) override;
    HRESULT Continue(PROTOCOLDATA* pProtocolData) override;
    HRESULT Abort(HRESULT hrReason, DWORD dwOptions) override;
    HRESULT Terminate(DWORD dwOptions) override;
    HRESULT Suspend() override;
    HRESULT Resume() override;

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
    HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
    HRESULT LockRequest(DWORD dwOptions) override;
    HRESULT UnlockRequest() override;

private:
    ~OfflineProtocol() override;
    void DropSources();
    void Dispatch(std::string_view path, RequestAnswer& answer);

    std::unique_ptr<DataSource> _owned;  // allocated for this request
    TextSource _text;                    // the status pages, which need no allocation
    DataSource* _current = nullptr;      // _owned, &_text, or null when nothing is left
};
