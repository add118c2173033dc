#pragma once
// Messages with placeholders. Thread-safe.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Win {

// Fills "%1", "%2", ... with the arguments in turn. The search for each
// placeholder goes on after the inserted text, so an argument that itself
// holds a placeholder is not expanded again.
std::u16string FillTemplate(std::u16string_view pattern, std::initializer_list<std::u16string_view> args);

}  // namespace Win
