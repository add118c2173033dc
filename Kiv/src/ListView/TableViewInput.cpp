// The list's answers to the pen, the keys and its scroll bar.

#include <memory>

#include "Kiv/src/ListView/ScrollRequests.h"
#include "Kiv/src/ListView/TableView.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/Shell.h"

RowHit TableView::HitAt(int x, int y) {
    return HitTest(_rows, LayOutRows(), {x, y});
}

void TableView::Notify(int code, int row, Win::Point screenPoint) {
    Win::Notification notification;
    notification.from = Window();
    notification.id = Window().Id();
    notification.code = code;
    notification.item = row;
    notification.point = screenPoint;
    Win::SendNotification(notification);
}

void TableView::Select(int index) {
    if (index == _selected)
        return;
    int old = _selected;
    // _selected changes before the drawing, because DrawRow reads it to decide which row gets the
    // highlight.
    _selected = index;
    RedrawRows(old, index);
}

bool TableView::OnLButtonDown(int x, int y, unsigned) {
    Window().SetFocus();
    RowHit hit = HitAt(x, y);
    switch (hit.part) {
        case RowPart::ePicture:
            Notify(kListPictureTapped, hit.row);
            break;
        case RowPart::eText: {
            // The row is highlighted before the wait below, so the tap shows at once and not only
            // when the recognizer answers.
            Select(hit.row);
            // The recognizer handles messages while it waits; the list may
            // be gone when it answers.
            std::weak_ptr<bool> alive = _alive;
            bool held = Win::RecognizeTapAndHold(Window(), {x, y});
            // Expired means that the list was destroyed during the wait: no member may be touched
            // any more, so neither notification is sent.
            if (alive.expired())
                return true;
            if (held)
                Notify(kListTapAndHold, hit.row, Window().ClientToScreen({x, y}));
            else
                Notify(kListTextTapped, hit.row);
            break;
        }
        case RowPart::eNone:
            // A tap that hits no row clears the selection; a tap on a picture leaves it as it was.
            Select(-1);
            break;
    }
    return true;
}

// The desktop's stand-in for the tap-and-hold gesture.
bool TableView::OnRButtonDown(int x, int y, unsigned) {
    Window().SetFocus();
    RowHit hit = HitAt(x, y);
    if (hit.part == RowPart::eText) {
        Select(hit.row);
        Notify(kListTapAndHold, hit.row, Window().ClientToScreen({x, y}));
    }
    return true;
}

bool TableView::OnLButtonDblClk(int x, int y, unsigned) {
    RowHit hit = HitAt(x, y);
    if (hit.part == RowPart::eText)
        Notify(kListDoubleTapped, hit.row);
    return true;
}

bool TableView::OnKeyDown(int virtualKey, unsigned) {
    int next = 0;
    if (virtualKey == Win::kVkDown)
        next = _selected < 0 ? 0 : _selected + 1;
    else if (virtualKey == Win::kVkUp)
        next = _selected <= 0 ? -1 : _selected - 1;
    else
        return false;
    // A step past either end is handled but changes nothing: with 5 rows, Down on row 4 gives 5,
    // and Up on row 0 gives -1. Down without a selection starts at row 0.
    if (!IsRow(next))
        return true;
    int first = _first;
    ScrollIntoView(next);
    // If nothing scrolled, Select redraws just the two rows concerned. After a scroll every row
    // has moved, so the selection is set directly, the whole list is marked for drawing and Update
    // paints it at once.
    if (first == _first) {
        Select(next);
        return true;
    }
    _selected = next;
    Changed();
    Window().Update();
    return true;
}

bool TableView::OnVScroll(int request, int position, Win::Dow) {
    ListScrollState state{RowCount(), VisibleCount(), LayOutRows()};
    ScrollTo(FirstVisibleAfter(request, position, state));
    return true;
}
