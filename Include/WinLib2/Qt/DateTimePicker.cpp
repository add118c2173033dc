// The date and time pickers on QDateTimeEdit. Each keeps a whole local date
// and time; the date picker edits its date, the time picker its time of day.

#include "WinLib2/Qt/DateTimePicker.h"

#include <QDateTimeEdit>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Controls.h"

namespace WinQt {

namespace {

// The pickers' own range, wider than any start a profile has.
void AllowEveryYear(QDateTimeEdit* picker) {
    picker->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
}

}  // namespace

QWidget* MakeDatePicker(QWidget* dialog) {
    auto* picker = new QDateEdit(dialog);
    AllowEveryYear(picker);
    picker->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QWidget* MakeTimePicker(QWidget* dialog) {
    auto* picker = new QTimeEdit(dialog);
    AllowEveryYear(picker);
    picker->setDisplayFormat(QStringLiteral("H:mm:ss"));
    return picker;
}

}  // namespace WinQt

namespace Win {

namespace {

QDateTimeEdit* PickerOf(const Dow& picker) {
    return picker ? qobject_cast<QDateTimeEdit*>(WinQt::ToWidget(picker.Handle())) : nullptr;
}

}  // namespace

void DateTimePicker::SetTime(const Platform::DateTime& time) {
    QDateTimeEdit* picker = PickerOf(*this);
    const QDate date(time.year, time.month, time.day);
    const QTime clock(time.hour, time.minute, time.second);
    if (!picker || !date.isValid() || !clock.isValid())
        return;
    // The date and the time are set apart, so that a local time that the
    // clock skips (a change to summer time) still keeps its fields.
    picker->setDate(date);
    picker->setTime(clock);
}

Platform::DateTime DateTimePicker::Time() const {
    Platform::DateTime time;
    const QDateTimeEdit* picker = PickerOf(*this);
    if (!picker)
        return time;
    const QDate date = picker->date();
    const QTime clock = picker->time();
    time.year = static_cast<std::uint16_t>(date.year());
    time.month = static_cast<std::uint16_t>(date.month());
    time.dayOfWeek = static_cast<std::uint16_t>(date.dayOfWeek() % 7);
    time.day = static_cast<std::uint16_t>(date.day());
    time.hour = static_cast<std::uint16_t>(clock.hour());
    time.minute = static_cast<std::uint16_t>(clock.minute());
    time.second = static_cast<std::uint16_t>(clock.second());
    return time;
}

}  // namespace Win
