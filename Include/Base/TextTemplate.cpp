/*
 * Replaces numbered placeholders one argument at a time, each pass working on the text the
 * previous one left.
 */
#include "Base/TextTemplate.h"

#include "Base/AsciiText.h"

namespace Win {

std::u16string FillTemplate(std::u16string_view pattern, std::initializer_list<std::u16string_view> args) {
    std::u16string text(pattern);
    int number = 1;
    for (std::u16string_view arg : args) {
        std::u16string placeholder = u"%" + DecimalTextW(number++);
        // Replaces every occurrence; an argument whose placeholder is absent changes nothing.
        for (std::size_t at = text.find(placeholder); at != std::u16string::npos;
             at = text.find(placeholder, at + arg.size())) {
            text.replace(at, placeholder.size(), arg);
        }
    }
    return text;
}

}  // namespace Win
