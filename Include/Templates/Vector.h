#pragma once
// A growable array of values. Growth: when full, the capacity becomes the
// larger of the count needed and a quarter more than before, at least 4.
// When memory cannot be had the operation fails with "Vector: out of
// memory" and the vector is unchanged. Indexes out of bounds are broken
// invariants. Not thread-safe.
//
// Use Vector where the count comes from outside (a web site, a store file,
// the user's channels), so that running out of memory is an error the
// operation reports and survives. Use std::vector for small collections whose
// size the program itself bounds (tables, argument lists, a few results),
// where running out of memory ends the thread like any other allocation.

#include <cstdlib>
#include <new>
#include <utility>

#include "Platform/Base/Assert.h"
#include "WinLib2/CoreErrors.h"

namespace Win {

template <class T>
class Vector {
public:
    Vector() = default;
    ~Vector() {
        Clear();
        std::free(_data);
    }
    Vector(const Vector&) = delete;
    Vector& operator=(const Vector&) = delete;
    Vector(Vector&& other) noexcept { Swap(other); }
    Vector& operator=(Vector&& other) noexcept {
        Vector gone;
        gone.Swap(other);
        Swap(gone);
        return *this;
    }

    std::size_t Size() const { return _size; }
    std::size_t Capacity() const { return _capacity; }
    bool Empty() const { return _size == 0; }

    T& operator[](std::size_t i) {
        Assert(i < _size);
        return _data[i];
    }
    const T& operator[](std::size_t i) const {
        Assert(i < _size);
        return _data[i];
    }
    T* begin() { return _data; }
    T* end() { return _data + _size; }
    const T* begin() const { return _data; }
    const T* end() const { return _data + _size; }

    // Makes sure that count more entries fit without growing.
    // On failure err holds "Vector: out of memory"; the vector is unchanged.
    void MakeRoom(std::size_t count, ErrorHolder& err) {
        if (count > kMaxCount - _size) {
            RaiseFixedError(err, kVectorOutOfMemory);
            return;
        }
        std::size_t needed = _size + count;
        if (needed <= _capacity)
            return;
        std::size_t grown = _capacity + _capacity / 4;
        std::size_t capacity = needed > grown ? needed : grown;
        Reallocate(capacity < 4 ? 4 : capacity, err);
    }

    // On failure err holds the error and the vector is unchanged.
    void Append(T value, ErrorHolder& err) { Insert(_size, std::move(value), err); }

    // pos may be at most Size(). On failure the vector is unchanged.
    void Insert(std::size_t pos, T value, ErrorHolder& err) {
        Assert(pos <= _size);
        MakeRoom(1, err);
        if (err)
            return;
        new (_data + _size) T(std::move(value));
        for (std::size_t i = _size; i > pos; --i)
            std::swap(_data[i], _data[i - 1]);
        ++_size;
    }

    // pos must be less than Size().
    void Remove(std::size_t pos) {
        Assert(pos < _size);
        for (std::size_t i = pos; i + 1 < _size; ++i)
            std::swap(_data[i], _data[i + 1]);
        _data[--_size].~T();
    }

    void Clear() {
        while (_size > 0)
            _data[--_size].~T();
    }

    void Swap(Vector& other) noexcept {
        std::swap(_data, other._data);
        std::swap(_size, other._size);
        std::swap(_capacity, other._capacity);
    }

private:
    static constexpr std::size_t kMaxCount = static_cast<std::size_t>(-1) / (2 * sizeof(T));

    void Reallocate(std::size_t capacity, ErrorHolder& err) {
        T* data = capacity <= kMaxCount ? static_cast<T*>(std::malloc(capacity * sizeof(T))) : nullptr;
        if (!data) {
            RaiseFixedError(err, kVectorOutOfMemory);
            return;
        }
        for (std::size_t i = 0; i < _size; ++i) {
            new (data + i) T(std::move(_data[i]));
            _data[i].~T();
        }
        std::free(_data);
        _data = data;
        _capacity = capacity;
    }

    T* _data = nullptr;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

}  // namespace Win
