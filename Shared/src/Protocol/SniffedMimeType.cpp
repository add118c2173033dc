/*
 * Guesses a MIME type from the first 512 bytes in a fixed order: HTML openings, picture
 * signatures, then a search for binary bytes. The first match decides, and data without any match,
 * empty data included, is plain text.
 */
#include "Shared/src/Protocol/SniffedMimeType.h"

#include "WinLib2/Text.h"

namespace {

// Tags that open an HTML document; each must be followed by a blank or ">".
constexpr std::string_view kHtmlOpenings[] = {
    "<!doctype html", "<html",  "<head", "<script", "<iframe", "<h1", "<div", "<font", "<table", "<a",
    "<style",         "<title", "<b",    "<body",   "<br",     "<p",  "<!--",
};

struct Signature {
    std::string_view start;
    const char* mimeType;
};

constexpr Signature kPictures[] = {
    {"GIF87a", "image/gif"},
    {"GIF89a", "image/gif"},
    {"\x89PNG\r\n\x1A\n", "image/png"},
    {"\xFF\xD8\xFF", "image/jpeg"},
};

// How much of the data is looked at.
constexpr std::size_t kSniffedBytes = 512;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// Control characters that text may hold are left out: tab, line feed, form feed, carriage return
// and escape (0x1B).
bool IsBinaryByte(unsigned char c) {
    return c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x1A) || (c >= 0x1C && c <= 0x1F);
}

bool OpensHtml(std::string_view head) {
    while (!head.empty() && IsBlank(head.front()))
        head.remove_prefix(1);
    for (std::string_view opening : kHtmlOpenings) {
        // The head must be longer than the opening, since the byte after it is examined. For
        // "<body>" the entry "<b" matches but is followed by "o", so the search goes on to
        // "<body", followed by ">".
        if (head.size() <= opening.size() || !Win::EqualNoCase(head.substr(0, opening.size()), opening))
            continue;
        char next = head[opening.size()];
        if (next == '>' || IsBlank(next))
            return true;
    }
    return false;
}

}  // namespace

std::string SniffedMimeType(std::string_view bytes) {
    std::string_view head = bytes.substr(0, kSniffedBytes);
    if (OpensHtml(head))
        return "text/html";
    // Blanks are skipped only inside OpensHtml; a picture signature must stand at the very first
    // byte.
    for (const Signature& picture : kPictures)
        if (head.substr(0, picture.start.size()) == picture.start)
            return picture.mimeType;
    for (char c : head)
        if (IsBinaryByte(static_cast<unsigned char>(c)))
            return "application/octet-stream";
    return "text/plain";
}
