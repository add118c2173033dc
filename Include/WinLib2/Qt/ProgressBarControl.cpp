// Progress bar operations on the dialog's QProgressBar.

#include <QProgressBar>
#include <algorithm>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Controls.h"

namespace Win {

namespace {

QProgressBar* BarOf(const Dow& bar) {
    return bar ? qobject_cast<QProgressBar*>(WinQt::ToWidget(bar.Handle())) : nullptr;
}

}  // namespace

void ProgressBar::SetRange(int low, int high) {
    if (QProgressBar* bar = BarOf(*this)) {
        bar->setRange(low, std::max(low, high));
    }
}

// A position outside the range is taken as its nearer end.
void ProgressBar::SetPosition(int position) {
    if (QProgressBar* bar = BarOf(*this)) {
        bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    }
}

int ProgressBar::Position() const {
    const QProgressBar* bar = BarOf(*this);
    return bar ? std::max(bar->value(), bar->minimum()) : 0;
}

}  // namespace Win
