#include "WinLib2/Qt/DialogFont.h"

#include <QApplication>
#include <QFontMetrics>

#include "WinLib2/Window/Dialog.h"

namespace Platform {

namespace {

constexpr int kDialogFontPixels = 11;

// value * numerator / denominator, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

QFont DialogFont() {
    QFont font = QApplication::font();
    font.setPixelSize(kDialogFontPixels);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

}  // namespace Platform

namespace Win {

Rect DialogUnitsToPixels(const Rect& units) {
    const QFontMetrics metrics(Platform::DialogFont());
    const int charWidth = metrics.averageCharWidth();
    const int lineHeight = metrics.lineSpacing();
    return {Platform::MulDiv(units.left, charWidth, 4), Platform::MulDiv(units.top, lineHeight, 8),
            Platform::MulDiv(units.right, charWidth, 4), Platform::MulDiv(units.bottom, lineHeight, 8)};
}

}  // namespace Win
