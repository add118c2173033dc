// The store's binary encodings of File: little-endian longs, shorts, bools
// and counted strings.
#include <cstddef>
#include <string>

#include "Base/LittleEndian.h"
#include "WinLib2/CoreErrors.h"
#include "WinLib2/File.h"
#include "WinLib2/Utf16Le.h"

namespace Win {

namespace {

// Whether a string of length units, with its count and terminator, fits
// one 32-bit write.
bool FitsOneWrite(std::size_t length, std::size_t unitSize) {
    // Leaves room for the 4 bytes of the count and one terminating unit, and divides so that a
    // huge length cannot overflow a product. With units of 1 the longest string is 4294967290,
    // which makes 4294967290 + 1 + 4 = 4294967295 bytes, the 32-bit maximum.
    return length < (0xFFFFFFFFu - 4) / unitSize;
}

}  // namespace

std::uint32_t File::GetLong(ErrorHolder& err) {
    unsigned char bytes[4];
    ReadX(bytes, sizeof bytes, err);
    if (err)
        return 0;
    return static_cast<std::uint32_t>(GetLittleEndian(bytes, sizeof bytes));
}

std::uint16_t File::GetShort(ErrorHolder& err) {
    unsigned char bytes[2];
    ReadX(bytes, sizeof bytes, err);
    if (err)
        return 0;
    return static_cast<std::uint16_t>(GetLittleEndian(bytes, sizeof bytes));
}

bool File::GetBool(ErrorHolder& err) {
    std::uint32_t value = GetLong(err);
    if (err)
        return false;
    // Only the two exact patterns count as a bool; a stored 0 or 1 is corrupt data, not false or
    // true.
    if (value != kStoredTrue && value != kStoredFalse) {
        RaiseFixedError(err, kBadStoredBool);
        return false;
    }
    return value == kStoredTrue;
}

std::u16string File::GetWideString(ErrorHolder& err) {
    std::uint32_t count = GetStringCount(2, err);
    if (err)
        return {};
    // GetStringCount has already checked the count against the rest of the file, so a corrupt one
    // cannot cause a huge allocation here. It also bounds the product, so the cast below loses
    // nothing.
    std::string bytes(std::size_t{count} * 2, '\0');
    ReadX(bytes.data(), static_cast<std::uint32_t>(bytes.size()), err);
    if (err)
        return {};
    std::u16string text = Utf16LeUnits(bytes);
    if (text.back() != 0) {
        RaiseFixedError(err, kReadXFailed);
        return {};
    }
    // The terminator belongs to the encoding, not to the value: a stored count of 3 gives a string
    // of 2 units.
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
    // Only the last byte is tested, so zeros inside the text come back as they were written.
    if (text.back() != 0) {
        RaiseFixedError(err, kReadXFailed);
        return {};
    }
    text.pop_back();
    return text;
}

void File::PutLong(std::uint32_t value, ErrorHolder& err) {
    unsigned char bytes[4];
    PutLittleEndian(bytes, value, sizeof bytes);
    WriteX(bytes, sizeof bytes, err);
}

void File::PutShort(std::uint16_t value, ErrorHolder& err) {
    unsigned char bytes[2];
    PutLittleEndian(bytes, value, sizeof bytes);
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
    // Count, text and terminator are gathered first, so one WriteX reports for the whole string. A
    // value of 2 units is stored with count 3 and takes 4 + 4 + 2 = 10 bytes.
    std::string bytes;
    AppendLong(bytes, static_cast<std::uint32_t>(value.size() + 1));
    bytes += Utf16LeBytes(value);
    bytes.append(2, '\0');
    WriteX(bytes.data(), static_cast<std::uint32_t>(bytes.size()), err);
}

void File::PutNarrowString(const std::string& value, ErrorHolder& err) {
    if (!FitsOneWrite(value.size(), 1)) {
        RaiseFixedError(err, kWriteXFailed);
        return;
    }
    std::string bytes;
    // The count takes in the terminator, as GetStringCount expects: an empty value is stored with
    // count 1 and takes 5 bytes.
    AppendLong(bytes, static_cast<std::uint32_t>(value.size() + 1));
    bytes += value;
    bytes += '\0';
    WriteX(bytes.data(), static_cast<std::uint32_t>(bytes.size()), err);
}

}  // namespace Win
