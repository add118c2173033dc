/*
 * Draws the seven day buttons in one window and turns mouse input into changes of a bit mask. A
 * press is held in _pressed with the mouse captured until the button comes up or the capture is
 * lost; only a release on the same button reaches Flip, which changes _checked and then notifies.
 * Painting reads both fields, so code that changes either has to invalidate the window.
 */
#include "Kiv/src/AutoSyncDialogs/WeekdayBar.h"

#include <memory>

#include "Kiv/src/AutoSync/RecurrencePattern.h"
#include "Kiv/src/AutoSyncDialogs/ProfileDialogIds.h"
#include "WinLib2/Window/Canvas.h"
#include "WinLib2/Window/Maker.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/SimpleClass.h"

namespace {

constexpr int kDays = 7;
constexpr int kPictureWidth = 16;
constexpr int kPictureHeight = 15;
// 162 / 7 gives 23, so seven equal buttons would cover just 161 pixels.
constexpr int kButtonWidth = kWeekdayBarWidth / kDays;
constexpr Win::Colour kMagenta{255, 0, 255};
constexpr Win::Colour kFace{236, 238, 244};
constexpr Win::Colour kCheckedFace{196, 208, 240};
constexpr Win::Colour kEdge{120, 126, 146};
constexpr Win::Colour kCheckedEdge{0, 12, 123};
constexpr Win::Colour kWhite{255, 255, 255};

// Gives -1 for a point on no button, which a release can have, since the captured mouse also
// reports points outside the bar.
int DayAt(int x, int y) {
    for (int day = 0; day < kDays; ++day) {
        if (WeekdayButtonRect(day).Contains({x, y}))
            return day;
    }
    return -1;
}

class BarFactory final : public Win::ControllerFactory {
public:
    std::unique_ptr<Win::Controller> MakeController(Win::Dow) override {
        return std::make_unique<WeekdayBar>();
    }
};

}  // namespace

Win::Rect WeekdayButtonRect(int day) {
    if (day < 0 || day >= kDays)
        return {};
    // The spare pixel of the width goes to the last button.
    const int left = day * kButtonWidth;
    // Day 0 spans 0 to 23, day 6 spans 138 to 162.
    const int right = day == kDays - 1 ? kWeekdayBarWidth : left + kButtonWidth;
    return {left, 0, right, kWeekdayBarHeight};
}

// Sends no notification, unlike a tap, so the owner can set the days without being called back.
void WeekdayBar::SetChecked(std::uint8_t weekdays) {
    _checked = static_cast<std::uint8_t>(weekdays & kAllWeekdays);
    Window().Invalidate();
}

bool WeekdayBar::OnCreate(const Win::CreateData&, bool&) {
    Win::DdBitmap strip;
    Win::ErrorHolder err;
    strip.Load(kWeekdayPicturesId, err);
    _pictures.Create(kPictureWidth, kPictureHeight, kDays, 0);
    // Without its pictures the bar still works; its buttons are blank.
    if (!err)
        _pictures.AddMasked(strip, kMagenta);
    return true;
}

bool WeekdayBar::OnPaint() {
    Win::ErrorHolder err;
    Win::PaintCanvas canvas(Window(), err);
    if (!err)
        Draw(canvas);
    return true;
}

void WeekdayBar::Draw(Win::Canvas& canvas) const {
    Win::ErrorHolder dropped;
    canvas.SetBrushColour(kWhite);
    // The class is registered without a background, so the gaps between the buttons have to be
    // filled here.
    canvas.FilledRect(Window().ClientRect(), dropped);
    for (int day = 0; day < kDays; ++day)
        DrawButton(canvas, day);
}

// A checked button looks pressed in: darker, its picture a pixel lower.
void WeekdayBar::DrawButton(Win::Canvas& canvas, int day) const {
    // The held button looks checked before it is flipped; one that is checked already doesn't
    // change until the release.
    const bool checked = HasWeekday(_checked, day) || day == _pressed;
    Win::Rect face = WeekdayButtonRect(day);
    face.left += 1;
    face.right -= 1;
    Win::ErrorHolder dropped;
    canvas.SetPenColour(checked ? kCheckedEdge : kEdge);
    canvas.SetBrushColour(checked ? kCheckedFace : kFace);
    canvas.RoundRect(face, 4, dropped);
    const int shift = checked ? 1 : 0;
    // Centres the picture: day 0 has a face from 1 to 22, so its picture starts at 1 + (21 - 16) /
    // 2 = 3, or at 4 when checked.
    const Win::Point origin{face.left + (face.Width() - kPictureWidth) / 2 + shift,
                            face.top + (face.Height() - kPictureHeight) / 2 + shift};
    _pictures.Draw(canvas, day, origin, dropped);
}

bool WeekdayBar::OnLButtonDown(int x, int y, unsigned) {
    _pressed = DayAt(x, y);
    if (_pressed >= 0) {
        Window().CaptureMouse();
        Window().Invalidate();
    }
    return true;
}

bool WeekdayBar::OnLButtonUp(int x, int y, unsigned) {
    const int pressed = _pressed;
    if (pressed < 0)
        return true;
    // Cleared before the capture is released, because the release itself can bring
    // OnCaptureChanged, which then finds no press to cancel.
    _pressed = -1;
    Window().ReleaseMouse();
    Window().Invalidate();
    if (DayAt(x, y) == pressed)
        Flip(pressed);
    return true;
}

// Losing the capture to another window cancels the press: the day keeps its state and the owner
// hears nothing.
bool WeekdayBar::OnCaptureChanged(Win::Dow gaining) {
    if (gaining != Window() && _pressed >= 0) {
        _pressed = -1;
        Window().Invalidate();
    }
    return true;
}

void WeekdayBar::Flip(int day) {
    // Changed before the notification goes out, so an owner that calls Checked() while handling it
    // gets the new days.
    _checked = static_cast<std::uint8_t>(_checked ^ WeekdayBit(day));
    Win::Notification clicked;
    clicked.from = Window();
    clicked.id = kFirstWeekdayCommand + day;
    clicked.code = Win::kBnClicked;
    Win::SendNotification(clicked);
}

void RegisterWeekdayBarClass(Win::ErrorHolder& err) {
    if (Win::IsClassRegistered(kWeekdayBarClass))
        return;
    Win::SimpleClass windowClass(kWeekdayBarClass);
    windowClass.SetNoBackground();
    windowClass.SetControllerFactory(std::make_unique<BarFactory>());
    windowClass.Register(err);
}

WeekdayBar* MakeWeekdayBar(Win::Dow dialog, int id, const Win::Rect& rect, Win::ErrorHolder& err) {
    RegisterWeekdayBarClass(err);
    if (err)
        return nullptr;
    Win::UserControlMaker maker(kWeekdayBarClass, dialog, id);
    maker.SetPosition(rect);
    Win::Controller* made = maker.Create(nullptr, err);
    if (err)
        return nullptr;
    // The cast holds because BarFactory makes a WeekdayBar for every window of this class.
    return static_cast<WeekdayBar*>(made);
}
