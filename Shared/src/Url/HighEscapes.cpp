/*
 * Copies a name byte by byte, putting the byte itself in place of each escape from 128 up, and
 * reports by an empty result that there was none.
 */
#include "Shared/src/Url/HighEscapes.h"

#include "Base/AsciiText.h"

namespace {

// The byte of an escape at position, or -1 when there is none or it is ASCII.
int HighEscapeAt(std::string_view name, std::size_t position) {
    // The subtraction cannot wrap, because the caller keeps position below name.size().
    if (name.size() - position < 3 || name[position] != '%')
        return -1;
    int high = Win::HexDigitValue(static_cast<unsigned char>(name[position + 1]));
    int low = Win::HexDigitValue(static_cast<unsigned char>(name[position + 2]));
    // A first digit of 8 or more is what puts the byte above 127: "%7F" stays, "%80" is decoded.
    if (high < 8 || low < 0)
        return -1;
    return high * 16 + low;
}

}  // namespace

std::string WithHighEscapesDecoded(std::string_view name) {
    std::string decoded;
    bool found = false;
    for (std::size_t at = 0; at < name.size(); ++at) {
        int byte = HighEscapeAt(name, at);
        if (byte < 0) {
            decoded += name[at];
            continue;
        }
        decoded += static_cast<char>(byte);
        found = true;
        // Together with the loop's own step this passes all three characters of the escape.
        at += 2;
    }
    return found ? decoded : std::string();
}
