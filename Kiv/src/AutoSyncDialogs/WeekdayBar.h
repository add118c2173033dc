#pragma once
// The weekday bar of page II: seven check buttons, Sunday to Saturday, each
// showing its picture of bitmap 139 (16 x 15). A tap (pen down and up on
// the same button) flips the button and tells the owner a notification
// with the identifier kFirstWeekdayCommand + day and kBnClicked. The
// controller of the window class "KivWeekdayBar". User-interface thread only.

#include <cstdint>

#include "Base/Exception.h"
#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Controller.h"

inline constexpr char16_t kWeekdayBarClass[] = u"KivWeekdayBar";
// The bar's size in pixels.
inline constexpr int kWeekdayBarWidth = 162;
inline constexpr int kWeekdayBarHeight = 25;

// Button day's place in the bar (0 = Sunday); empty for another day.
Win::Rect WeekdayButtonRect(int day);

class WeekdayBar : public Win::Controller {
public:
    // The checked days: bit 0 = Sunday ... bit 6 = Saturday.
    std::uint8_t Checked() const { return _checked; }
    void SetChecked(std::uint8_t weekdays);

    bool OnCreate(const Win::CreateData& create, bool& success) override;
    bool OnPaint() override;
    bool OnLButtonDown(int x, int y, unsigned keys) override;
    bool OnLButtonUp(int x, int y, unsigned keys) override;
    bool OnCaptureChanged(Win::Dow gaining) override;

private:
    void Flip(int day);
    void Draw(Win::Canvas& canvas) const;
    void DrawButton(Win::Canvas& canvas, int day) const;

    Win::ImageList _pictures;
    std::uint8_t _checked = 0;
    int _pressed = -1;  // the button the pen went down on
};

// Registers the class unless it is; on failure err holds
// "SimpleClass::Register: failed to register a window class".
void RegisterWeekdayBarClass(Win::ErrorHolder& err);

// Makes the bar as control id of dialog at rect (pixels); on failure err
// holds the maker's error and the answer is null. The dialog owns it.
WeekdayBar* MakeWeekdayBar(Win::Dow dialog, int id, const Win::Rect& rect, Win::ErrorHolder& err);
