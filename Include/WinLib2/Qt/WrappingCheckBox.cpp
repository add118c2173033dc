/*
 * Paints a check box in separate steps, since the text must wrap: the style's indicator, the text
 * in the space right of it, then a focus frame around the text. The whole widget area counts as
 * the button for hits.
 */
#include "WinLib2/Qt/WrappingCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace WinQt {

void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    QStyleOptionButton boxOption = option;
    boxOption.rect = box;
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, boxOption);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    // QRect::right() is the last column inside, hence the 1: a box of width 16 at 0 with spacing 6
    // puts the text at 22.
    const QRect textPlace = rect().adjusted(box.right() + 1 + spacing, 0, 0, 0);
    painter.drawItemText(textPlace, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(),
                         isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The frame follows the wrapped text's bounds, so the flags must match those used for
        // drawing.
        focus.rect =
            painter.boundingRect(textPlace, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingCheckBox::hitButton(const QPoint& point) const {
    return rect().contains(point);
}

}  // namespace WinQt
