#pragma once
// The small XML reader of the profile file: a character-driven state machine
// that builds a tree of elements from start tags (with double-quoted
// attributes), empty-element tags, end tags and text. It knows no
// declarations, comments, CDATA or references ("&" is an ordinary
// character). At the first construction it does not know it stops and
// ignores the rest of the input. Elements nest at most kMaxDepth deep;
// deeper is a construction it does not know. Not synchronized.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // What stood between the last tag inside and the end tag, when not empty.
    std::string text;
    std::vector<std::unique_ptr<XmlElement>> children;

    // The first child named name, or null.
    const XmlElement* Child(std::string_view childName) const;
    // The value of the first attribute named name, or null.
    const std::string* Attribute(std::string_view attributeName) const;
};

class XmlTreeReader {
public:
    static constexpr std::size_t kMaxDepth = 64;

    // Takes the next character of the input; ignored once stopped.
    void Feed(char c);
    void Feed(std::string_view text);
    bool Stopped() const { return _state == State::eStopped; }
    // The innermost open element, else the completed document element, else
    // null. Owned by the reader; live while the reader is.
    const XmlElement* Result() const;

private:
    enum class State {
        eText,
        eTagOpen,
        eStartName,
        eAttributeSpace,
        eAttributeName,
        eBeforeEquals,
        eAfterEquals,
        eAttributeValue,
        eAfterValue,
        eEmptyTagEnd,
        eEndName,
        eStopped
    };

    // One handler per state; each makes the state's transitions.
    void InText(char c);
    void InTagOpen(char c);
    void InStartName(char c);
    void InAttributeSpace(char c);
    void InAttributeName(char c);
    void InBeforeEquals(char c);
    void InAfterEquals(char c);
    void InAttributeValue(char c);
    void InAfterValue(char c);
    void InEmptyTagEnd(char c);
    void InEndName(char c);
    // What may follow a start tag's name or an attribute: ">", "/>" or blanks.
    void EndOfStartTagPart(char c);
    void OpenElement();
    void CloseElement();
    void EndTagComplete();
    void Stop() { _state = State::eStopped; }

    State _state = State::eText;
    std::unique_ptr<XmlElement> _document;
    std::vector<XmlElement*> _open;
    std::unique_ptr<XmlElement> _pending;
    std::string _text;
    std::string _word;
    std::string _attributeName;
};
