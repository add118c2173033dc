/*
 * Runs the menu window from a back buffer, so that painting only copies from it. A press on a
 * black mask pixel saves the area under the choice and draws the pressed picture into the buffer;
 * while _saved exists, a press is under way. The release then either restores that area or takes
 * the choice: fade, pause, start, close. Errors met while painting, pressing or fading are
 * dropped, so a failed fade still leads to the start, while those in OnCreate are reported through
 * success.
 */
#include "starter/StarterController.h"

#include <chrono>
#include <thread>

#include "WinLib2/Window/Canvas.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"
#include "starter/FadeIn.h"
#include "starter/StarterIds.h"

namespace starter {
namespace {

constexpr Win::Point kFadeOrigin{35, 106};
// In milliseconds: eight steps of 30 and then kStartPause make 240 + 300 = 540 of waiting before
// the program starts.
constexpr int kStepPause = 30;
constexpr int kStartPause = 300;

Win::Point TopLeft(const Win::Rect& rect) {
    return {rect.left, rect.top};
}

Win::Rect AreaOf(const Win::DdBitmap& bitmap, Win::Point origin) {
    return {origin.x, origin.y, origin.x + bitmap.Width(), origin.y + bitmap.Height()};
}

}  // namespace

// _programs takes the folder from _options, not from the moved-out parameter, which relies on
// _options being declared before _programs.
StarterController::StarterController(StarterOptions options)
    : _options(std::move(options)), _programs(_options.programFolder) {}

bool StarterController::OnCreate(const Win::CreateData&, bool& success) {
    Win::ErrorHolder err;
    CreateParts(err);
    success = !err;
    return true;
}

// The background in the back buffer, the hit masks, and the class name by
// which a second starter finds the window.
void StarterController::CreateParts(Win::ErrorHolder& err) {
    _backBuffer.Load(kBackgroundBitmap, err);
    if (err)
        return;
    for (int choice = 0; choice < kChoiceCount; ++choice) {
        _masks[choice].Load(kChoices[choice].maskBitmap, err);
        if (err)
            return;
    }
    _className.Claim(kStarterClass, Window(), err);
}

void StarterController::OnDestroy() {
    Win::PostQuitMessage(0);
}

bool StarterController::OnPaint() {
    Win::ErrorHolder err;
    Win::PaintCanvas screen(Window(), err);
    if (err)
        return true;
    Win::MemCanvas back(screen, _backBuffer, err);
    if (err)
        return true;
    Win::Rect area = screen.PaintRect();
    // The buffer uses the window's own co-ordinates, so the source point equals the top left of
    // the area to repaint.
    Win::Blitter(screen, area).BlitFrom(back, TopLeft(area), err);
    return true;
}

bool StarterController::IsOnMask(int choice, Win::Point p) const {
    const Win::Rect& rect = kChoices[choice].rect;
    // Masks start at (0, 0), so the choice's corner is subtracted: with a corner at (20, 50), a
    // press at (25, 60) asks for (5, 10).
    return _masks[choice].IsBlackAt({p.x - rect.left, p.y - rect.top});
}

bool StarterController::OnLButtonDown(int x, int y, unsigned) {
    if (_closing)
        return true;
    // A press whose release never came (the pen left the window) is given up.
    if (_saved.Exists()) {
        Win::ErrorHolder dropped;
        Restore(dropped);
    }
    _down = {x, y};
    int choice = FirstChoiceContaining(_down);
    if (choice >= 0 && IsOnMask(choice, _down)) {
        Win::ErrorHolder dropped;
        Press(choice, dropped);
    }
    return true;
}

void StarterController::Press(int choice, Win::ErrorHolder& err) {
    const ChoiceSpec& spec = kChoices[choice];
    Win::DisplayBitmap pressed;
    pressed.Load(spec.pressedBitmap, err);
    if (err)
        return;
    SaveUnder(spec.rect, err);
    if (err)
        return;
    // Set after the save has worked, because Restore, which runs only while _saved exists, uses it
    // as an index.
    _pressed = choice;
    {
        Win::UpdateCanvas screen(Window(), err);
        if (err)
            return;
        Win::MemCanvas back(screen, _backBuffer, err);
        if (err)
            return;
        pressed.Draw(back, TopLeft(spec.rect), err);
        Win::Blitter(screen, spec.rect).BlitFrom(back, TopLeft(spec.rect), err);
    }
    Window().Update();
}

void StarterController::SaveUnder(const Win::Rect& rect, Win::ErrorHolder& err) {
    Win::UpdateCanvas screen(Window(), err);
    if (err)
        return;
    _saved.CreateCompatible(screen, rect.Width(), rect.Height(), err);
    if (err)
        return;
    Win::MemCanvas back(screen, _backBuffer, err);
    Win::MemCanvas saved(screen, _saved, err);
    if (!err)
        Win::Blitter(saved, {0, 0, rect.Width(), rect.Height()}).BlitFrom(back, TopLeft(rect), err);
    // Without a good copy there is nothing to put back, so _saved is dropped and the release that
    // follows is ignored.
    if (err)
        _saved.Release();
}

bool StarterController::OnLButtonUp(int x, int y, unsigned) {
    if (_closing || !_saved.Exists())
        return true;
    Win::Point up{x, y};
    int choice = FirstChoiceContaining(up, _down);
    if (choice >= 0 && IsOnMask(choice, up)) {
        TakeChoice(choice);
        return true;
    }
    Win::ErrorHolder dropped;
    Restore(dropped);
    return true;
}

void StarterController::Restore(Win::ErrorHolder& err) {
    const Win::Rect& rect = kChoices[_pressed].rect;
    {
        Win::UpdateCanvas screen(Window(), err);
        if (!err) {
            Win::MemCanvas back(screen, _backBuffer, err);
            Win::MemCanvas saved(screen, _saved, err);
            if (!err)
                Win::Blitter(back, rect).BlitFrom(saved, {0, 0}, err);
        }
    }
    // Done even after a failed copy, so that the next press starts fresh; Invalidate then leads to
    // OnPaint, which shows the buffer again.
    _saved.Release();
    _pressed = -1;
    Window().Invalidate();
}

void StarterController::TakeChoice(int choice) {
    // Set before the fade, so that later presses and releases return at once. The saved area is
    // not put back, so the choice stays drawn pressed during the fade.
    _closing = true;
    Win::ErrorHolder dropped;
    FadeIn(dropped);
    Pause(kStartPause);
    OnUserMessage(kChoices[choice].message, 0, 0);
}

void StarterController::FadeIn(Win::ErrorHolder& err) {
    Win::DdBitmap picture;
    picture.Load(kFadeBitmap, err);
    HitMask mask;
    if (!err)
        mask.Load(kFadeMaskBitmap, err);
    if (err)
        return;
    // With a 50 x 40 picture this would be {35, 106, 85, 146}.
    Win::Rect area = AreaOf(picture, kFadeOrigin);
    Win::DdBitmap under;
    Win::DdBitmap frame;
    {
        Win::UpdateCanvas screen(Window(), err);
        if (err)
            return;
        under.CreateCompatible(screen, area.Width(), area.Height(), err);
        if (!err)
            frame.CreateCompatible(screen, area.Width(), area.Height(), err);
        if (err)
            return;
        Win::MemCanvas back(screen, _backBuffer, err);
        Win::MemCanvas underCanvas(screen, under, err);
        if (err)
            return;
        // Each step mixes from this unchanged copy, not from the frame before, so the weights do
        // not add up. The back buffer itself does not receive the emblem.
        Win::Blitter(underCanvas, {0, 0, area.Width(), area.Height()}).BlitFrom(back, kFadeOrigin, err);
    }
    // The last step has weight (7 + 1) * 128 / 8 = 128, so pixels under the black mask end as the
    // plain picture.
    for (int step = 0; step < kFadeSteps && !err; ++step) {
        ComposeFadeStep(FadeWeight(step), picture, mask, under, frame);
        ShowOnScreen(frame, area, err);
        Pause(kStepPause);
    }
}

void StarterController::ShowOnScreen(Win::DdBitmap& picture, const Win::Rect& area, Win::ErrorHolder& err) {
    {
        Win::UpdateCanvas screen(Window(), err);
        if (err)
            return;
        Win::MemCanvas source(screen, picture, err);
        if (err)
            return;
        Win::Blitter(screen, area).BlitFrom(source, {0, 0}, err);
    }
    Window().Update();
}

void StarterController::Pause(int milliseconds) {
    if (_options.pause)
        _options.pause(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool StarterController::OnUserMessage(unsigned message, std::uintptr_t, std::intptr_t) {
    switch (message) {
        case kMsgReadChannels:
        case kMsgSynchronize:
        case kMsgEditChannels:
        case kMsgAddChannel:
            StartAndClose(message);
            return true;
        case kMsgBringToFront:
            Window().SetForeground();
            return true;
        default:
            return false;
    }
}

// The last branch stands for kMsgAddChannel, the only other message OnUserMessage passes here.
void StarterController::StartAndClose(unsigned message) {
    if (message == kMsgReadChannels)
        _programs.StartBrowser(u"kiv:index");
    else if (message == kMsgSynchronize)
        _programs.StartKiv(u"Sync");
    else if (message == kMsgEditChannels)
        _programs.StartKiv(u"Edit");
    else
        _programs.StartKiv(u"New");
    // Posted, so the close is handled from the message loop after this handler has returned.
    Window().Post(Win::kWmClose);
}

std::unique_ptr<Win::Controller> StarterControllerFactory::MakeController(Win::Dow) {
    return std::make_unique<StarterController>(_options);
}

}  // namespace starter
