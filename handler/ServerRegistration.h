#pragma once
// The library's registration as the kiv: scheme's handler, in the form the
// browser host reads: HKEY_LOCAL_MACHINE keys
//   SOFTWARE\Classes\PROTOCOLS\Handler\kiv        "CLSID" = the class identifier
//   SOFTWARE\Classes\CLSID\{...}\InprocServer32   ""      = the library's full path

#include "Com/Types.h"

inline constexpr const char16_t* kSchemeHandlerKey = u"SOFTWARE\\Classes\\PROTOCOLS\\Handler\\kiv";
inline constexpr const char16_t* kClassesKey = u"SOFTWARE\\Classes\\CLSID\\";
inline constexpr const char16_t* kInprocServerKey = u"\\InprocServer32";

// Writes both values; S_OK, or E_FAIL when a key or value cannot be written.
extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer();
