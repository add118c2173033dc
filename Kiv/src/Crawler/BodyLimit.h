#pragma once
// How many bytes of a response body may be held, and the error that a body
// past them fails with. The error is one of the program's fixed errors,
// which live as long as the program. Copyable; immutable.

#include <cstddef>

#include "Base/Exception.h"

class BodyLimit {
public:
    // No limit but the address space's.
    BodyLimit() = default;
    BodyLimit(std::size_t mostBytes, const Win::FixedException& passed)
        : _mostBytes(mostBytes), _passed(&passed) {}

    std::size_t MostBytes() const { return _mostBytes; }
    bool Allows(std::size_t bytes) const { return bytes <= _mostBytes; }
    // Puts the limit's error into err.
    void Raise(Win::ErrorHolder& err) const {
        if (_passed)
            Win::RaiseFixedError(err, *_passed);
    }

private:
    std::size_t _mostBytes = static_cast<std::size_t>(-1);
    const Win::FixedException* _passed = nullptr;
};
