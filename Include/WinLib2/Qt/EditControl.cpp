// One-line edit operations on the dialog's QLineEdit.

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Controls.h"

namespace Win {

namespace {

constexpr const char* kPasswordCharProperty = "larkvalePasswordChar";
constexpr int kNoLimit = 32767;

QLineEdit* LineEditOf(const Dow& edit) {
    return edit ? qobject_cast<QLineEdit*>(WinQt::ToWidget(edit.Handle())) : nullptr;
}

}  // namespace

void Edit::SelectAll() {
    if (QLineEdit* edit = LineEditOf(*this)) {
        edit->selectAll();
    }
}

// The style's password character is the one shown, so that what the edit
// paints and what it reports as shown are the same characters.
void Edit::SetPasswordChar(char16_t shown) {
    QLineEdit* edit = LineEditOf(*this);
    if (!edit) {
        return;
    }
    edit->setProperty(kPasswordCharProperty, static_cast<uint>(shown));
    if (shown == 0) {
        // The style sheet stays, so that the edit looks alike either way.
        edit->setEchoMode(QLineEdit::Normal);
        return;
    }
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(static_cast<uint>(shown)));
    edit->setEchoMode(QLineEdit::Password);
}

char16_t Edit::PasswordChar() const {
    const QLineEdit* edit = LineEditOf(*this);
    return edit ? static_cast<char16_t>(edit->property(kPasswordCharProperty).toUInt()) : 0;
}

void Edit::SetDigitsOnly(bool digitsOnly) {
    QLineEdit* edit = LineEditOf(*this);
    if (!edit || digitsOnly == IsDigitsOnly()) {
        return;
    }
    const QValidator* old = edit->validator();
    edit->setValidator(
        digitsOnly ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit)
                   : nullptr);
    delete old;
}

bool Edit::IsDigitsOnly() const {
    const QLineEdit* edit = LineEditOf(*this);
    return edit && edit->validator() != nullptr;
}

void Edit::SetReadOnly(bool readOnly) {
    if (QLineEdit* edit = LineEditOf(*this)) {
        edit->setReadOnly(readOnly);
    }
}

void Edit::SetModified(bool modified) {
    if (QLineEdit* edit = LineEditOf(*this)) {
        edit->setModified(modified);
    }
}

bool Edit::IsModified() const {
    const QLineEdit* edit = LineEditOf(*this);
    return edit && edit->isModified();
}

// No count (0 or less) allows as many as the platform's edits hold.
void Edit::SetLimit(int count) {
    if (QLineEdit* edit = LineEditOf(*this)) {
        edit->setMaxLength(count > 0 ? count : kNoLimit);
    }
}

std::u16string Edit::ShownText() const {
    const QLineEdit* edit = LineEditOf(*this);
    if (!edit) {
        return {};
    }
    const QString shown = edit->displayText();
    return std::u16string(reinterpret_cast<const char16_t*>(shown.utf16()),
                          static_cast<std::size_t>(shown.size()));
}

}  // namespace Win
