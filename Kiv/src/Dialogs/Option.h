#pragma once
// One row of the channel settings list: a label and a value of the
// option's own kind, shown and edited as text. User-interface thread only.

#include <string>

#include "Base/Exception.h"
#include "Shared/src/Channel/ExpireInfo.h"

// What an option's tap action may ask of the dialog the option lives in.
class OptionHost {
public:
    virtual ~OptionHost() = default;
    // Shows the URL dialog on text; yes with the text the user confirmed.
    virtual bool AskUrl(std::u16string& text) = 0;
    // Shows the expiry dialog on rule; yes with the rule the user chose.
    virtual bool AskExpiry(ExpireInfo& rule) = 0;
    // Tells the user why a value was refused (err holds the message).
    virtual void ShowInvalidValue(const Win::ErrorHolder& err) = 0;
};

class Option {
public:
    explicit Option(std::u16string label) : _label(std::move(label)) {}
    virtual ~Option() = default;
    Option(const Option&) = delete;
    Option& operator=(const Option&) = delete;

    const std::u16string& Label() const { return _label; }

    // The value as the list shows it and the in-place editor starts with.
    virtual std::u16string DisplayText() const = 0;
    // Takes an edited text. On failure err holds the message to show and
    // the value is unchanged.
    virtual void Parse(const std::u16string& text, Win::ErrorHolder& err) = 0;
    // A tap on the row while nothing is edited; yes when the option handled
    // it itself, so that no in-place editor opens.
    virtual bool Tap(OptionHost& /*host*/) { return false; }
    // Whether the in-place editor takes digits only.
    virtual bool IsNumeric() const { return false; }
    // Whether the value is shown as asterisks.
    virtual bool IsSecret() const { return false; }

    // The text of the row's value cell: the display text, or one "*" per
    // character for a secret option.
    std::u16string ShownText() const;

private:
    std::u16string _label;
};
