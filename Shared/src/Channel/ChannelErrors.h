#pragma once
// The fixed errors of the channel model (settings records, settings files,
// typed URLs), each one object told apart by its identity
// (ErrorHolder::Holds).

#include "Base/Exception.h"

inline constexpr Win::FixedException kPasswordNotProtected{
    u"ChannelInfo::Write: failed to protect the password"};

inline constexpr Win::FixedException kUnknownFileFormat{u"ChannelInfo::Import: unknown file format"};

inline constexpr Win::FixedException kOnlyHttp{u"Only HTTP protocol is supported."};
