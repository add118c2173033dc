/*
 * Checks URL text from either editor through one parser; a cancelled dialog still counts as
 * handled, so no in-place editor opens.
 */
#include "Kiv/src/Dialogs/UrlOption.h"

#include "Shared/src/Channel/TypedChannelUrl.h"

void UrlOption::Parse(const std::u16string& text, Win::ErrorHolder& err) {
    ParseTypedChannelUrl(text, _url, err);
}

bool UrlOption::Tap(OptionHost& host) {
    std::u16string text = _url;
    if (!host.AskUrl(text))
        return true;
    Win::ErrorHolder err;
    Parse(text, err);
    if (err)
        host.ShowInvalidValue(err);
    return true;
}
