#pragma once
// The entry points of an in-process COM server library, for the library that
// defines them and for the host that finds them by name after loading it.

#include <type_traits>

#include "Com/Guid.h"
#include "Com/Types.h"

// Gives the class factory of class rclsid as interface riid in *ppv.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID rclsid, REFIID riid, void** ppv);
// S_OK when no object of the library is alive, else S_FALSE.
using DllCanUnloadNowFunction = HRESULT (*)();

inline constexpr const char* kDllGetClassObjectName = "DllGetClassObject";
inline constexpr const char* kDllCanUnloadNowName = "DllCanUnloadNow";

// Declared here so that the library's definitions are checked against the
// types above; visible to the host's loader.
extern "C" {
__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
__attribute__((visibility("default"))) HRESULT DllCanUnloadNow();
}
static_assert(std::is_same_v<decltype(&DllGetClassObject), DllGetClassObjectFunction>);
static_assert(std::is_same_v<decltype(&DllCanUnloadNow), DllCanUnloadNowFunction>);
