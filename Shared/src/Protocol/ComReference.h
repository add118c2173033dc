#pragma once
// Owns one reference to a COM object and releases it on destruction.
// Move-only; used by one thread at a time.

#include <utility>

template <class T>
class ComReference {
public:
    ComReference() = default;
    // Takes over the reference that object carries.
    explicit ComReference(T* object) : _object(object) {}
    ~ComReference() { Reset(); }
    ComReference(ComReference&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ComReference& operator=(ComReference&& other) noexcept {
        if (this != &other) {
            Reset();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    ComReference(const ComReference&) = delete;
    ComReference& operator=(const ComReference&) = delete;

    T* Get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }

    // Releases the reference held, then gives the slot to a call that hands
    // out a new reference (QueryInterface, CreateInstance).
    void** Out() {
        Reset();
        return reinterpret_cast<void**>(&_object);
    }
    void Reset() {
        if (_object)
            std::exchange(_object, nullptr)->Release();
    }

private:
    T* _object = nullptr;
};
