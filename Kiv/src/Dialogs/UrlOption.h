#pragma once
// The channel's start URL: typed in place or chosen in the URL dialog, and
// kept only with an HTTP or HTTPS prefix.

#include "Kiv/src/Dialogs/Option.h"

class UrlOption : public Option {
public:
    UrlOption(std::u16string label, std::u16string url) : Option(std::move(label)), _url(std::move(url)) {}

    const std::u16string& Value() const { return _url; }

    std::u16string DisplayText() const override { return _url; }
    // On failure err holds kOnlyHttp and the URL is unchanged.
    void Parse(const std::u16string& text, Win::ErrorHolder& err) override;
    // Opens the URL dialog; a text it gives that is refused is shown by the
    // host and leaves the URL as it was. Always handled.
    bool Tap(OptionHost& host) override;

private:
    std::u16string _url;
};
