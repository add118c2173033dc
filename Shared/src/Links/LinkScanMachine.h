#pragma once
// The state machine of the link scanners: a character recognizer over the
// tag and attribute tables that never looks back and never fails. Each byte
// makes one transition and tells what it was; the crawler's link scanner
// and Kivaph's page rewriter act on that in their own ways, taking the
// bytes in runs that need nothing of them but the last. Owns its state;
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

// What Advance took: first bytes of markup (consumed, nothing to do; only
// the first of them can leave text, only the last go back to it), then
// bytes that each gave event. Without such bytes markup is length and
// event is eMarkup.
struct ScanRun {
    std::size_t markup;
    std::size_t length;
    ScanEvent event;
};

enum class ScanMode : std::uint8_t { eNormal, eAnchor, eScript };

// Whether opening an a tag starts the anchor mode (the crawler collects the
// anchor's text) or leaves the mode normal.
enum class Anchors : std::uint8_t { eCollected, eIgnored };

class LinkScanMachine {
public:
    explicit LinkScanMachine(Anchors anchors) : _anchors(anchors) {}

    // Takes bytes from the first on (length is not 0): markup, through the
    // byte that goes back to text or up to a byte with another event; then
    // that byte, or the run from it on of bytes with the same event that
    // leave the state as it is (text up to "<", a value up to its closing
    // byte, white space before a value). The machine's tag, attribute and
    // mode are then those of the last byte taken.
    ScanRun Advance(const char* bytes, std::size_t length);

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

    // A run of bytes that leave the state as it is, each giving event, or
    // else the first byte, which may change it; how many it took. Defined
    // beside Advance, its only caller.
    inline std::size_t RunOrStep(const char* bytes, std::size_t length, ScanEvent& event);
    std::size_t AttributeLettersRun(const char* bytes, std::size_t length);
    ScanEvent TagStart(char c);
    ScanEvent ClosingStart(char c);
    ScanEvent TagNameEnd(char c);
    ScanEvent AttributeNameStart(char c);
    ScanEvent AttributeLettersEnd(char c);
    ScanEvent ValueStart(char c);
    std::size_t ValueRunOrEnd(std::size_t run, char c, ScanEvent& event);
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
constexpr bool IsHtmlSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
