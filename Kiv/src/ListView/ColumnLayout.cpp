/*
 * Divides the list's usable width among its columns, with a registry setting deciding whether the
 * status column gets a share.
 */
#include "Kiv/src/ListView/ColumnLayout.h"

#include <algorithm>
#include <cstdint>

#include "Kiv/src/ListView/ListLook.h"
#include "WinLib2/Registry.h"

int AvailableColumnWidth(int clientWidth) {
    using namespace ListLook;
    int width = clientWidth - 2 * kRadius - kMarginLeft - kMarginRight - kScrollBarWidth - 1;
    // A window narrower than its margins and scroll bar gives 0, not a negative width.
    return std::max(width, 0);
}

ChannelColumnWidths ChannelColumns(int available, bool statusShown) {
    ChannelColumnWidths widths;
    widths.name = available * 2 / 3;
    widths.status = statusShown ? available / 16 : 0;
    // Size takes the remainder, so rounding loses no pixel: 500 with status shown splits into 333,
    // 31 and 136.
    widths.size = available - widths.name - widths.status;
    return widths;
}

bool IsSynchronizedColumnShown() {
    Win::SimpleKey key;
    std::uint32_t shown = 1;
    if (!key.Open(Win::Registry::kLocalMachine, Win::kKivKey) ||
        !key.QueryNumber(u"Show synchronized column", shown))
        return true;
    // Zero reads the same in either byte order.
    return shown != 0;
}
