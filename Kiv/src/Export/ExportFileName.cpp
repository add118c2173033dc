#include "Kiv/src/Export/ExportFileName.h"

#include "Kiv/src/Export/PageSearch.h"
#include "Shared/src/Protocol/MediaType.h"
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

struct TextExtension {
    std::string_view mediaType;
    const char* extension;
};

// Text that is no page is opened from its file by the type that its
// extension tells, whatever its URL ends with: a style sheet as a style
// sheet, and any other text as plain text, never as a page.
constexpr TextExtension kTextExtensions[] = {
    {"text/css", ".css"},
    {"text/javascript", ".js"},
    {"application/javascript", ".js"},
    {"application/x-javascript", ".js"},
    {"application/json", ".json"},
};
constexpr const char* kOtherTextExtension = ".txt";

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
    for (const TextExtension& entry : kTextExtensions)
        if (IsMediaType(contentType, entry.mediaType))
            return entry.extension;
    if (BeginsWithNoCase(contentType, "text/"))
        return kOtherTextExtension;
    return UrlExtension(url);
}

std::string ExportFileName(std::uint32_t index, std::string_view contentType, std::string_view url) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string name(8, '0');
    for (int position = 7; position >= 0; --position, index >>= 4)
        name[position] = kDigits[index & 0xF];
    return name + ExportExtension(contentType, url);
}
