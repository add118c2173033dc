#pragma once
// The calling thread's last system error and the system's text for a code.

#include <string>

namespace Platform {

// The calling thread's last error code (errno); 0 when none.
int LastErrorCode();
// Sets the calling thread's last error code.
void SetLastErrorCode(int code);
// The system's own text for code, or an empty text when it has none.
std::u16string SystemErrorText(int code);

}  // namespace Platform
