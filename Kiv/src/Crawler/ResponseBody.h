#pragma once
// A response body collected in one contiguous block, always followed by a
// zero byte. Owns its memory; move-only; not thread-safe.

#include <cstddef>
#include <string_view>

class ResponseBody {
public:
    static constexpr std::size_t kLargestSize = static_cast<std::size_t>(-1) / 2;

    ResponseBody() = default;
    ~ResponseBody() { Release(); }
    ResponseBody(ResponseBody&& other) noexcept { Swap(other); }
    ResponseBody& operator=(ResponseBody&& other) noexcept;
    ResponseBody(const ResponseBody&) = delete;
    ResponseBody& operator=(const ResponseBody&) = delete;

    // Null while empty.
    const char* Data() const { return _data; }
    // For changing the bytes in place; the zero byte after them may be written too.
    char* Data() { return _data; }
    std::size_t Size() const { return _size; }
    std::string_view View() const { return {_data ? _data : "", _size}; }

    // Appends count bytes; the block never grows past mostSize bytes and
    // the zero byte. False when the body would pass mostSize or memory
    // cannot be had; the body is then unchanged.
    bool Append(const char* bytes, std::size_t count, std::size_t mostSize = kLargestSize);
    void Release();
    void Swap(ResponseBody& other) noexcept;

private:
    char* _data = nullptr;
    std::size_t _size = 0;
    std::size_t _capacity = 0;  // bytes allocated, the zero byte included
};
