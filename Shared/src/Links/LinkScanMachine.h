#pragma once
// The state machine of the link scanners: a character recognizer over the
// tag and attribute tables that never looks back and never fails. Each byte
// makes one transition and tells what it was; the crawler's link scanner
// and Kivaph's page rewriter act on that in their own ways. Owns its state;
// not thread-safe.

#include <cstddef>
#include <cstdint>

#include "Shared/src/Links/LinkTables.h"
#include "Shared/src/Links/NameMatcher.h"

// What one byte did.
enum class ScanEvent : std::uint8_t {
    eMarkup,            // consumed, nothing more to do
    eText,              // a byte of text outside tags
    eTagDone,           // ended a recognized tag name; the tag's effect on the mode is made
    eValueOpen,         // began a value with a quote or ">": the value is empty now
    eValueFirst,        // began an unquoted value with this byte
    eValueByte,         // one more byte of the value
    eValueEnd,          // the byte after the value: the value is complete
    eSpaceBeforeValue,  // white space between "=" and the value
};

enum class ScanMode : std::uint8_t { eNormal, eAnchor, eScript };

// Whether opening an a tag starts the anchor mode (the crawler collects the
// anchor's text) or leaves the mode normal.
enum class Anchors : std::uint8_t { eCollected, eIgnored };

class LinkScanMachine {
public:
    explicit LinkScanMachine(Anchors anchors) : _anchors(anchors) {}

    ScanEvent Step(char c);
    // How many bytes from the first on Step would take one by one without
    // changing the state, each giving event (eText, eMarkup or eValueByte):
    // text up to "<", a skipped name up to its end, a value up to its
    // closing byte. 0 when the first byte may change the state.
    std::size_t Unchanged(const char* bytes, std::size_t length, ScanEvent& event) const {
        return PassesOver(_state) ? PassOver(bytes, length, event) : 0;
    }

    ScanMode Mode() const { return _mode; }
    bool Closing() const { return _closing; }
    // The tag and attribute of the tag and value being read.
    TagId Tag() const { return _tag; }
    AttributeId Attribute() const { return _attribute; }
    // Whether the machine reads text outside tags: a tag ends where it comes back to text.
    bool InText() const { return _state == State::eText; }

private:
    enum class State : std::uint8_t {
        eText,
        eTagStart,
        eClosingStart,
        eTagName,
        eSkipTagName,
        eAttributeName,
        eAttributeLetters,
        eSkipAttribute,
        eValueStart,
        eDoubleQuotedValue,
        eSingleQuotedValue,
        eUnquotedValue,
    };

    // The states in which runs of bytes can pass (text, skipped names, values).
    static constexpr bool PassesOver(State state) {
        constexpr unsigned kRunStates = 1u << static_cast<unsigned>(State::eText) |
                                        1u << static_cast<unsigned>(State::eSkipTagName) |
                                        1u << static_cast<unsigned>(State::eSkipAttribute) |
                                        1u << static_cast<unsigned>(State::eDoubleQuotedValue) |
                                        1u << static_cast<unsigned>(State::eSingleQuotedValue) |
                                        1u << static_cast<unsigned>(State::eUnquotedValue);
        return (kRunStates >> static_cast<unsigned>(state)) & 1u;
    }
    std::size_t PassOver(const char* bytes, std::size_t length, ScanEvent& event) const;
    ScanEvent TagStart(char c);
    ScanEvent ClosingStart(char c);
    ScanEvent TagName(char c);
    ScanEvent AttributeName(char c);
    ScanEvent AttributeLetters(char c);
    ScanEvent ValueStart(char c);
    ScanEvent Value(char c, char quote);
    void ApplyTagEffect();
    ScanEvent Go(State state, ScanEvent event = ScanEvent::eMarkup) {
        _state = state;
        return event;
    }

    Anchors _anchors;
    State _state = State::eText;
    ScanMode _mode = ScanMode::eNormal;
    bool _closing = false;
    TagId _tag = TagId::eNone;
    AttributeId _attribute = AttributeId::eNone;
    NameMatcher _name;
};

// Space, tab, line feed, vertical tab, form feed and carriage return.
inline bool IsHtmlSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
