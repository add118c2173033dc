#pragma once
// The text options: any text is taken as it is; the password is one whose
// value is shown as asterisks.

#include "Kiv/src/Dialogs/Option.h"

class TextOption : public Option {
public:
    TextOption(std::u16string label, std::u16string text)
        : Option(std::move(label)), _text(std::move(text)) {}

    const std::u16string& Value() const { return _text; }

    std::u16string DisplayText() const override { return _text; }
    void Parse(const std::u16string& text, Win::ErrorHolder& err) override;

private:
    std::u16string _text;
};

class PasswordOption : public TextOption {
public:
    using TextOption::TextOption;
    bool IsSecret() const override { return true; }
};
