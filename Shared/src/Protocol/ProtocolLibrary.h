#pragma once
// A protocol handler library loaded into the process: an in-process COM
// server whose class factory makes the protocol objects. The object owns
// the load and one reference to the factory. Used by one thread at a time;
// the factory's own thread rules apply to it.

#include <string>
#include <string_view>

#include "Com/Unknown.h"
#include "Platform/Library/SharedLibrary.h"
#include "Shared/src/Protocol/ProtocolErrors.h"
#include "Shared/src/Protocol/ProtocolRegistration.h"

class ProtocolLibrary {
public:
    ProtocolLibrary() = default;
    ~ProtocolLibrary() { Unload(); }
    ProtocolLibrary(const ProtocolLibrary&) = delete;
    ProtocolLibrary& operator=(const ProtocolLibrary&) = delete;

    // Unloads any earlier library, loads the registered one and asks it for
    // the class factory of the registered class. On failure err holds
    // SharedLibrary's error, kNoServerExports or kNoClassFactory, and nothing
    // stays loaded.
    void Load(const ProtocolRegistration& registration, Win::ErrorHolder& err);
    // The factory, owned by this object until Unload; null when none is loaded.
    IClassFactory* Factory() const { return _factory; }
    // Releases the factory; the library leaves the process when its
    // DllCanUnloadNow answers S_OK, and stays for good while objects of it live.
    void Unload();

private:
    Platform::SharedLibrary _library;
    IClassFactory* _factory = nullptr;
};

// Loads the handler that the registry names for scheme. When the registry
// names none, registers fallback first and loads that. On failure err holds
// RegisterProtocolHandler's or Load's error.
void LoadRegisteredProtocol(ProtocolLibrary& library, std::u16string_view scheme,
                            const ProtocolRegistration& fallback, Win::ErrorHolder& err);
