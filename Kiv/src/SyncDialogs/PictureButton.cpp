/*
 * Two flags carry the state: _tracking lasts from pen down until pen up or the loss of the mouse
 * capture, and _pressed says which picture is on screen. The mouse handlers pass the wanted look
 * to ShowPressed, which redraws at once when it changes. OnPaint draws the same state through the
 * same Draw.
 */
#include "Kiv/src/SyncDialogs/PictureButton.h"

#include "Kiv/src/SyncDialogs/ChooserPictures.h"
#include "WinLib2/Window/Canvas.h"
#include "WinLib2/Window/Messages.h"

namespace {

constexpr Win::Colour kWhite{255, 255, 255};

}  // namespace

void PictureButton::SetPictures(const Win::DisplayBitmap& normal, const Win::DisplayBitmap& pressed) {
    _normal = &normal;
    _pressedPicture = &pressed;
    Window().Invalidate();
}

bool PictureButton::OnPaint() {
    Win::ErrorHolder err;
    Win::PaintCanvas canvas(Window(), err);
    if (!err)
        Draw(canvas);
    return true;
}

void PictureButton::Draw(Win::Canvas& canvas) const {
    const Win::Rect client = Window().ClientRect();
    Win::ErrorHolder dropped;
    canvas.SetBrushColour(kWhite);
    canvas.FilledRect(client, dropped);
    const Win::DisplayBitmap* picture = _pressed ? _pressedPicture : _normal;
    // Until SetPictures has been called, the button is a plain white area.
    if (picture == nullptr)
        return;
    // A client 40 wide and a picture 30 wide give a left edge of (40 - 30) / 2 = 5.
    DrawPicture(canvas, *picture,
                {(client.Width() - picture->Width()) / 2, (client.Height() - picture->Height()) / 2});
}

bool PictureButton::OnLButtonDown(int, int, unsigned) {
    _tracking = true;
    // With the capture, moves and the lift outside the button still arrive here.
    Window().CaptureMouse();
    ShowPressed(true);
    return true;
}

bool PictureButton::OnMouseMove(int x, int y, unsigned) {
    if (_tracking)
        ShowPressed(Inside(x, y));
    return true;
}

bool PictureButton::OnLButtonUp(int x, int y, unsigned) {
    if (!_tracking)
        return true;
    // Releasing the capture can itself bring OnCaptureChanged, which resets both flags. The click
    // is therefore decided by the pen's place, not by _pressed.
    _tracking = false;
    Window().ReleaseMouse();
    ShowPressed(false);
    if (Inside(x, y)) {
        Win::Notification clicked;
        clicked.from = Window();
        clicked.id = Window().Id();
        clicked.code = Win::kBnClicked;
        Win::SendNotification(clicked);
    }
    return true;
}

bool PictureButton::OnCaptureChanged(Win::Dow gaining) {
    if (gaining != Window()) {
        _tracking = false;
        ShowPressed(false);
    }
    return true;
}

bool PictureButton::Inside(int x, int y) const {
    return Window().ClientRect().Contains({x, y});
}

void PictureButton::ShowPressed(bool pressed) {
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    Win::ErrorHolder err;
    Win::UpdateCanvas canvas(Window(), err);
    if (!err)
        Draw(canvas);
}
