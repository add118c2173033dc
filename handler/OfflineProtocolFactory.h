#pragma once
// The class factory of the kiv: protocol class. Lives while references to
// it are held; each object is used by one thread at a time.

#include "Com/UnknownImpl.h"

class OfflineProtocolFactory final : public UnknownImpl<IClassFactory, IID_IClassFactory> {
public:
    explicit OfflineProtocolFactory(REFCLSID classId);
    // Makes an OfflineProtocol when the factory was made for its class;
    // any other class gives E_FAIL, an outer object CLASS_E_NOAGGREGATION.
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
    HRESULT LockServer(BOOL fLock) override;

private:
    ~OfflineProtocolFactory() override;

    CLSID _classId;
};
