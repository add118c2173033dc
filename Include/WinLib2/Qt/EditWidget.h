#pragma once
// A dialog's one-line edit: a QLineEdit that tells its dialog when it gains
// or loses the focus (kEnSetFocus, kEnKillFocus) and when its text changes
// (kEnChange). User-interface thread only.

#include <QLineEdit>

namespace WinQt {

class EditWidget : public QLineEdit {
public:
    EditWidget(const QString& text, QWidget* dialog);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace WinQt
