#pragma once
// A switch: a tap flips it, so it is never edited in place.

#include "Kiv/src/Dialogs/Option.h"

class YesNoOption : public Option {
public:
    YesNoOption(std::u16string label, bool on) : Option(std::move(label)), _on(on) {}

    bool Value() const { return _on; }

    std::u16string DisplayText() const override { return _on ? u"Yes" : u"No"; }
    // Never called: there is no editor. Leaves the value as it is.
    void Parse(const std::u16string& /*text*/, Win::ErrorHolder& /*err*/) override {}
    bool Tap(OptionHost& /*host*/) override {
        _on = !_on;
        return true;
    }

private:
    bool _on;
};
