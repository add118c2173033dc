#pragma once
// The name of an exported object's file: the object's index as eight
// upper-case hexadecimal digits and an extension chosen by content type, or
// taken from the URL when it cannot lead out of the folder. Values only;
// thread-safe.

#include <cstdint>
#include <string>
#include <string_view>

// ".htm", ".jpg" or ".gif" for the types beginning (ignoring case) with
// "text/html", "image/jpe" or "image/gif"; ".css" for text/css, ".js" for
// the script types, ".json" for application/json and ".txt" for any other
// type beginning with "text/"; for any other type the URL's text
// from its last "." to the end when no control character (1 to 31), "*",
// "\", "/", "?", ">", "<", ":", '"' or "|" follows that dot (the URL ending
// at a zero byte) and the code page takes the text; else "".
std::string ExportExtension(std::string_view contentType, std::string_view url);

// "0000002A.gif" for index 42 of a GIF image.
std::string ExportFileName(std::uint32_t index, std::string_view contentType, std::string_view url);
