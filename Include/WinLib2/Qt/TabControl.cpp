// The dialog's tab control on a QTabBar. The wrapper's calls change the bar
// with its signals blocked, so that only a person's changes reach the dialog.

#include "WinLib2/Qt/TabControl.h"

#include <QSignalBlocker>
#include <QTabBar>

#include "WinLib2/Qt/ControlNotification.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Messages.h"

namespace WinQt {

QWidget* MakeTabControl(QWidget* dialog) {
    auto* bar = new QTabBar(dialog);
    // Tabs keep the width their text needs instead of stretching to fill the bar.
    bar->setExpanding(false);
    bar->setDrawBase(true);
    // The bar is also the context object, so the connection ends with it.
    QObject::connect(bar, &QTabBar::currentChanged, bar,
                     [bar](int index) { NotifyParent(bar, Win::kTcnSelChange, index); });
    return bar;
}

}  // namespace WinQt

namespace Win {

namespace {

// Null for an empty handle or a widget of another kind; the methods below then do nothing or
// return an empty result.
QTabBar* BarOf(const Dow& tabs) {
    return tabs ? qobject_cast<QTabBar*>(WinQt::ToWidget(tabs.Handle())) : nullptr;
}

}  // namespace

int TabControl::InsertTab(int index, std::u16string_view text) {
    QTabBar* bar = BarOf(*this);
    if (!bar)
        return -1;
    // The first tab inserted becomes the current one, which would otherwise be reported to the
    // dialog as a change.
    const QSignalBlocker quiet(bar);
    // Qt appends the tab when index is out of range and returns the place it really got: index 9
    // with three tabs gives 3. The length is passed because a view need not end in a zero.
    return bar->insertTab(index, QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

int TabControl::TabCount() const {
    const QTabBar* bar = BarOf(*this);
    return bar ? bar->count() : 0;
}

std::u16string TabControl::TabText(int index) const {
    const QTabBar* bar = BarOf(*this);
    if (!bar || index < 0 || index >= bar->count())
        return {};
    const QString text = bar->tabText(index);
    // Copies by length, so the result does not depend on the temporary QString.
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

void TabControl::SetCurrentSelection(int index) {
    if (QTabBar* bar = BarOf(*this)) {
        const QSignalBlocker quiet(bar);
        // Qt ignores an index that names no tab, and the selection stays.
        bar->setCurrentIndex(index);
    }
}

int TabControl::CurrentSelection() const {
    const QTabBar* bar = BarOf(*this);
    // An empty bar also gives -1, like a missing one.
    return bar ? bar->currentIndex() : -1;
}

Rect TabControl::TabRect(int index) const {
    const QTabBar* bar = BarOf(*this);
    if (!bar || index < 0 || index >= bar->count())
        return {};
    // The rectangle is in the bar's own coordinates, not the dialog's.
    return WinQt::FromQRect(bar->tabRect(index));
}

}  // namespace Win
