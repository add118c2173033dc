/*
 * Measures the title control anew at each paint, so the line follows its present place; without a
 * canvas or a title nothing is drawn.
 */
#include "Kiv/src/AutoSyncDialogs/TitleLine.h"

#include "Kiv/src/AutoSyncDialogs/ProfileDialogIds.h"
#include "WinLib2/Window/Canvas.h"

void PaintTitleLine(Win::Dow dialog) {
    Win::ErrorHolder err;
    Win::PaintCanvas canvas(dialog, err);
    const Win::Dow title = dialog.Child(kProfileTitleId);
    if (err || !title)
        return;
    const Win::Rect place = title.WindowRect();
    const int y = place.bottom + 1;
    canvas.Line({place.left, y}, {place.right, y}, err);
}
