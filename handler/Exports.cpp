// The library's exported entry points.

#include <new>

#include "Com/ServerExports.h"
#include "Platform/Process/ModulePath.h"
#include "WinLib2/Registry.h"
#include "handler/LiveObjects.h"
#include "handler/OfflineProtocolFactory.h"
#include "handler/ProtocolClass.h"
#include "handler/ServerRegistration.h"

// Makes a class factory for the one class served here. *ppv is cleared before the class is
// checked, so a failed call leaves no stale pointer.
extern "C" HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (!(rclsid == CLSID_OfflineProtocol))
        return CLASS_E_CLASSNOTAVAILABLE;
    OfflineProtocolFactory* factory = new (std::nothrow) OfflineProtocolFactory(rclsid);
    if (factory == nullptr)
        return E_OUTOFMEMORY;
    HRESULT result = factory->QueryInterface(riid, ppv);
    // Drops the reference held since construction: after a successful QueryInterface the caller's
    // own remains, after a refused one the factory goes.
    factory->Release();
    return result;
}

extern "C" HRESULT DllCanUnloadNow() {
    // S_OK lets COM unload the library, so a single live object must hold it back.
    return LiveObjectCount() > 0 ? S_FALSE : S_OK;
}

extern "C" HRESULT DllRegisterServer() {
    std::u16string classId = Com::GuidText(CLSID_OfflineProtocol);
    // The address of a function in this library asks for the library's path, not the host
    // program's.
    std::u16string library = Platform::ModulePath(reinterpret_cast<const void*>(&DllRegisterServer));
    Win::SimpleKey scheme;
    Win::SimpleKey server;
    // The chain stops at the first failure, and an empty path fails before any key is made. The
    // value with the empty name is the key's default, where COM looks for the server's path.
    bool written =
        !library.empty() &&
        scheme.Create(Win::Registry::kLocalMachine, kSchemeHandlerKey) != Win::KeyCreation::eFailed &&
        scheme.SetText(u"CLSID", classId) &&
        server.Create(Win::Registry::kLocalMachine, kClassesKey + classId + kInprocServerKey) !=
            Win::KeyCreation::eFailed &&
        server.SetText(u"", library);
    return written ? S_OK : E_FAIL;
}
