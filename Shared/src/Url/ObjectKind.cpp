/*
 * Guesses an object's kind by looking up the text after the last dot in a fixed table, without
 * opening the object.
 */
#include "Shared/src/Url/ObjectKind.h"

#include "WinLib2/Text.h"

ObjectKind ClassifyByExtension(std::string_view path) {
    static const struct {
        std::string_view extension;
        ObjectKind kind;
    } kExtensions[] = {
        {"htm", KIND_TEXT | KIND_HTML},
        {"html", KIND_TEXT | KIND_HTML},
        {"asp", KIND_TEXT},
        {"cfm", KIND_TEXT},
        {"css", KIND_TEXT},
        {"htx", KIND_TEXT},
        {"idc", KIND_TEXT},
        {"js", KIND_TEXT},
        {"php", KIND_TEXT},
        {"rxml", KIND_TEXT},
        {"shtml", KIND_TEXT},
        {"stm", KIND_TEXT},
        {"stml", KIND_TEXT},
        {"txt", KIND_TEXT},
        {"xml", KIND_TEXT},
        {"xsp", KIND_TEXT},
        {"bmp", KIND_IMAGE},
        {"gif", KIND_IMAGE},
        {"jpeg", KIND_IMAGE},
        {"jpg", KIND_IMAGE},
        {"tif", KIND_IMAGE},
        {"tiff", KIND_IMAGE},
        {"exe", KIND_FILE},
        {"rar", KIND_FILE},
        {"zip", KIND_FILE},
    };
    // The dot is sought in the whole text, not just its last segment: "/v1.2/page" yields the
    // extension "2/page", which matches nothing. A query must be cut off beforehand, since
    // "a.htm?x" would yield "htm?x" and so 0.
    std::size_t dot = path.rfind('.');
    if (dot == path.npos)
        return 0;
    // A path that ends in a dot yields an empty extension, which equals no entry.
    std::string_view extension = path.substr(dot + 1);
    for (const auto& entry : kExtensions) {
        if (Win::EqualNoCase(extension, entry.extension))
            return entry.kind;
    }
    return 0;
}
