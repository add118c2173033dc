#pragma once
// The IUnknown part of an object that implements Interface: the reference
// count and the interface answer. QueryInterface gives the object for
// IID_IUnknown and each of kInterfaceIds (Interface's own and its bases'),
// all as the one Interface pointer. The object starts with one reference,
// the creator's; the last Release deletes it. The count is thread-safe;
// everything else is the object's own.

#include <atomic>

#include "Com/Unknown.h"

template <class Interface, const IID&... kInterfaceIds>
class UnknownImpl : public Interface {
public:
    UnknownImpl(const UnknownImpl&) = delete;
    UnknownImpl& operator=(const UnknownImpl&) = delete;

    // E_POINTER for a null ppvObject.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) final {
        if (ppvObject == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || ((riid == kInterfaceIds) || ...)) {
            *ppvObject = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() final { return ++_references; }
    ULONG Release() final {
        ULONG left = --_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    UnknownImpl() = default;
    // Only the last Release destroys the object.
    virtual ~UnknownImpl() = default;

private:
    std::atomic<ULONG> _references{1};
};
