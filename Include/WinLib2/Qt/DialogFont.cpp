#include "WinLib2/Qt/DialogFont.h"

#include <QApplication>
#include <QFontMetrics>
#include <cmath>

#include "WinLib2/Window/Dialog.h"

namespace WinQt {

namespace {

// The largest size tried, and the smallest.
constexpr int kDialogFontPixels = 11;
constexpr int kSmallestDialogFontPixels = 6;
// The handheld's dialog font is this wide on average, so that a template of
// 160 units fills its 240-pixel-wide screen; templates are drawn for it.
constexpr int kTemplateCharWidth = 6;

// value * numerator / denominator, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// The font's character width as the platform measures it for dialog units:
// the mean advance of the 52 Latin letters, rounded. A font's own average
// width is often narrower than its text, so templates laid out on it would
// cut their texts.
int LetterAverageWidth(const QFontMetrics& metrics) {
    static const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return (metrics.horizontalAdvance(kLetters) / 26 + 1) / 2;
}

// The height of one laid-out line of text: Qt lays lines out at the font's
// exact height rounded up, which QFontMetrics::height rounds down.
int LaidOutLineHeight(const QFont& font) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).height()));
}

}  // namespace

// The application's family at the largest pixel size whose letters are on
// average no wider than the templates' font, so that the units measured on
// it keep the templates' proportions and their texts fit their rectangles.
QFont DialogFont() {
    QFont font = QApplication::font();
    font.setBold(false);
    font.setItalic(false);
    int pixels = kDialogFontPixels;
    font.setPixelSize(pixels);
    while (pixels > kSmallestDialogFontPixels &&
           LetterAverageWidth(QFontMetrics(font)) > kTemplateCharWidth) {
        font.setPixelSize(--pixels);
    }
    return font;
}

}  // namespace WinQt

namespace Win {

Rect DialogUnitsToPixels(const Rect& units) {
    const QFont font = WinQt::DialogFont();
    const int charWidth = WinQt::LetterAverageWidth(QFontMetrics(font));
    const int lineHeight = WinQt::LaidOutLineHeight(font);
    return {WinQt::MulDiv(units.left, charWidth, 4), WinQt::MulDiv(units.top, lineHeight, 8),
            WinQt::MulDiv(units.right, charWidth, 4), WinQt::MulDiv(units.bottom, lineHeight, 8)};
}

}  // namespace Win
