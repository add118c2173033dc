/*
 * Builds error objects and passes them on through ErrorHolder, which deletes only those that say
 * they are owned. A failed system call gets its own SystemException, whose text is put together in
 * a buffer inside the object; a fixed error is looked up by its text in one process-wide table and
 * shared. When there is no memory for a new SystemException, a fixed error takes its place, so the
 * holder still reports a failure.
 */
#include "WinLib2/Exception.h"

#include <map>
#include <mutex>
#include <new>
#include <string>

#include "Platform/Base/SystemError.h"
#include "WinLib2/OutOfMemory.h"

namespace {

// Copies pieces into a buffer of eCapacity characters; a piece that does not
// fit whole is cut and everything after it is dropped.
class BoundedWriter {
public:
    BoundedWriter(char16_t* buffer, std::size_t capacity) : _buffer(buffer), _capacity(capacity) {}
    // The buffer needs one character more than the capacity, as the zero goes behind the last
    // character copied. With capacity 511 and 500 characters written, a piece of 23 has 11 copied
    // and sets _full, so the next piece is dropped whole.
    void Append(std::u16string_view piece) {
        if (_full)
            return;
        std::size_t room = _capacity - _length;
        std::size_t count = piece.size() < room ? piece.size() : room;
        piece.copy(_buffer + _length, count);
        _length += count;
        _buffer[_length] = 0;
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

struct FixedErrors {
    std::mutex lock;
    std::map<std::u16string, FixedException*> byText;
};

FixedErrors& TheFixedErrors() {
    static FixedErrors* errors = new FixedErrors;  // lives until the process ends
    return *errors;
}

// The three errors that must exist before anything can fail, and the
// allocator's last resort.
[[maybe_unused]] const bool kStaticErrorsMade = [] {
    FixedError(kOutOfMemory);
    FixedError(kNoMemoryForException);
    FixedError(kNoMemoryForClone);
    InstallOutOfMemoryHandler();
    return true;
}();

}  // namespace

SystemException::SystemException(const char16_t* message, int code) : Exception(true) {
    BoundedWriter writer(_text, eCapacity);
    writer.Append(message);
    if (code == 0)
        return;
    std::u16string systemText = Platform::SystemErrorText(code);
    std::u16string_view trimmed = WithoutLineEnds(systemText);
    // A heading with nothing under it is left out.
    if (trimmed.empty())
        return;
    writer.Append(u"\n\nThe system tells us:\n");
    writer.Append(trimmed);
}

void SystemException::Clone(ErrorHolder& out) const {
    SystemException* copy = new (std::nothrow) SystemException;
    if (!copy) {
        RaiseFixedError(out, kNoMemoryForClone);
        return;
    }
    std::char_traits<char16_t>::copy(copy->_text, _text, eCapacity + 1);
    out.Take(copy);
}

void FixedException::Clone(ErrorHolder& out) const {
    out.Take(const_cast<FixedException*>(this));
}

void ErrorHolder::Release() {
    if (_ex && _ex->Owned())
        delete _ex;
    _ex = nullptr;
}

void ErrorHolder::Move(ErrorHolder& other) {
    if (&other == this)
        return;
    Release();
    _ex = other._ex;
    other._ex = nullptr;
}

void ErrorHolder::Take(Exception* ex) {
    // Taking the error already held must not reach Release, which would delete an owned one and
    // leave _ex dangling.
    if (ex == _ex)
        return;
    Release();
    _ex = ex;
}

void RaiseSystemError(ErrorHolder& err, const char16_t* message) {
    // The code is read before the other overload allocates, since an allocation may change the
    // system's last error.
    RaiseSystemError(err, message, Platform::LastErrorCode());
}

void RaiseSystemError(ErrorHolder& err, const char16_t* message, int code) {
    SystemException* ex = new (std::nothrow) SystemException(message, code);
    if (!ex) {
        RaiseFixedError(err, kNoMemoryForException);
        return;
    }
    err.Take(ex);
}

FixedException* FixedError(const char16_t* message) {
    FixedErrors& errors = TheFixedErrors();
    std::lock_guard<std::mutex> guard(errors.lock);
    // A new text gets a null slot here, filled below under the same lock, so two threads that ask
    // for one text get one object.
    FixedException*& slot = errors.byText[message];
    if (!slot)
        slot = new FixedException(message);
    return slot;
}

void RaiseFixedError(ErrorHolder& err, const char16_t* message) {
    err.Take(FixedError(message));
}
