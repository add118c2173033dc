/*
 * Resolves a scheme to its handler in two registry steps, from the scheme to a class identifier's
 * text and from that to a library path, and writes the same two entries. Reading and writing share
 * the key builders, so both look in the same places.
 */
#include "Shared/src/Protocol/ProtocolRegistration.h"

#include "WinLib2/Registry.h"

namespace {

std::u16string SchemeKey(std::u16string_view scheme) {
    return u"SOFTWARE\\Classes\\PROTOCOLS\\Handler\\" + std::u16string(scheme);
}

std::u16string ServerKey(const CLSID& classId) {
    return u"SOFTWARE\\Classes\\CLSID\\" + Com::GuidText(classId) + u"\\InprocServer32";
}

constexpr std::u16string_view kClassValue = u"CLSID";
constexpr std::u16string_view kDefaultValue = u"";

bool ReadText(std::u16string_view subKey, std::u16string_view name, std::u16string& text) {
    Win::SimpleKey key;
    return key.Open(Win::Registry::kLocalMachine, subKey) && key.QueryText(name, text);
}

bool WriteText(std::u16string_view subKey, std::u16string_view name, std::u16string_view text) {
    Win::SimpleKey key;
    // Any outcome but eFailed leaves a key to write to.
    return key.Create(Win::Registry::kLocalMachine, subKey) != Win::KeyCreation::eFailed &&
           key.SetText(name, text);
}

}  // namespace

bool FindProtocolRegistration(std::u16string_view scheme, ProtocolRegistration& registration) {
    std::u16string classText, path;
    CLSID classId;
    if (!ReadText(SchemeKey(scheme), kClassValue, classText) || !Com::ParseGuid(classText, classId))
        return false;
    if (!ReadText(ServerKey(classId), kDefaultValue, path) || path.empty())
        return false;
    // Assigned only after both lookups succeeded, so a failed search leaves the caller's record
    // untouched.
    registration.classId = classId;
    registration.libraryPath = path;
    return true;
}

void RegisterProtocolHandler(std::u16string_view scheme, const ProtocolRegistration& registration,
                             Win::ErrorHolder& err) {
    // The class entry goes first: when it fails, the second write is skipped and the scheme is not
    // pointed at a class without a library.
    if (!WriteText(ServerKey(registration.classId), kDefaultValue, registration.libraryPath) ||
        !WriteText(SchemeKey(scheme), kClassValue, Com::GuidText(registration.classId)))
        Win::RaiseFixedError(err, kRegistrationNotWritten);
}
