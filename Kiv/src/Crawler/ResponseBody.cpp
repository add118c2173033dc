#include "Kiv/src/Crawler/ResponseBody.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

ResponseBody& ResponseBody::operator=(ResponseBody&& other) noexcept {
    ResponseBody gone;
    gone.Swap(other);
    Swap(gone);
    return *this;
}

// The block grows by half again when full, so that a large body is copied
// a bounded number of times, never more than the bytes received justify,
// and never past what the body may reach.
bool ResponseBody::Append(const char* bytes, std::size_t count, std::size_t mostSize) {
    std::size_t most = std::min(mostSize, kLargestSize);
    if (_size > most || count > most - _size)
        return false;
    std::size_t needed = _size + count + 1;
    if (needed > _capacity) {
        std::size_t grown = std::min(_capacity + _capacity / 2, most + 1);
        std::size_t capacity = std::max(needed, grown);
        char* data = static_cast<char*>(std::realloc(_data, capacity));
        if (!data)
            return false;
        _data = data;
        _capacity = capacity;
    }
    std::memcpy(_data + _size, bytes, count);
    _size += count;
    _data[_size] = 0;
    return true;
}

void ResponseBody::Release() {
    std::free(_data);
    _data = nullptr;
    _size = 0;
    _capacity = 0;
}

void ResponseBody::Swap(ResponseBody& other) noexcept {
    std::swap(_data, other._data);
    std::swap(_size, other._size);
    std::swap(_capacity, other._capacity);
}
