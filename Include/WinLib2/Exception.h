#pragma once
// Error objects: every failure travels as one Exception through an
// ErrorHolder. Exceptions are not shared between threads; the static
// FixedException objects are read-only and may be handed out anywhere.

#include <cstddef>

class ErrorHolder;

class Exception {
public:
    virtual ~Exception() = default;
    // The error's text, zero-terminated, owned by the object.
    virtual const char16_t* Text() const = 0;
    // Puts an Exception with the same text into out (after releasing it).
    virtual void Clone(ErrorHolder& out) const = 0;
    bool Owned() const { return _owned; }

protected:
    explicit Exception(bool owned) : _owned(owned) {}

private:
    bool _owned;
};

// An error made for one failure, with the system's text appended.
class SystemException final : public Exception {
public:
    static constexpr std::size_t eCapacity = 511;
    // Builds the text from message and the system error code (0: none).
    SystemException(const char16_t* message, int code);
    const char16_t* Text() const override { return _text; }
    void Clone(ErrorHolder& out) const override;

private:
    SystemException() : Exception(true) {}
    char16_t _text[eCapacity + 1] = {};
};

// A static error with a constant message; lives until the process ends.
class FixedException final : public Exception {
public:
    explicit FixedException(const char16_t* message) : Exception(false), _message(message) {}
    const char16_t* Text() const override { return _message; }
    void Clone(ErrorHolder& out) const override;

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
    Exception* Get() const { return _ex; }
    // The held error's text, or an empty text when there is none.
    const char16_t* Text() const { return _ex ? _ex->Text() : u""; }

    // Destroys an owned error; the holder becomes empty in every case.
    void Release();
    // Releases this holder and takes other's error; other becomes empty.
    void Move(ErrorHolder& other);
    // Gives the error to to and becomes empty.
    void HandOut(ErrorHolder& to) { to.Move(*this); }
    // Releases this holder and takes ex.
    void Take(Exception* ex);

private:
    Exception* _ex = nullptr;
};

// Raises a SystemException with message and the calling thread's last
// system error code as read now. Without memory for it, err receives
// "Not enough memory to create an exception object".
void RaiseSystemError(ErrorHolder& err, const char16_t* message);
// The same with an explicit system error code.
void RaiseSystemError(ErrorHolder& err, const char16_t* message, int code);

// Puts the one static FixedException of message into err. Messages are
// told apart by their text; message must remain live for the process.
void RaiseFixedError(ErrorHolder& err, const char16_t* message);

// The static FixedException of message, created on first use.
FixedException* FixedError(const char16_t* message);

// Messages of the three errors that exist from program start.
inline constexpr const char16_t* kOutOfMemory = u"Out of memory";
inline constexpr const char16_t* kNoMemoryForException = u"Not enough memory to create an exception object";
inline constexpr const char16_t* kNoMemoryForClone = u"Not enough memory to clone an exception object";
