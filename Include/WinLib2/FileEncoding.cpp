// The store's binary encodings of File: little-endian longs, shorts, bools
// and counted strings.
#include <cstddef>
#include <string>

#include "WinLib2/File.h"
#include "WinLib2/Utf16Le.h"

namespace {

constexpr const char16_t* kEndOfFile = u"File::ReadX: unexpected end of file";
constexpr const char16_t* kWriteXFailed = u"File::WriteX: failed to write to a file";

void StoreLong(std::uint32_t value, unsigned char* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t LoadLong(const unsigned char* in) {
    return std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8 | std::uint32_t{in[2]} << 16 |
           std::uint32_t{in[3]} << 24;
}

// Whether a string of length units, with its count and terminator, fits
// one 32-bit write.
bool FitsOneWrite(std::size_t length, std::size_t unitSize) {
    return length < (0xFFFFFFFFu - 4) / unitSize;
}

}  // namespace

std::uint32_t File::GetLong(ErrorHolder& err) {
    unsigned char bytes[4];
    ReadX(bytes, sizeof bytes, err);
    if (err)
        return 0;
    return LoadLong(bytes);
}

std::uint16_t File::GetShort(ErrorHolder& err) {
    unsigned char bytes[2];
    ReadX(bytes, sizeof bytes, err);
    if (err)
        return 0;
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

bool File::GetBool(ErrorHolder& err) {
    std::uint32_t value = GetLong(err);
    if (err)
        return false;
    if (value != kStoredTrue && value != kStoredFalse) {
        RaiseFixedError(err, u"File::GetBool: failed to read a boolean value (corrupted data)");
        return false;
    }
    return value == kStoredTrue;
}

std::u16string File::GetWideString(ErrorHolder& err) {
    std::uint32_t count = GetStringCount(2, err);
    if (err)
        return {};
    std::string bytes(std::size_t{count} * 2, '\0');
    ReadX(bytes.data(), static_cast<std::uint32_t>(bytes.size()), err);
    if (err)
        return {};
    std::u16string text = Utf16LeUnits(bytes);
    if (text.back() != 0) {
        RaiseFixedError(err, kEndOfFile);
        return {};
    }
    text.pop_back();
    return text;
}

std::string File::GetNarrowString(ErrorHolder& err) {
    std::uint32_t count = GetStringCount(1, err);
    if (err)
        return {};
    std::string text(count, '\0');
    ReadX(text.data(), count, err);
    if (err)
        return {};
    if (text.back() != 0) {
        RaiseFixedError(err, kEndOfFile);
        return {};
    }
    text.pop_back();
    return text;
}

void File::PutLong(std::uint32_t value, ErrorHolder& err) {
    unsigned char bytes[4];
    StoreLong(value, bytes);
    WriteX(bytes, sizeof bytes, err);
}

void File::PutShort(std::uint16_t value, ErrorHolder& err) {
    unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    WriteX(bytes, sizeof bytes, err);
}

void File::PutBool(bool value, ErrorHolder& err) {
    PutLong(value ? kStoredTrue : kStoredFalse, err);
}

void File::PutWideString(const std::u16string& value, ErrorHolder& err) {
    if (!FitsOneWrite(value.size(), 2)) {
        RaiseFixedError(err, kWriteXFailed);
        return;
    }
    unsigned char count[4];
    StoreLong(static_cast<std::uint32_t>(value.size() + 1), count);
    std::string bytes(reinterpret_cast<const char*>(count), sizeof count);
    bytes += Utf16LeBytes(value);
    bytes.append(2, '\0');
    WriteX(bytes.data(), static_cast<std::uint32_t>(bytes.size()), err);
}

void File::PutNarrowString(const std::string& value, ErrorHolder& err) {
    if (!FitsOneWrite(value.size(), 1)) {
        RaiseFixedError(err, kWriteXFailed);
        return;
    }
    unsigned char count[4];
    StoreLong(static_cast<std::uint32_t>(value.size() + 1), count);
    std::string bytes(reinterpret_cast<const char*>(count), sizeof count);
    bytes += value;
    bytes += '\0';
    WriteX(bytes.data(), static_cast<std::uint32_t>(bytes.size()), err);
}
