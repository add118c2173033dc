/*
 * Reads and writes typed values of one registry key through the platform's registry service. An
 * open key is just a root and a path, passed along with each read or write, so closing clears
 * fields and releases nothing. Queries check the stored type, and for numbers and bytes the size,
 * before they touch the caller's output; setters encode the value and hand it to the common write.
 */
#include "WinLib2/Registry.h"

#include <cstring>

#include "Platform/Base/Assert.h"
#include "Platform/Registry/RegistryService.h"
#include "WinLib2/Utf16Le.h"

namespace Win {

namespace {

using Platform::RegistryType;
using Platform::RegistryValue;

bool IsText(RegistryType type) {
    return type == RegistryType::eText || type == RegistryType::eExpandText;
}

bool IsNumber(RegistryType type) {
    return type == RegistryType::eNumber || type == RegistryType::eNumberBigEndian;
}

// The text up to its terminating zero; data without one is taken whole
// (an odd last byte is no unit).
std::u16string TextOf(const std::string& data) {
    std::u16string text = Utf16LeUnits(data);
    // Without a zero, find gives npos and substr keeps everything. The bytes 41 00 00 00 42 00
    // give "A".
    return text.substr(0, text.find(u'\0'));
}

// Appends the two zero bytes of a UTF-16 terminator: "A" is stored as 41 00 00 00.
std::string DataOf(std::u16string_view text) {
    return Utf16LeBytes(text).append(2, '\0');
}

}  // namespace

void SimpleKey::Attach(std::uint32_t root, std::u16string_view subKey) {
    _open = true;
    _root = root;
    _path = subKey;
}

bool SimpleKey::Open(std::uint32_t root, std::u16string_view subKey) {
    // Closing first means that a failed call leaves the object closed, not on its former key.
    Close();
    if (!Platform::RegistryKeyExists(root, subKey))
        return false;
    Attach(root, subKey);
    return true;
}

KeyCreation SimpleKey::Create(std::uint32_t root, std::u16string_view subKey) {
    Close();
    Platform::KeyOutcome outcome = Platform::CreateRegistryKey(root, subKey);
    if (outcome == Platform::KeyOutcome::eFailed)
        return KeyCreation::eFailed;
    Attach(root, subKey);
    return outcome == Platform::KeyOutcome::eCreated ? KeyCreation::eCreated : KeyCreation::eOpened;
}

void SimpleKey::Close() {
    _open = false;
    _root = 0;
    _path.clear();
}

bool SimpleKey::QueryText(std::u16string_view name, std::u16string& text) const {
    RegistryValue value;
    if (!Read(name, value) || !IsText(value.type))
        return false;
    text = TextOf(value.data);
    return true;
}

// Fails without changing number when the value is missing, has another type or is not 4 bytes
// long.
bool SimpleKey::QueryNumber(std::u16string_view name, std::uint32_t& number) const {
    RegistryValue value;
    if (!Read(name, value) || !IsNumber(value.type) || value.data.size() != 4)
        return false;
    number = 0;
    // Goes from the last byte to the first, so the lowest byte is stored first: 78 56 34 12 gives
    // 0x12345678. Both number types are read this way.
    for (int at = 3; at >= 0; --at)
        number = number << 8 | static_cast<unsigned char>(value.data[at]);
    return true;
}

bool SimpleKey::QueryBytes(std::u16string_view name, void* buffer, std::size_t size) const {
    RegistryValue value;
    // The size must match exactly; a shorter or longer value is refused, not padded or cut.
    if (!Read(name, value) || value.type != RegistryType::eBinary || value.data.size() != size)
        return false;
    // With size 0 the buffer may be null, which memcpy does not allow.
    if (size > 0)
        std::memcpy(buffer, value.data.data(), size);
    return true;
}

bool SimpleKey::SetText(std::u16string_view name, std::u16string_view text) {
    return Write(name, RegistryValue{RegistryType::eText, DataOf(text)});
}

bool SimpleKey::SetNumber(std::u16string_view name, std::uint32_t number) {
    std::string data;
    // Writes the lowest byte first on any machine, the order QueryNumber expects.
    for (int at = 0; at < 4; ++at)
        data += static_cast<char>(number >> (8 * at) & 0xFF);
    return Write(name, RegistryValue{RegistryType::eNumber, data});
}

bool SimpleKey::SetBytes(std::u16string_view name, const void* bytes, std::size_t size) {
    std::string data;
    if (size > 0)
        data.assign(static_cast<const char*>(bytes), size);
    return Write(name, RegistryValue{RegistryType::eBinary, data});
}

bool SimpleKey::Read(std::u16string_view name, Platform::RegistryValue& value) const {
    // Read and Write are the common path of all queries and setters, so the check for an open key
    // stands here once.
    Assert(_open);
    return Platform::ReadRegistryValue(_root, _path, name, value);
}

bool SimpleKey::Write(std::u16string_view name, const Platform::RegistryValue& value) {
    Assert(_open);
    return Platform::WriteRegistryValue(_root, _path, name, value);
}

}  // namespace Win
