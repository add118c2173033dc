/*
 * Cuts a content type at its first semicolon and trims trailing blanks, so "Text/HTML ;
 * charset=utf-8" matches "text/html"; without a semicolon the whole text is taken.
 */
#include "Shared/src/Protocol/MediaType.h"

#include "Base/AsciiText.h"

std::string_view MediaTypeOf(std::string_view contentType) {
    std::string_view media = contentType.substr(0, contentType.find(';'));
    while (!media.empty() && (media.back() == ' ' || media.back() == '\t'))
        media.remove_suffix(1);
    return media;
}

bool IsMediaType(std::string_view contentType, std::string_view media) {
    return Win::EqualNoCase(MediaTypeOf(contentType), media);
}
