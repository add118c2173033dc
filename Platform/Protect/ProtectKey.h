#pragma once
// The user's data-protection key: 32 random bytes in the file "protect.key"
// beside the registry database, mode 0600. The first use creates it; when
// several processes create it at once, all of them end up with the one that
// was linked into place first. A file that is not a regular file owned by
// the user with mode 0600 and of the right size is refused, never replaced.
// Loading works from any thread; an object is used by one thread at a time
// and wipes its key when it goes.

#include <cstddef>

namespace Platform {

enum class KeyAbsence { eCreate, eRefuse };

class ProtectKey {
public:
    static constexpr std::size_t kSize = 32;

    ProtectKey() = default;
    ~ProtectKey();
    ProtectKey(const ProtectKey&) = delete;
    ProtectKey& operator=(const ProtectKey&) = delete;

    // Reads the key, creating the file first when it is missing and absence
    // says so; false when it cannot be had (the key then holds zeros).
    bool Load(KeyAbsence absence);
    const unsigned char* Bytes() const { return _bytes; }

private:
    unsigned char _bytes[kSize] = {};
};

}  // namespace Platform
