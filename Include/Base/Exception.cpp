/*
 * Builds error texts in a fixed buffer and passes errors between holders. A SystemException is
 * allocated for its failure and deleted through Dispose when its holder releases it, while a
 * FixedException is passed around by address. Clone therefore copies the first kind and hands out
 * the second itself.
 */
#include "Base/Exception.h"

#include <new>
#include <string>

namespace Win {

namespace {

// Copies pieces into a buffer of eCapacity characters; a piece that does not
// fit whole is cut and everything after it is dropped.
class BoundedWriter {
public:
    // buffer needs capacity + 1 units, because the terminator goes after the text.
    BoundedWriter(char16_t* buffer, std::size_t capacity) : _buffer(buffer), _capacity(capacity) {}
    void Append(std::u16string_view piece) {
        if (_full)
            return;
        std::size_t room = _capacity - _length;
        std::size_t count = piece.size() < room ? piece.size() : room;
        piece.copy(_buffer + _length, count);
        _length += count;
        _buffer[_length] = 0;
        // An exact fit leaves _full unset but no room, so the next non-empty piece adds nothing
        // and sets it.
        if (count < piece.size())
            _full = true;
    }

private:
    char16_t* _buffer;
    std::size_t _capacity;
    std::size_t _length = 0;
    bool _full = false;
};

std::u16string_view WithoutLineEnds(std::u16string_view text) {
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

SystemException::SystemException(const char16_t* message, std::u16string_view systemText) {
    BoundedWriter writer(_text, eCapacity);
    writer.Append(message);
    std::u16string_view trimmed = WithoutLineEnds(systemText);
    if (trimmed.empty())
        return;
    writer.Append(u"\n\nThe system tells us:\n");
    writer.Append(trimmed);
}

void SystemException::Clone(ErrorHolder& out) const {
    SystemException* copy = new (std::nothrow) SystemException;
    if (!copy) {
        // A constant error needs no allocation, so this still works when memory has run out.
        RaiseFixedError(out, kNoMemoryForClone);
        return;
    }
    std::char_traits<char16_t>::copy(copy->_text, _text, eCapacity + 1);
    out.Take(copy);
}

void FixedException::Clone(ErrorHolder& out) const {
    out.Take(this);
}

void ErrorHolder::Release() {
    if (_ex)
        _ex->Dispose();
    _ex = nullptr;
}

void ErrorHolder::Move(ErrorHolder& other) {
    if (&other == this)
        return;
    Release();
    _ex = other._ex;
    other._ex = nullptr;
}

void ErrorHolder::Take(const Exception* ex) {
    // Releasing first would dispose of the very error being taken and leave the holder with a
    // dangling pointer.
    if (ex == _ex)
        return;
    Release();
    _ex = ex;
}

}  // namespace Win
