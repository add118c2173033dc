/*
 * Parses a small subset of XML, one character at a time, into a tree of XmlElement. Feed passes
 * each character to the handler of the current state, which collects it, changes the state or
 * stops the reader; all progress is kept in members, so the input may be cut at any point. A start
 * tag is built in _pending and joins the tree in OpenElement. _open holds the path from the
 * document element to the innermost open one, and CloseElement takes off its last entry.
 */
#include "Kiv/src/AutoSync/XmlTreeReader.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

// The first child of that name wins. The pointer refers into the tree and must not outlive it.
const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName)
            return child.get();
    }
    return nullptr;
}

// With a repeated attribute the first one wins, as InAttributeValue appends without looking for an
// earlier one.
const std::string* XmlElement::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName)
            return &value;
    }
    return nullptr;
}

void XmlTreeReader::Feed(std::string_view text) {
    for (char c : text)
        Feed(c);
}

void XmlTreeReader::Feed(char c) {
    switch (_state) {
        case State::eText:
            return InText(c);
        case State::eTagOpen:
            return InTagOpen(c);
        case State::eStartName:
            return InStartName(c);
        case State::eAttributeSpace:
            return InAttributeSpace(c);
        case State::eAttributeName:
            return InAttributeName(c);
        case State::eBeforeEquals:
            return InBeforeEquals(c);
        case State::eAfterEquals:
            return InAfterEquals(c);
        case State::eAttributeValue:
            return InAttributeValue(c);
        case State::eAfterValue:
            return InAfterValue(c);
        case State::eEmptyTagEnd:
            return InEmptyTagEnd(c);
        case State::eEndName:
            return InEndName(c);
        case State::eStopped:
            return;
    }
}

void XmlTreeReader::InText(char c) {
    if (c == '<')
        _state = State::eTagOpen;
    else
        _text.push_back(c);
}

// Declarations, comments and processing instructions are not known.
void XmlTreeReader::InTagOpen(char c) {
    if (c == '/') {
        // _word serves both end-tag names and attribute values, so each use starts by clearing it.
        _word.clear();
        _state = State::eEndName;
    } else if (IsSpace(c) || c == '>' || c == '<' || c == '?' || c == '!') {
        Stop();
    } else {
        _pending = std::make_unique<XmlElement>();
        _pending->name.assign(1, c);
        _state = State::eStartName;
    }
}

void XmlTreeReader::InStartName(char c) {
    if (IsSpace(c) || c == '>' || c == '/')
        EndOfStartTagPart(c);
    else if (c == '<')
        Stop();
    else
        _pending->name.push_back(c);
}

void XmlTreeReader::InAttributeSpace(char c) {
    if (IsSpace(c) || c == '>' || c == '/') {
        EndOfStartTagPart(c);
    } else if (c == '=' || c == '"' || c == '<') {
        Stop();
    } else {
        _attributeName.assign(1, c);
        _state = State::eAttributeName;
    }
}

// An attribute must have a value: a tag that ends before the equals sign stops the reader.
void XmlTreeReader::InAttributeName(char c) {
    if (IsSpace(c))
        _state = State::eBeforeEquals;
    else if (c == '=')
        _state = State::eAfterEquals;
    else if (c == '>' || c == '/' || c == '"' || c == '<')
        Stop();
    else
        _attributeName.push_back(c);
}

void XmlTreeReader::InBeforeEquals(char c) {
    if (c == '=')
        _state = State::eAfterEquals;
    else if (!IsSpace(c))
        Stop();
}

void XmlTreeReader::InAfterEquals(char c) {
    // Only double quotes open a value; a single quote stops the reader.
    if (c == '"') {
        _word.clear();
        _state = State::eAttributeValue;
    } else if (!IsSpace(c)) {
        Stop();
    }
}

void XmlTreeReader::InAttributeValue(char c) {
    // Everything up to the closing quote belongs to the value, angle brackets included.
    if (c != '"') {
        _word.push_back(c);
        return;
    }
    _pending->attributes.emplace_back(std::move(_attributeName), std::move(_word));
    _state = State::eAfterValue;
}

// Attributes are separated by white space.
void XmlTreeReader::InAfterValue(char c) {
    if (IsSpace(c) || c == '>' || c == '/')
        EndOfStartTagPart(c);
    else
        Stop();
}

// Shared end of a name, a gap or a value. The callers let through only white space, ">" and "/",
// so the last branch means white space.
void XmlTreeReader::EndOfStartTagPart(char c) {
    if (c == '>')
        OpenElement();
    else if (c == '/')
        _state = State::eEmptyTagEnd;
    else
        _state = State::eAttributeSpace;
}

void XmlTreeReader::InEmptyTagEnd(char c) {
    if (c != '>')
        return Stop();
    OpenElement();
    // If OpenElement stopped the reader, nothing was pushed; closing would then pop the parent, or
    // an empty list, and set the state back to text.
    if (!Stopped())
        CloseElement();
}

// No white space inside an end tag.
void XmlTreeReader::InEndName(char c) {
    if (c == '>')
        EndTagComplete();
    else if (IsSpace(c) || c == '<' || c == '/')
        Stop();
    else
        _word.push_back(c);
}

// A second document element, or nesting beyond kMaxDepth, stops the reader.
void XmlTreeReader::OpenElement() {
    if ((_open.empty() && _document) || _open.size() >= kMaxDepth)
        return Stop();
    // Taken before _pending is moved away. The element itself stays in place on the heap, so the
    // pointer in _open holds even when a children vector grows.
    XmlElement* element = _pending.get();
    if (_open.empty())
        _document = std::move(_pending);
    else
        _open.back()->children.push_back(std::move(_pending));
    _open.push_back(element);
    // Drops the parent's text so far, so an element keeps only what follows its last child: "a", a
    // child, then "b" leaves "b".
    _text.clear();
    _state = State::eText;
}

void XmlTreeReader::CloseElement() {
    if (!_text.empty())
        _open.back()->text = std::move(_text);
    // Needed after the move too, which leaves the string's content unspecified.
    _text.clear();
    // _open does not own its entries; the element lives on in its parent or in _document.
    _open.pop_back();
    _state = State::eText;
}

void XmlTreeReader::EndTagComplete() {
    // The empty test must come first, as back() needs an entry. A name that differs, even in case,
    // stops the reader.
    if (_open.empty() || _open.back()->name != _word)
        return Stop();
    CloseElement();
}

const XmlElement* XmlTreeReader::Result() const {
    // With elements still open this is the innermost one, not the document element, so callers
    // must check the name. It is null when no start tag was completed.
    if (!_open.empty())
        return _open.back();
    return _document.get();
}
