// The dialog's combo box on a QComboBox. Only a person's choices reach the
// dialog (QComboBox::activated); the wrapper's calls are silent.

#include "WinLib2/Qt/ComboBoxControl.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "WinLib2/Qt/ControlNotification.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Messages.h"

namespace WinQt {

QWidget* MakeComboBox(QWidget* dialog) {
    auto* box = new QComboBox(dialog);
    box->setEditable(false);
    // The box is also the connection's context, so the connection ends with it.
    QObject::connect(box, &QComboBox::activated, box,
                     [box](int index) { NotifyParent(box, Win::kCbnSelChange, index); });
    return box;
}

}  // namespace WinQt

namespace Win {

namespace {

// Null for an empty window and for a widget that is no combo box; the methods below then answer
// -1, 0 or an empty text.
QComboBox* BoxOf(const Dow& box) {
    return box ? qobject_cast<QComboBox*>(WinQt::ToWidget(box.Handle())) : nullptr;
}

}  // namespace

int ComboBox::AddString(std::u16string_view text) {
    QComboBox* box = BoxOf(*this);
    if (!box)
        return -1;
    // The first entry added to an empty box becomes current, which would emit a change signal.
    const QSignalBlocker quiet(box);
    box->addItem(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    return box->count() - 1;
}

int ComboBox::Count() const {
    const QComboBox* box = BoxOf(*this);
    return box ? box->count() : 0;
}

std::u16string ComboBox::ItemText(int index) const {
    const QComboBox* box = BoxOf(*this);
    if (!box || index < 0 || index >= box->count())
        return {};
    // Kept in a local because utf16() points into it while the units are copied.
    const QString text = box->itemText(index);
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

void ComboBox::SetCurrentSelection(int index) {
    if (QComboBox* box = BoxOf(*this)) {
        const QSignalBlocker quiet(box);
        // An index outside the list clears the selection: with 3 entries, both 3 and -5 become -1.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    }
}

int ComboBox::CurrentSelection() const {
    const QComboBox* box = BoxOf(*this);
    return box ? box->currentIndex() : -1;
}

}  // namespace Win
