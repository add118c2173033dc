#pragma once
// The fixed errors of the core library, each one object told apart by its
// identity (ErrorHolder::Holds).

#include "Base/Exception.h"

namespace Win {

// Files and their binary encodings.
inline constexpr FixedException kReadXFailed{u"File::ReadX: unexpected end of file"};
inline constexpr FixedException kWriteXFailed{u"File::WriteX: failed to write to a file"};
inline constexpr FixedException kBadStoredBool{
    u"File::GetBool: failed to read a boolean value (corrupted data)"};

// Containers.
inline constexpr FixedException kVectorOutOfMemory{u"Vector: out of memory"};

}  // namespace Win
