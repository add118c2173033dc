/*
 * Masks by UTF-16 unit, so a secret's length stays visible.
 */
#include "Kiv/src/Dialogs/Option.h"

std::u16string Option::ShownText() const {
    std::u16string text = DisplayText();
    return IsSecret() ? std::u16string(text.size(), u'*') : text;
}
