#pragma once
// Secrets at rest (a channel's password, the proxy value): the protected
// form is the sealed bytes of the secret's UTF-16LE units (Platform/Protect),
// written as upper-case hexadecimal digits. Thread-safe.

#include <string>
#include <string_view>

namespace Win {

// The protected form of a secret as a text of hexadecimal digits ("" for "").
// When the user's key cannot be had the answer is "": a secret is never
// written in the clear.
std::u16string ProtectSecret(std::u16string_view secret);
// The same, false when the user's key cannot be had (stored is then unchanged).
bool TryProtectSecret(std::u16string_view secret, std::u16string& stored);
// A text that decodes and unprotects gives the secret; any other text is the secret itself
// (so values written in the clear still read).
std::u16string UnprotectSecret(std::u16string_view stored);

}  // namespace Win
