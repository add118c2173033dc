#pragma once
// A button drawn by the program: one picture, another while it is pressed,
// centred in the button with the rest filled white. The pen pressed on it
// holds it down while the pen stays on it; lifted there, the button tells
// its owner kBnClicked. The controller of the window class
// "KivPictureButton" (see ChooserClasses.h). User-interface thread only.

#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Controller.h"

class PictureButton : public Win::Controller {
public:
    // The pictures must outlive the button; not owned.
    void SetPictures(const Win::DisplayBitmap& normal, const Win::DisplayBitmap& pressed);
    bool IsPressed() const { return _pressed; }

    bool OnPaint() override;
    bool OnLButtonDown(int x, int y, unsigned keys) override;
    bool OnMouseMove(int x, int y, unsigned keys) override;
    bool OnLButtonUp(int x, int y, unsigned keys) override;
    bool OnCaptureChanged(Win::Dow gaining) override;

private:
    bool Inside(int x, int y) const;
    void ShowPressed(bool pressed);
    void Draw(Win::Canvas& canvas) const;

    const Win::DisplayBitmap* _normal = nullptr;
    const Win::DisplayBitmap* _pressedPicture = nullptr;
    bool _tracking = false;
    bool _pressed = false;
};
