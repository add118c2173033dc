#pragma once
// The COM scalar types and result values that the protocol handler and its
// host exchange. Sizes follow the platform's 32-bit data model for the
// numbers; pointers and handle-sized values are pointer-sized here.

#include <cstdint>

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using HANDLE_PTR = std::uintptr_t;
using LPCWSTR = const char16_t*;
using LPWSTR = char16_t*;

struct LARGE_INTEGER {
    std::int64_t QuadPart;
};
struct ULARGE_INTEGER {
    std::uint64_t QuadPart;
};

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// The platform's failure codes have the top bit set; written as unsigned
// literals and narrowed once here.
constexpr HRESULT ComResult(std::uint32_t code) {
    return static_cast<HRESULT>(code);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = ComResult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = ComResult(0x80004002);
inline constexpr HRESULT E_POINTER = ComResult(0x80004003);
inline constexpr HRESULT E_ABORT = ComResult(0x80004004);
inline constexpr HRESULT E_FAIL = ComResult(0x80004005);
inline constexpr HRESULT E_OUTOFMEMORY = ComResult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = ComResult(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = ComResult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = ComResult(0x80040111);
