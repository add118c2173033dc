// The shell's dialog initialization: the caption strip with the done
// button, and full-screen size.

#include <QPainter>
#include <QPushButton>

#include "WinLib2/Qt/DialogWidget.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"

namespace WinQt {

namespace {

// The done button's size in dialog units: one line of the title bar.
constexpr Win::Rect kDoneButtonUnits{0, 0, 24, 12};
// The title's distance from the strip's left edge, in pixels.
constexpr int kTitleIndent = 4;

}  // namespace

void DialogWidget::AddDoneButton() {
    if (_doneButton) {
        return;
    }
    auto* button = new QPushButton(QStringLiteral("OK"), this);
    button->setAutoDefault(false);
    button->setProperty(kControlIdProperty, Win::kIdOk);
    button->resize(ToQRect(Win::DialogUnitsToPixels(kDoneButtonUnits)).size());
    connect(button, &QPushButton::clicked, this, [this] { DeliverCommand(Win::kIdOk); });
    // The strip goes above the controls: they and the dialog move down by it.
    _captionHeight = button->height();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != button) {
            child->move(child->pos() + QPoint(0, _captionHeight));
        }
    }
    resize(width(), height() + _captionHeight);
    _doneButton = button;
    PlaceDoneButton();
    button->raise();
    button->show();
}

void DialogWidget::PlaceDoneButton() {
    if (_doneButton) {
        _doneButton->move(width() - _doneButton->width(), 0);
    }
}

// The strip in the colours of a title bar, with the dialog's title at its left.
void DialogWidget::PaintCaption(const QRect& dirty) {
    const QRect strip(0, 0, width(), _captionHeight);
    if (strip.isEmpty() || !dirty.intersects(strip)) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(strip, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    const int doneWidth = _doneButton ? _doneButton->width() : 0;
    const QRect titleRect = strip.adjusted(kTitleIndent, 0, -doneWidth - kTitleIndent, 0);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(windowTitle(), Qt::ElideRight, titleRect.width()));
}

void DialogWidget::FillScreen() {
    QWidget* owner = parentWidget();
    setGeometry(owner ? owner->window()->geometry() : ToQRect(Win::WindowSystem::WorkArea()));
}

}  // namespace WinQt

namespace Win {

void InitDialog(Dow dialog, bool doneButton, bool fullScreen) {
    WinQt::DialogWidget* widget = WinQt::DialogOf(dialog);
    if (!widget) {
        return;
    }
    if (doneButton) {
        widget->AddDoneButton();
    }
    if (fullScreen) {
        widget->FillScreen();
    }
}

}  // namespace Win
