#pragma once
// The channel's expiry rule, chosen in the expiry dialog and shown as a
// short text: "Never", "After ActiveSync", "After 1d 30m since the last
// sync", "Mon Fri".

#include <string>

#include "Kiv/src/Dialogs/Option.h"

// The rule as the settings list shows it.
std::u16string ExpiryDisplayText(const ExpireInfo& rule);

class ExpiryOption : public Option {
public:
    ExpiryOption(std::u16string label, const ExpireInfo& rule) : Option(std::move(label)), _rule(rule) {}

    const ExpireInfo& Value() const { return _rule; }

    std::u16string DisplayText() const override { return ExpiryDisplayText(_rule); }
    // Never called: the rule is not typed. Leaves it as it is.
    void Parse(const std::u16string& /*text*/, Win::ErrorHolder& /*err*/) override {}
    // Opens the expiry dialog; takes the rule it gives. Always handled.
    bool Tap(OptionHost& host) override;

private:
    ExpireInfo _rule;
};
