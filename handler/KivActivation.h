#pragma once
// Asking Kiv from the index page to synchronize or to come to the front:
// Kiv's main window is found by its class, and Kiv is started from the
// handler's own folder when it is not running. Blocks the calling thread
// while Kiv starts (up to 9 seconds). Thread-safe.

#include <cstdint>
#include <string_view>

inline constexpr char16_t kKivWindowClass[] = u"KivClass";
inline constexpr std::uint32_t kMessageSynchronize = 1046;
inline constexpr std::uint32_t kMessageBringToFront = 1047;

// Yes when a window of class "KivClass" exists, after starting Kiv when
// there was none: up to 7 looks a second apart, then 2 more seconds.
bool FindOrStartKiv();

// For an index request path that holds "ActivateKiv.x=" (exact case): finds
// or starts Kiv and posts 1046 when the x value is 60 or less, else 1047.
// Failures post nothing.
void ActivateKiv(std::string_view path);

// The signed decimal number at the start of text: an optional sign, then
// digits up to the first other character; none give 0; an overflow gives
// the largest or smallest 32-bit value.
std::int32_t LeadingSignedDecimal(std::string_view text);
