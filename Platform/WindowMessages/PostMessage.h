#pragma once
// The sending half of window messages between processes: is there a window
// of a class, and posting it a message. Plain POSIX, no window system, so a
// library loaded into any process can use it. Never blocks. Thread-safe.

#include <cstdint>
#include <string_view>

#include "Base/Exception.h"
#include "Platform/Base/PlatformErrors.h"
#include "Platform/WindowMessages/WindowMessage.h"

namespace Platform {

// Yes when a live process holds a receiver for className (any case of its
// ASCII letters); no also when the message folder is missing or not private.
bool FindWindowByClass(std::u16string_view className);

// Queues message for the receiver of className. On failure err holds the
// folder's or the class socket's error, kNoWindowOfClass, or
// "WindowMessages::Post: failed to post a window message" with the system's
// text (for example when the receiver's queue is full).
void PostMessageToClass(std::u16string_view className, const WindowMessage& message, Win::ErrorHolder& err);

}  // namespace Platform
