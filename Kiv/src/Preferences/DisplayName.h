#pragma once
// What the dialogs show for a file or folder. Thread-safe.

#include <string>
#include <string_view>

// The name of the file or folder at path: the text after its last "/"
// ("/" itself for the root).
std::u16string DisplayNameOf(std::u16string_view path);
