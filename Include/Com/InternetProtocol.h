#pragma once
// The asynchronous pluggable protocol interfaces through which a browser
// host asks a protocol handler for URLs of its scheme, with the records and
// numbers they carry, in the platform's method order. Wide strings are
// UTF-16 (LPCWSTR). Strings and data in a BINDINFO are task memory owned by
// the record until ReleaseBindInfo frees them.

#include <cstdlib>

#include "Com/Unknown.h"

// Task memory: what one side allocates and the other frees.
inline void* CoTaskMemAlloc(std::size_t size) {
    return std::malloc(size);
}
inline void CoTaskMemFree(void* memory) {
    std::free(memory);
}

enum : DWORD { BINDVERB_GET = 0, BINDVERB_POST = 1, BINDVERB_PUT = 2, BINDVERB_CUSTOM = 3 };

enum : DWORD { TYMED_NULL = 0, TYMED_HGLOBAL = 1, TYMED_ISTREAM = 4 };

// Data that travels with a request (a POST body). The handle of TYMED_HGLOBAL
// is task memory here.
struct STGMEDIUM {
    DWORD tymed;
    union {
        void* hGlobal;
        IUnknown* pstm;
    };
    IUnknown* pUnkForRelease;
};

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    void* lpSecurityDescriptor;
    BOOL bInheritHandle;
};

// 84 bytes on the original 32-bit platform; its size here is sizeof(BINDINFO).
struct BINDINFO {
    ULONG cbSize;
    LPWSTR szExtraInfo;
    STGMEDIUM stgmedData;
    DWORD grfBindInfoF;
    DWORD dwBindVerb;
    LPWSTR szCustomVerb;
    DWORD cbstgmedData;
    DWORD dwOptions;
    DWORD dwOptionsFlags;
    DWORD dwCodePage;
    SECURITY_ATTRIBUTES securityAttributes;
    IID iid;
    IUnknown* pUnk;
    DWORD dwReserved;
};

struct PROTOCOLDATA {
    DWORD grfFlags;
    DWORD dwState;
    void* pData;
    ULONG cbData;
};

enum : ULONG {
    BINDSTATUS_FINDINGRESOURCE = 1,
    BINDSTATUS_CONNECTING = 2,
    BINDSTATUS_REDIRECTING = 3,
    BINDSTATUS_BEGINDOWNLOADDATA = 4,
    BINDSTATUS_DOWNLOADINGDATA = 5,
    BINDSTATUS_ENDDOWNLOADDATA = 6,
    BINDSTATUS_BEGINDOWNLOADCOMPONENTS = 7,
    BINDSTATUS_INSTALLINGCOMPONENTS = 8,
    BINDSTATUS_ENDDOWNLOADCOMPONENTS = 9,
    BINDSTATUS_USINGCACHEDCOPY = 10,
    BINDSTATUS_SENDINGREQUEST = 11,
    BINDSTATUS_CLASSIDAVAILABLE = 12,
    BINDSTATUS_MIMETYPEAVAILABLE = 13,
    BINDSTATUS_CACHEFILENAMEAVAILABLE = 14,
};

enum : DWORD {
    BSCF_FIRSTDATANOTIFICATION = 0x01,
    BSCF_INTERMEDIATEDATANOTIFICATION = 0x02,
    BSCF_LASTDATANOTIFICATION = 0x04,
    BSCF_DATAFULLYAVAILABLE = 0x08,
    BSCF_AVAILABLEDATASIZEUNKNOWN = 0x10,
};

// Frees what the record holds (strings, the request data, the interface)
// and zeroes it, keeping cbSize. The record itself belongs to the caller.
inline void ReleaseBindInfo(BINDINFO* info) {
    if (info == nullptr)
        return;
    CoTaskMemFree(info->szExtraInfo);
    CoTaskMemFree(info->szCustomVerb);
    STGMEDIUM& data = info->stgmedData;
    if (data.pUnkForRelease != nullptr) {
        data.pUnkForRelease->Release();
    } else if (data.tymed == TYMED_HGLOBAL) {
        CoTaskMemFree(data.hGlobal);
    } else if (data.tymed == TYMED_ISTREAM && data.pstm != nullptr) {
        data.pstm->Release();
    }
    if (info->pUnk != nullptr)
        info->pUnk->Release();
    ULONG size = info->cbSize;
    *info = BINDINFO{};
    info->cbSize = size;
}

class IInternetBindInfo : public IUnknown {
public:
    // Fills *grfBINDF and *pbindinfo, whose cbSize the caller sets first.
    virtual HRESULT GetBindInfo(DWORD* grfBINDF, BINDINFO* pbindinfo) = 0;
    virtual HRESULT GetBindString(ULONG ulStringType, LPWSTR* ppwzStr, ULONG cEl, ULONG* pcElFetched) = 0;

protected:
    ~IInternetBindInfo() = default;
};

class IInternetProtocolSink : public IUnknown {
public:
    virtual HRESULT Switch(PROTOCOLDATA* pProtocolData) = 0;
    virtual HRESULT ReportProgress(ULONG ulStatusCode, LPCWSTR szStatusText) = 0;
    virtual HRESULT ReportData(DWORD grfBSCF, ULONG ulProgress, ULONG ulProgressMax) = 0;
    virtual HRESULT ReportResult(HRESULT hrResult, DWORD dwError, LPCWSTR szResult) = 0;

protected:
    ~IInternetProtocolSink() = default;
};

class IInternetProtocolRoot : public IUnknown {
public:
    virtual HRESULT Start(LPCWSTR szUrl, IInternetProtocolSink* pOIProtSink, IInternetBindInfo* pOIBindInfo,
                          DWORD grfPI, HANDLE_PTR dwReserved) = 0;
    virtual HRESULT Continue(PROTOCOLDATA* pProtocolData) = 0;
    virtual HRESULT Abort(HRESULT hrReason, DWORD dwOptions) = 0;
    virtual HRESULT Terminate(DWORD dwOptions) = 0;
    virtual HRESULT Suspend() = 0;
    virtual HRESULT Resume() = 0;

protected:
    ~IInternetProtocolRoot() = default;
};

class IInternetProtocol : public IInternetProtocolRoot {
public:
    virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
    virtual HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) = 0;
    virtual HRESULT LockRequest(DWORD dwOptions) = 0;
    virtual HRESULT UnlockRequest() = 0;

protected:
    ~IInternetProtocol() = default;
};
