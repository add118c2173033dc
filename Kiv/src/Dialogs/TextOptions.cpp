/*
 * Stores edited text unchecked, empty text included, and never sets err.
 */
#include "Kiv/src/Dialogs/TextOptions.h"

void TextOption::Parse(const std::u16string& text, Win::ErrorHolder& /*err*/) {
    _text = text;
}
