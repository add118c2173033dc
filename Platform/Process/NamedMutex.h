#pragma once
// Stands for the platform's named mutex, which the store creates or opens
// and keeps for its life but which no part of the system waits on or takes.
// It holds only its name: creating or opening it always succeeds and
// excludes nobody. Owned by its creator; used by one thread at a time.

#include <string>
#include <string_view>

namespace Platform {

class NamedMutex {
public:
    NamedMutex() = default;
    ~NamedMutex() { Close(); }
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Creates the mutex name, or opens it when it exists, without taking it.
    void CreateOrOpen(std::u16string_view name);
    void Close();
    bool IsOpen() const { return _open; }
    const std::u16string& Name() const { return _name; }

private:
    bool _open = false;
    std::u16string _name;
};

}  // namespace Platform
