#pragma once
// IUnknown and IClassFactory in the platform's method order. An object's
// lifetime is its reference count: the last Release destroys it, so nobody
// deletes through an interface pointer. Thread-safety is the object's own.

#include "Com/Guid.h"
#include "Com/Types.h"

class IUnknown {
public:
    // Gives the object as interface riid (AddRef'd) in *ppvObject, or
    // E_NOINTERFACE with *ppvObject null.
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    // Makes a new object and gives it as interface riid in *ppvObject.
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
    virtual HRESULT LockServer(BOOL fLock) = 0;

protected:
    ~IClassFactory() = default;
};
