/*
 * Loads a handler library, takes its class factory through DllGetClassObject, and gives both up
 * again in the reverse order. A failed step in Load undoes the earlier ones before it raises its
 * error.
 */
#include "Shared/src/Protocol/ProtocolLibrary.h"

#include "Com/ServerExports.h"

void ProtocolLibrary::Load(const ProtocolRegistration& registration, Win::ErrorHolder& err) {
    Unload();
    _library.Load(registration.libraryPath, err);
    if (err)
        return;
    auto getClassObject =
        reinterpret_cast<DllGetClassObjectFunction>(_library.Symbol(kDllGetClassObjectName));
    if (getClassObject == nullptr) {
        _library.Unload();
        Win::RaiseFixedError(err, kNoServerExports);
        return;
    }
    void* factory = nullptr;
    HRESULT hr = getClassObject(registration.classId, IID_IClassFactory, &factory);
    if (FAILED(hr) || factory == nullptr) {
        Unload();
        Win::RaiseFixedError(err, kNoClassFactory);
        return;
    }
    _factory = static_cast<IClassFactory*>(factory);
}

void ProtocolLibrary::Unload() {
    // The factory goes before DllCanUnloadNow is asked: its code lies in the library, and a
    // reference still held could make the server refuse.
    if (_factory) {
        _factory->Release();
        _factory = nullptr;
    }
    if (!_library.IsLoaded())
        return;
    auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(_library.Symbol(kDllCanUnloadNowName));
    // A library without the export counts as one that must stay.
    if (canUnloadNow != nullptr && canUnloadNow() == S_OK)
        _library.Unload();
    else
        _library.Abandon();
}

void LoadRegisteredProtocol(ProtocolLibrary& library, std::u16string_view scheme,
                            const ProtocolRegistration& fallback, Win::ErrorHolder& err) {
    ProtocolRegistration registration;
    // An existing registration wins, even when it names another library than fallback.
    if (!FindProtocolRegistration(scheme, registration)) {
        RegisterProtocolHandler(scheme, fallback, err);
        if (err)
            return;
        registration = fallback;
    }
    library.Load(registration, err);
}
