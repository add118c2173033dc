/*
 * Creates protocol objects for the one class the server knows and counts itself as a live object
 * meanwhile. The class is checked when an object is asked for, not when the factory is made.
 */
#include "handler/OfflineProtocolFactory.h"

#include <new>

#include "handler/LiveObjects.h"
#include "handler/OfflineProtocol.h"
#include "handler/ProtocolClass.h"

OfflineProtocolFactory::OfflineProtocolFactory(REFCLSID classId) : _classId(classId) {
    ObjectCreated();
}

OfflineProtocolFactory::~OfflineProtocolFactory() {
    ObjectDestroyed();
}

HRESULT OfflineProtocolFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) {
    if (ppvObject == nullptr)
        return E_POINTER;
    *ppvObject = nullptr;
    if (pUnkOuter != nullptr)
        return CLASS_E_NOAGGREGATION;
    if (!(_classId == CLSID_OfflineProtocol))
        return E_FAIL;
    OfflineProtocol* protocol = new (std::nothrow) OfflineProtocol;
    if (protocol == nullptr)
        return E_OUTOFMEMORY;
    HRESULT result = protocol->QueryInterface(riid, ppvObject);
    // Gives up the creating reference. After a successful QueryInterface the caller's reference
    // keeps the object; after a failed one this destroys it.
    protocol->Release();
    return result;
}

HRESULT OfflineProtocolFactory::LockServer(BOOL) {
    return E_NOTIMPL;
}
