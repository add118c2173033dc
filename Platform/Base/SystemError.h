#pragma once
// The calling thread's last system error, the system's text for a code,
// and the SystemException built from them.

#include <string>

#include "Base/Exception.h"

namespace Platform {

// The calling thread's last error code (errno); 0 when none.
int LastErrorCode();
// Sets the calling thread's last error code.
void SetLastErrorCode(int code);
// The system's own text for code, or an empty text when it has none.
std::u16string SystemErrorText(int code);

}  // namespace Platform

// Raises a SystemException with message and the calling thread's last
// system error code as read now. Without memory for it, err receives
// kNoMemoryForException.
void RaiseSystemError(Win::ErrorHolder& err, const char16_t* message);
// The same with an explicit system error code (0: no system text).
void RaiseSystemError(Win::ErrorHolder& err, const char16_t* message, int code);
