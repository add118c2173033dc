#pragma once
// One open registry key. Every call answers yes or no and raises no
// Exception. Using a key that is not open is a broken invariant.
// The registry is shared by every process of the user (see Platform/Registry).
// A SimpleKey is used by one thread at a time; many keys may be used at once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
struct RegistryValue;
}

namespace Win {

namespace Registry {
inline constexpr std::uint32_t kLocalMachine = 0x80000002;
inline constexpr std::uint32_t kCurrentUser = 0x80000001;
}  // namespace Registry

// The key that holds every setting of Kiv and Kivaph.
inline constexpr const char16_t* kKivKey = u"Software\\Brindle\\Kiv";

enum class KeyCreation { eFailed, eCreated, eOpened };

class SimpleKey {
public:
    SimpleKey() = default;
    ~SimpleKey() { Close(); }
    SimpleKey(const SimpleKey&) = delete;
    SimpleKey& operator=(const SimpleKey&) = delete;

    // Opens an existing key with full access; stays closed on failure.
    bool Open(std::uint32_t root, std::u16string_view subKey);
    // Creates or opens the key with full access, non-volatile.
    KeyCreation Create(std::uint32_t root, std::u16string_view subKey);
    bool IsOpen() const { return _open; }
    void Close();

    // Yes when the value exists with type REG_SZ or REG_EXPAND_SZ; text
    // without its terminating zero.
    bool QueryText(std::u16string_view name, std::u16string& text) const;
    // Yes when the value is 4 bytes of type REG_DWORD or REG_DWORD_BIG_ENDIAN,
    // taken as stored.
    bool QueryNumber(std::u16string_view name, std::uint32_t& number) const;
    // Yes when the value has type REG_BINARY and exactly size bytes.
    bool QueryBytes(std::u16string_view name, void* buffer, std::size_t size) const;
    bool SetText(std::u16string_view name, std::u16string_view text);
    bool SetNumber(std::u16string_view name, std::uint32_t number);
    bool SetBytes(std::u16string_view name, const void* bytes, std::size_t size);

private:
    void Attach(std::uint32_t root, std::u16string_view subKey);
    bool Read(std::u16string_view name, Platform::RegistryValue& value) const;
    bool Write(std::u16string_view name, const Platform::RegistryValue& value);

    bool _open = false;
    std::uint32_t _root = 0;
    std::u16string _path;
};

}  // namespace Win
