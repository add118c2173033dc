#pragma once
// The class factory of the kiv: protocol class. Lives while references to
// it are held; each object is used by one thread at a time.

#include "Com/Unknown.h"

class OfflineProtocolFactory final : public IClassFactory {
public:
    explicit OfflineProtocolFactory(REFCLSID classId);
    OfflineProtocolFactory(const OfflineProtocolFactory&) = delete;
    OfflineProtocolFactory& operator=(const OfflineProtocolFactory&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // Makes an OfflineProtocol when the factory was made for its class;
    // any other class gives E_FAIL, an outer object CLASS_E_NOAGGREGATION.
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
    HRESULT LockServer(BOOL fLock) override;

private:
    ~OfflineProtocolFactory();

    ULONG _references = 1;
    CLSID _classId;
};
