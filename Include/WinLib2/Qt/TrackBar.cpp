// The dialog's track bar on a QSlider. The wrapper's calls change the
// slider with its signals blocked, so that only a person's moves reach the
// dialog.

#include "WinLib2/Qt/TrackBar.h"

#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "WinLib2/Qt/ControlNotification.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Messages.h"

namespace WinQt {

QWidget* MakeTrackBar(QWidget* dialog) {
    auto* slider = new QSlider(Qt::Horizontal, dialog);
    slider->setTickPosition(QSlider::TicksBelow);
    // Qt emits valueChanged for changes made by code too, which is why the setters that can move
    // the value block the signals first.
    QObject::connect(slider, &QSlider::valueChanged, slider,
                     [slider](int position) { NotifyParent(slider, Win::kTrbnPositionChanged, position); });
    return slider;
}

}  // namespace WinQt

namespace Win {

namespace {

// Null for an empty handle or a widget that is no slider. Setters then do nothing and getters
// return 0, which a caller can't tell from a real 0.
QSlider* SliderOf(const Dow& bar) {
    return bar ? qobject_cast<QSlider*>(WinQt::ToWidget(bar.Handle())) : nullptr;
}

}  // namespace

void TrackBar::SetRange(int low, int high) {
    if (QSlider* slider = SliderOf(*this)) {
        // A new range can push the current value to its nearer end, and that move must not reach
        // the dialog.
        const QSignalBlocker quiet(slider);
        // A reversed range shrinks to its low end: 10 and 3 become 10 to 10.
        slider->setRange(low, std::max(low, high));
    }
}

int TrackBar::Minimum() const {
    const QSlider* slider = SliderOf(*this);
    return slider ? slider->minimum() : 0;
}

int TrackBar::Maximum() const {
    const QSlider* slider = SliderOf(*this);
    return slider ? slider->maximum() : 0;
}

void TrackBar::SetTickFrequency(int frequency) {
    if (QSlider* slider = SliderOf(*this)) {
        // Changes the spacing of the marks, not the value, so no signals need blocking. An
        // interval of 0 lets Qt choose the spacing from the step sizes.
        slider->setTickInterval(frequency);
    }
}

int TrackBar::TickFrequency() const {
    const QSlider* slider = SliderOf(*this);
    return slider ? slider->tickInterval() : 0;
}

void TrackBar::SetPageSize(int size) {
    if (QSlider* slider = SliderOf(*this)) {
        // The distance moved by Page Up, Page Down or a click beside the handle.
        slider->setPageStep(size);
    }
}

int TrackBar::PageSize() const {
    const QSlider* slider = SliderOf(*this);
    return slider ? slider->pageStep() : 0;
}

void TrackBar::SetLineSize(int size) {
    if (QSlider* slider = SliderOf(*this)) {
        // The distance moved by an arrow key.
        slider->setSingleStep(size);
    }
}

int TrackBar::LineSize() const {
    const QSlider* slider = SliderOf(*this);
    return slider ? slider->singleStep() : 0;
}

void TrackBar::SetPosition(int position) {
    if (QSlider* slider = SliderOf(*this)) {
        const QSignalBlocker quiet(slider);
        // The slider keeps the value in its range: 150 on a range of 0 to 100 becomes 100. It is
        // redrawn even with its signals blocked.
        slider->setValue(position);
    }
}

int TrackBar::Position() const {
    const QSlider* slider = SliderOf(*this);
    return slider ? slider->value() : 0;
}

}  // namespace Win
