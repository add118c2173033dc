#pragma once
// Where the registry names the handler of a URL scheme, under the local
// machine root: "CLSID" of SOFTWARE\Classes\PROTOCOLS\Handler\<scheme> is the
// class identifier's text, and the default value (empty name) of
// SOFTWARE\Classes\CLSID\<that text>\InprocServer32 is the full path of the
// library that serves the class. Thread-safe (the registry is).

#include <string>
#include <string_view>

#include "Com/Guid.h"
#include "Shared/src/Protocol/ProtocolErrors.h"

// Kivaph's protocol class, the handler of "kiv".
inline constexpr CLSID kKivaphClassId = {
    0x609CD4E5, 0x73C6, 0x4B97, {0xAC, 0x7B, 0xE1, 0xE0, 0x00, 0x79, 0xC2, 0xA4}};
inline constexpr const char16_t* kKivScheme = u"kiv";
inline constexpr const char16_t* kKivaphLibraryName = u"libkivaph.so";

struct ProtocolRegistration {
    CLSID classId{};
    std::u16string libraryPath;
};

// The registered handler of scheme. No when the scheme's key or value is
// missing or not a class identifier's text, or the class names no library
// (a missing or empty path); registration is unchanged then.
bool FindProtocolRegistration(std::u16string_view scheme, ProtocolRegistration& registration);

// Registers registration as the handler of scheme, creating the keys. On
// failure err holds kRegistrationNotWritten; what was written stays.
void RegisterProtocolHandler(std::u16string_view scheme, const ProtocolRegistration& registration,
                             Win::ErrorHolder& err);
