#include "Kiv/src/Export/ExportFileName.h"

#include "Kiv/src/Export/PageSearch.h"
#include "WinLib2/Text.h"

namespace {

struct TypeExtension {
    std::string_view typePrefix;
    const char* extension;
};

constexpr TypeExtension kTypeExtensions[] = {
    {"text/html", ".htm"},
    {"image/jpe", ".jpg"},
    {"image/gif", ".gif"},
};

// Characters that may not stand in a file name on any platform the export
// has known; "/" among them keeps the file inside the target folder.
bool IsRefusedInExtension(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    return (byte >= 1 && byte <= 31) || std::string_view("*\\/?><:\"|").find(c) != std::string_view::npos;
}

// A URL ends at its first zero byte, as the store's names do.
std::string UrlExtension(std::string_view url) {
    url = url.substr(0, url.find('\0'));
    std::size_t dot = url.rfind('.');
    if (dot == std::string_view::npos)
        return std::string();
    std::string_view extension = url.substr(dot);
    for (char c : extension)
        if (IsRefusedInExtension(c))
            return std::string();
    // Paths are UTF-16: bytes the code page rejects cannot name a file.
    if (Win::ToWide(extension).empty())
        return std::string();
    return std::string(extension);
}

}  // namespace

std::string ExportExtension(std::string_view contentType, std::string_view url) {
    for (const TypeExtension& entry : kTypeExtensions)
        if (BeginsWithNoCase(contentType, entry.typePrefix))
            return entry.extension;
    return UrlExtension(url);
}

std::string ExportFileName(std::uint32_t index, std::string_view contentType, std::string_view url) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string name(8, '0');
    for (int position = 7; position >= 0; --position, index >>= 4)
        name[position] = kDigits[index & 0xF];
    return name + ExportExtension(contentType, url);
}
