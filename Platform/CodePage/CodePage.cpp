/*
 * Converts text between UTF-16 and the environment's charset, and compares UTF-16 text without
 * regard to case. When that charset is UTF-8 the strict converters of Utf8.h do the work;
 * otherwise iconv does, with UTF-16LE bytes as the other side. The charset and the case table are
 * looked up once, on first use, and kept for the life of the process.
 */
#include "Platform/CodePage/CodePage.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

#include <cstring>
#include <optional>

#include "Platform/Base/OutOfMemory.h"
#include "Platform/CodePage/Utf8.h"

namespace Platform {
namespace {

// Texts may not fail: the allocator's last resort ends the thread instead.
// Installed at start wherever the conversions are linked, which is every
// program of the core library (and with the system errors).
[[maybe_unused]] const bool kOutOfMemoryHandlerInstalled = [] {
    Platform::InstallOutOfMemoryHandler();
    return true;
}();

// The environment's charset, read without touching the process's locale.
// The plain C locale counts as UTF-8, as it does for current Linux tools.
const std::string& AnsiCharset() {
    static const std::string charset = [] {
        std::string name = "UTF-8";
        locale_t environment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
        if (environment) {
            name = nl_langinfo_l(CODESET, environment);
            freelocale(environment);
        }
        // ANSI_X3.4-1968 is glibc's codeset name for the plain C locale.
        if (name == "ANSI_X3.4-1968" || name == "ASCII" || name.empty())
            name = "UTF-8";
        return name;
    }();
    return charset;
}

bool AnsiIsUtf8() {
    static const bool utf8 =
        strcasecmp(AnsiCharset().c_str(), "UTF-8") == 0 || strcasecmp(AnsiCharset().c_str(), "UTF8") == 0;
    return utf8;
}

std::optional<std::string> Iconv(const char* to, const char* from, const char* input, std::size_t size) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Four output bytes for each input byte plus 16 spare: 3 input bytes get 28. Should that not
    // be enough, iconv fails and the whole result is dropped, never returned cut short.
    std::string output(size * 4 + 16, '\0');
    char* in = const_cast<char*>(input);
    std::size_t inLeft = size;
    char* out = output.data();
    std::size_t outLeft = output.size();
    std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    // outLeft counts the unused tail: with 28 bytes offered and 22 left, 6 remain.
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

std::u16string AnsiToWide(std::string_view text) {
    if (text.empty())
        return {};
    if (AnsiIsUtf8())
        return Utf8ToUtf16(text).value_or(std::u16string());
    std::optional<std::string> bytes = Iconv("UTF-16LE", AnsiCharset().c_str(), text.data(), text.size());
    if (!bytes)
        return {};
    std::u16string wide(bytes->size() / 2, u'\0');
    // Joins the low byte first, whatever the machine's byte order: AC 20 becomes 0x20AC.
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<char16_t>(static_cast<unsigned char>((*bytes)[2 * i]) |
                                        static_cast<unsigned char>((*bytes)[2 * i + 1]) << 8);
    return wide;
}

std::string WideToAnsi(std::u16string_view text) {
    if (text.empty())
        return {};
    if (AnsiIsUtf8())
        return Utf16ToUtf8(text).value_or(std::string());
    std::string bytes(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return Iconv(AnsiCharset().c_str(), "UTF-16LE", bytes.data(), bytes.size()).value_or(std::string());
}

char16_t WideToLower(char16_t unit) {
    // The C library's Unicode case table, independent of the process locale.
    static const locale_t unicode = [] {
        locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        // Without a C.UTF-8 locale the environment's own serves; if that fails too, towlower goes
        // by the process's locale.
        return loc ? loc : newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    }();
    // Half of a surrogate pair is no character by itself, so it passes unchanged, and letters
    // above U+FFFF keep their case.
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return unit;
    if (!unicode)
        return static_cast<char16_t>(towlower(static_cast<wint_t>(unit)));
    return static_cast<char16_t>(towlower_l(static_cast<wint_t>(unit), unicode));
}

bool WideEqualNoCase(std::u16string_view a, std::u16string_view b) {
    // Case is mapped unit for unit, so texts of different length can never match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (WideToLower(a[i]) != WideToLower(b[i]))
            return false;
    return true;
}

}  // namespace Platform
