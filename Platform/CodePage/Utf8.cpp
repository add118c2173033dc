/*
 * Converts strictly between UTF-8 and UTF-16 one code point at a time, and gives up on the whole
 * text at the first malformed sequence, so a caller gets a complete result or none. An empty text
 * gives an empty result, not a missing one.
 */
#include "Platform/CodePage/Utf8.h"

namespace Platform {
namespace {

// Decodes one code point at text[i], advancing i; nullopt when malformed.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i) {
    // The caller guarantees i < text.size().
    unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t point;
    char32_t minimum;
    // The lead byte's top bits give the number of continuation bytes; minimum is the smallest
    // point that needs that length.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, point = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, point = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, point = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size())
            return std::nullopt;
        unsigned char next = static_cast<unsigned char>(text[i++]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, points past Unicode's end and surrogates: C0 80 decodes to 0, below
    // the minimum 0x80.
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return std::nullopt;
    return point;
}

void EncodeUtf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::optional<char32_t> point = DecodeUtf8(text, i);
        if (!point)
            return std::nullopt;
        if (*point < 0x10000) {
            out += static_cast<char16_t>(*point);
        } else {
            // U+1F600 leaves v = 0xF600; its parts 0x3D and 0x200 give the pair D83D DE00.
            char32_t v = *point - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // One unit needs at most 3 bytes; a pair needs 4 for its two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate must be followed by a low one; a text ending after it is malformed.
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return std::nullopt;
            // ++i consumes the low half, so the loop does not meet it again as a stray.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt;
        }
        EncodeUtf8(unit, out);
    }
    return out;
}

}  // namespace Platform
