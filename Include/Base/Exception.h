#pragma once
// Error objects: every failure travels as one Exception through an
// ErrorHolder. Exceptions are not shared between threads; the fixed
// errors are constant objects, read-only, and may be handed out anywhere.
//
// Handling errors, one rule: straight-line code.
//   Op(args, err);
//   if (err)
//       return;
// Clean-up after a failure releases its own errors (a holder of its own),
// so that the first error is the one that reaches the top. A chain
//   First(err);
//   if (!err)
//       Second(err);
// is the clearer form only for several steps of one operation where each
// runs only while all before it succeeded and nothing is undone between
// them.

#include <cstddef>
#include <string_view>

namespace Win {

class ErrorHolder;

class Exception {
public:
    // The error's text, zero-terminated, owned by the object.
    virtual const char16_t* Text() const = 0;
    // Puts an Exception with the same text into out (after releasing it).
    virtual void Clone(ErrorHolder& out) const = 0;
    // Ends the life of an error made for one failure; a fixed error stays.
    virtual void Dispose() const = 0;

protected:
    // Not virtual, so that a fixed error is a constant with no destructor
    // to run; an ErrorHolder ends an error's life through Dispose.
    constexpr Exception() = default;
    ~Exception() = default;
};

// An error made for one failure, with the system's text appended.
class SystemException final : public Exception {
public:
    static constexpr std::size_t eCapacity = 511;
    // The text is message, then "\n\nThe system tells us:\n" and systemText
    // without its trailing line ends when that is not empty; cut at
    // eCapacity characters.
    SystemException(const char16_t* message, std::u16string_view systemText);
    const char16_t* Text() const override { return _text; }
    void Clone(ErrorHolder& out) const override;
    void Dispose() const override { delete this; }

private:
    SystemException() = default;
    char16_t _text[eCapacity + 1] = {};
};

// An error with a constant message, declared once as a constant object in
// its layer's home of errors and told apart by its identity:
//   inline constexpr FixedException kNoSuchThing{u"No such thing"};
// Not copyable, so that each error is one object; message must remain
// live for the process.
class FixedException final : public Exception {
public:
    constexpr explicit FixedException(const char16_t* message) : _message(message) {}
    FixedException(const FixedException&) = delete;
    FixedException& operator=(const FixedException&) = delete;
    const char16_t* Text() const override { return _message; }
    void Clone(ErrorHolder& out) const override;
    void Dispose() const override {}

private:
    const char16_t* _message;
};

// Holds at most one Exception; empty means success. Move-only.
class ErrorHolder {
public:
    ErrorHolder() = default;
    ~ErrorHolder() { Release(); }
    ErrorHolder(const ErrorHolder&) = delete;
    ErrorHolder& operator=(const ErrorHolder&) = delete;
    ErrorHolder(ErrorHolder&& other) noexcept { Move(other); }
    ErrorHolder& operator=(ErrorHolder&& other) noexcept {
        Move(other);
        return *this;
    }

    explicit operator bool() const { return _ex != nullptr; }
    const Exception* Get() const { return _ex; }
    // The held error's text, or an empty text when there is none.
    const char16_t* Text() const { return _ex ? _ex->Text() : u""; }
    // Whether the held error is the fixed error error itself.
    bool Holds(const FixedException& error) const { return _ex == &error; }

    // Disposes of the held error; the holder becomes empty in every case.
    void Release();
    // Releases this holder and takes other's error; other becomes empty.
    void Move(ErrorHolder& other);
    // Gives the error to to and becomes empty.
    void HandOut(ErrorHolder& to) { to.Move(*this); }
    // Releases this holder and takes ex.
    void Take(const Exception* ex);

private:
    const Exception* _ex = nullptr;
};

// Puts the fixed error error into err.
inline void RaiseFixedError(ErrorHolder& err, const FixedException& error) {
    err.Take(&error);
}

// The three errors that exist from program start.
inline constexpr FixedException kOutOfMemory{u"Out of memory"};
inline constexpr FixedException kNoMemoryForException{u"Not enough memory to create an exception object"};
inline constexpr FixedException kNoMemoryForClone{u"Not enough memory to clone an exception object"};

}  // namespace Win
