/*
 * Seals and opens bytes with sodium's secretbox. Each call loads the key afresh, which also
 * initializes the library before its first use here, and the caller's output is changed only on
 * success.
 */
#include "Platform/Protect/DataProtection.h"

#include <sodium.h>

#include <utility>

#include "Platform/Protect/ProtectKey.h"

namespace Platform {
namespace {

constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
// 24 nonce bytes and 16 for the authentication tag make 40, so 10 plain bytes seal to 50.
constexpr std::size_t kOverhead = kNonceSize + crypto_secretbox_MACBYTES;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace

bool ProtectBytes(std::string_view plain, std::string& sealed) {
    ProtectKey key;
    if (!key.Load(KeyAbsence::eCreate))
        return false;
    std::string result(kOverhead + plain.size(), '\0');
    // Each sealing needs its own nonce; using one twice with the same key would give away how the
    // plain texts relate.
    randombytes_buf(Bytes(result), kNonceSize);
    if (crypto_secretbox_easy(Bytes(result) + kNonceSize, Bytes(plain), plain.size(), Bytes(result),
                              key.Bytes()) != 0)
        return false;
    sealed = std::move(result);
    return true;
}

// Without a key file nothing can have been sealed, so none is created here.
bool UnprotectBytes(std::string_view sealed, std::string& plain) {
    // Keeps the subtractions below from wrapping. Exactly kOverhead bytes are a sealed empty text.
    if (sealed.size() < kOverhead)
        return false;
    ProtectKey key;
    if (!key.Load(KeyAbsence::eRefuse))
        return false;
    std::string result(sealed.size() - kOverhead, '\0');
    if (crypto_secretbox_open_easy(Bytes(result), Bytes(sealed) + kNonceSize, sealed.size() - kNonceSize,
                                   Bytes(sealed), key.Bytes()) != 0) {
        return false;
    }
    plain = std::move(result);
    return true;
}

}  // namespace Platform
