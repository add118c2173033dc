/*
 * Turns a Qt key number into a virtual key by searching a small table first and then passing
 * letters and digits through unchanged.
 */
#include "WinLib2/Qt/VirtualKeys.h"

#include <Qt>

#include "WinLib2/Window/Messages.h"

namespace WinQt {

int VirtualKeyOf(int qtKey) {
    struct Pair {
        int qtKey;
        int virtualKey;
    };
    // Return and keypad Enter share one virtual key, so the mapping cannot be reversed. These Qt
    // keys lie outside the ASCII range and need explicit pairs.
    static constexpr Pair kKeys[] = {
        {Qt::Key_Return, Win::kVkReturn}, {Qt::Key_Enter, Win::kVkReturn},  {Qt::Key_Escape, Win::kVkEscape},
        {Qt::Key_PageUp, Win::kVkPrior},  {Qt::Key_PageDown, Win::kVkNext}, {Qt::Key_Left, Win::kVkLeft},
        {Qt::Key_Up, Win::kVkUp},         {Qt::Key_Right, Win::kVkRight},   {Qt::Key_Down, Win::kVkDown},
    };
    for (const Pair& pair : kKeys) {
        if (pair.qtKey == qtKey)
            return pair.virtualKey;
    }
    // Letters and digits have the same numbers in both (upper-case ASCII).
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    return 0;
}

}  // namespace WinQt
