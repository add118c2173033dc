#pragma once
// The class identifier of the kiv: protocol class, the only class the
// handler's server knows. A constant.

#include "Com/Guid.h"

inline constexpr CLSID CLSID_OfflineProtocol = {
    0x609CD4E5, 0x73C6, 0x4B97, {0xAC, 0x7B, 0xE1, 0xE0, 0x00, 0x79, 0xC2, 0xA4}};
