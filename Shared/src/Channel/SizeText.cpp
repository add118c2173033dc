/*
 * Divides the count by 1024 until it suits its unit, then formats it.
 */
#include "Shared/src/Channel/SizeText.h"

#include <cstdio>

#include "WinLib2/Text.h"

std::u16string SizeText(std::uint32_t bytes) {
    static const char* const kUnits[] = {" B", " kB", " MB", " GB"};
    double value = bytes;
    int divisions = 0;
    while (value >= 1024 && divisions < 3) {
        value /= 1024;
        ++divisions;
    }
    char text[64];
    // Rounding follows the choice of unit: 1048575 gives "1024.00 kB".
    std::snprintf(text, sizeof text, "%.2f%s", value, kUnits[divisions]);
    return Win::Widen(text);
}
