#pragma once
// A dialog's check box whose text wraps onto as many lines as its place
// holds, beside the box centred on them; a tap anywhere on it toggles it.
// User-interface thread only.

#include <QCheckBox>

namespace WinQt {

class WrappingCheckBox : public QCheckBox {
public:
    WrappingCheckBox(const QString& text, QWidget* dialog) : QCheckBox(text, dialog) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& point) const override;
};

}  // namespace WinQt
