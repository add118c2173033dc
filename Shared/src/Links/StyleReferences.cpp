#include "Shared/src/Links/StyleReferences.h"

#include "Base/AsciiText.h"

namespace {

bool IsCssSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r' || c == '\f';
}

// Letters, digits, "-", "_" and every byte above 127 make names.
bool IsNameByte(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
           u == '_' || u >= 0x80;
}

// Bytes that make an unquoted url() bad, besides quotes, "(" and blanks.
bool IsNonPrintable(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u <= 0x08 || u == 0x0B || (u >= 0x0E && u <= 0x1F) || u == 0x7F;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class SheetReader {
public:
    explicit SheetReader(std::string_view sheet) : _sheet(sheet) {}
    std::vector<StyleReference> Read();

private:
    bool More() const { return _at < _sheet.size(); }
    char Peek(std::size_t ahead = 0) const {
        return _at + ahead < _sheet.size() ? _sheet[_at + ahead] : '\0';
    }
    bool AtWord(std::string_view word) const;
    void SkipComment();
    void SkipSpaceAndComments();
    void SkipName();
    void ReadName();
    void ReadImageSet();
    void ReadImport();
    void ReadUrl(StyleReferenceKind kind);
    bool ReadString(std::size_t& begin, std::size_t& end);
    void SkipBadUrl();
    void TakeEscape();
    void Add(StyleReferenceKind kind, std::size_t begin, std::size_t end);

    std::string_view _sheet;
    std::size_t _at = 0;
    std::string _value;  // the value being read, reused from one to the next
    std::vector<StyleReference> _found;
};

std::vector<StyleReference> SheetReader::Read() {
    while (More()) {
        char c = Peek();
        if (c == '/' && Peek(1) == '*') {
            SkipComment();
        } else if (c == '"' || c == '\'') {
            std::size_t begin, end;
            ReadString(begin, end);
        } else if (c == '\\') {
            _at += 2;  // an escaped byte belongs to a name
        } else if (c == '@' && AtWord("@import") && !IsNameByte(Peek(7))) {
            _at += 7;
            ReadImport();
        } else if ((c == 'u' || c == 'U') && AtWord("url(")) {
            _at += 4;
            ReadUrl(StyleReferenceKind::eUrl);
        } else if (IsNameByte(c)) {
            ReadName();  // so that "myurl(" is not taken for "url("
        } else {
            ++_at;
        }
    }
    return std::move(_found);
}

bool SheetReader::AtWord(std::string_view word) const {
    return _at <= _sheet.size() && _sheet.size() - _at >= word.size() &&
           Win::EqualNoCase(_sheet.substr(_at, word.size()), word);
}

void SheetReader::SkipComment() {
    std::size_t end = _sheet.find("*/", _at + 2);
    _at = end == _sheet.npos ? _sheet.size() : end + 2;
}

void SheetReader::SkipSpaceAndComments() {
    while (More()) {
        if (IsCssSpace(Peek()))
            ++_at;
        else if (Peek() == '/' && Peek(1) == '*')
            SkipComment();
        else
            return;
    }
}

void SheetReader::SkipName() {
    while (More() && (IsNameByte(Peek()) || Peek() == '\\'))
        _at += Peek() == '\\' ? 2 : 1;
}

// An image-set() names its pictures with strings as well as with url().
void SheetReader::ReadName() {
    std::size_t begin = _at;
    SkipName();
    if (Peek() != '(')
        return;
    std::string_view name = _sheet.substr(begin, _at - begin);
    ++_at;
    if (Win::EqualNoCase(name, "image-set") || Win::EqualNoCase(name, "-webkit-image-set"))
        ReadImageSet();
}

// _at stands after "image-set(". Strings of nested functions (type())
// name no picture; the declaration's end ends a broken one.
void SheetReader::ReadImageSet() {
    int depth = 1;
    while (More() && depth > 0) {
        char c = Peek();
        if (c == '/' && Peek(1) == '*') {
            SkipComment();
        } else if (c == '"' || c == '\'') {
            std::size_t begin, end;
            if (ReadString(begin, end) && depth == 1)
                Add(StyleReferenceKind::eUrl, begin, end);
        } else if (c == '\\') {
            _at += 2;
        } else if ((c == 'u' || c == 'U') && AtWord("url(")) {
            _at += 4;
            ReadUrl(StyleReferenceKind::eUrl);
        } else if (IsNameByte(c)) {
            SkipName();
        } else if (c == ';' || c == '{' || c == '}') {
            return;
        } else {
            depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            ++_at;
        }
    }
}

void SheetReader::ReadImport() {
    SkipSpaceAndComments();
    if (Peek() == '"' || Peek() == '\'') {
        std::size_t begin, end;
        if (ReadString(begin, end))
            Add(StyleReferenceKind::eImport, begin, end);
    } else if (AtWord("url(")) {
        _at += 4;
        ReadUrl(StyleReferenceKind::eImport);
    }
}

// _at stands after "url(".
void SheetReader::ReadUrl(StyleReferenceKind kind) {
    while (More() && IsCssSpace(Peek()))
        ++_at;
    if (Peek() == '"' || Peek() == '\'') {
        std::size_t begin, end;
        if (ReadString(begin, end))
            Add(kind, begin, end);
        return;
    }
    _value.clear();
    std::size_t begin = _at;
    while (More()) {
        char c = Peek();
        if (c == ')') {
            Add(kind, begin, _at++);
            return;
        }
        if (IsCssSpace(c)) {
            std::size_t end = _at;
            while (More() && IsCssSpace(Peek()))
                ++_at;
            if (More() && Peek() != ')')
                return SkipBadUrl();
            Add(kind, begin, end);
            ++_at;
            return;
        }
        if (c == '"' || c == '\'' || c == '(' || IsNonPrintable(c) || (c == '\\' && IsLineEnd(Peek(1))))
            return SkipBadUrl();
        if (c == '\\')
            TakeEscape();
        else
            _value += _sheet[_at++];
    }
    Add(kind, begin, _at);  // the sheet ends inside the url()
}

// Reads the string at _at (at its quote) into _value and gives where its
// bytes stand; false when a line end breaks it. The sheet's end closes it.
bool SheetReader::ReadString(std::size_t& begin, std::size_t& end) {
    char quote = _sheet[_at++];
    begin = _at;
    _value.clear();
    while (More()) {
        char c = Peek();
        if (c == quote) {
            end = _at++;
            return true;
        }
        if (IsLineEnd(c))
            return false;
        if (c != '\\') {
            _value += c;
            ++_at;
        } else if (Peek(1) == '\r' && Peek(2) == '\n') {
            _at += 3;  // an escaped line end continues the string
        } else if (IsLineEnd(Peek(1))) {
            _at += 2;
        } else {
            TakeEscape();
        }
    }
    end = _at;
    return true;
}

// Passes the rest of a bad url() up to its ")", escapes included.
void SheetReader::SkipBadUrl() {
    while (More() && Peek() != ')')
        _at += Peek() == '\\' ? 2 : 1;
    if (More())
        ++_at;
}

// _at stands at a backslash that is not followed by a line end: up to six
// hexadecimal digits (and one blank after them) make a character; any
// other byte stands for itself.
void SheetReader::TakeEscape() {
    ++_at;
    if (!More())
        return;
    if (Win::HexDigitValue(Peek()) < 0) {
        _value += _sheet[_at++];
        return;
    }
    std::uint32_t code = 0;
    for (int digits = 0; digits < 6 && More() && Win::HexDigitValue(Peek()) >= 0; ++digits)
        code = code * 16 + static_cast<std::uint32_t>(Win::HexDigitValue(_sheet[_at++]));
    if (Peek() == '\r' && Peek(1) == '\n')
        _at += 2;
    else if (More() && IsCssSpace(Peek()))
        ++_at;
    AppendUtf8(_value, code);
}

void SheetReader::Add(StyleReferenceKind kind, std::size_t begin, std::size_t end) {
    if (_value.empty())
        return;
    _found.push_back(StyleReference{kind, begin, end - begin, _value});
}

}  // namespace

std::vector<StyleReference> FindStyleReferences(std::string_view sheet) {
    return SheetReader(sheet).Read();
}
