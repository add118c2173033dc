/*
 * Pairs a platform date record with a validity flag and turns a last synchronization into its date
 * text and its age. The flag and the fields are independent, so both texts test the flag and also
 * whether the record is a real date. Ages are differences of file times, cut to whole seconds.
 */
#include "Shared/src/Channel/SystemTime.h"

#include "Platform/Base/Assert.h"
#include "Platform/Time/FileTime.h"
#include "Platform/Time/LocalTime.h"
#include "Platform/Time/LocaleFormat.h"
#include "WinLib2/Text.h"

namespace {

constexpr std::uint16_t kUnsetField = 0xFFFF;

// Adds nothing for 0, unit letter included, so an age of exactly two days reads "2d 0s".
void AppendPart(std::u16string& text, std::uint64_t count, std::u16string_view unit) {
    if (count == 0)
        return;
    text += Win::DecimalTextW(static_cast<std::int64_t>(count));
    text += unit;
}

}  // namespace

SystemTime::SystemTime()
    : _fields{kUnsetField, kUnsetField, kUnsetField, kUnsetField,
              kUnsetField, kUnsetField, kUnsetField, kUnsetField} {}

SystemTime::SystemTime(const Platform::DateTime& fields, TimeValidity validity)
    : _fields(fields), _valid(validity == TimeValidity::eValid) {}

SystemTime SystemTime::Now() {
    return SystemTime(Platform::LocalTimeNow(), TimeValidity::eValid);
}

bool SystemTime::ToFileTime(std::uint64_t& fileTime) const {
    return Platform::SystemTimeToFileTime(_fields, fileTime);
}

std::u16string LastSyncText(const SystemTime& lastSync) {
    if (!lastSync.IsValid() || !Platform::IsConvertibleDateTime(lastSync.Fields()))
        return u"Last sync:  not available";
    return u"Last sync:  " + Platform::ShortDateText(lastSync.Fields()) + u", " +
           Platform::ShortTimeText(lastSync.Fields());
}

std::u16string AgeText(const SystemTime& lastSync, const SystemTime& now) {
    std::uint64_t nowTime = 0;
    bool nowConverts = now.ToFileTime(nowTime);
    Assert(now.IsValid() && nowConverts);
    std::uint64_t lastTime = 0;
    if (!lastSync.IsValid() || !lastSync.ToFileTime(lastTime))
        return u"Age:  not available";
    // Must come before the subtraction, which is unsigned and would wrap to a huge age. Equal
    // times pass and give "0s".
    if (lastTime > nowTime)
        return u"Age:  ehm, causality problem";
    std::uint64_t seconds = (nowTime - lastTime) / Platform::kFileTimeUnitsPerSecond;
    std::u16string text = u"Age:  ";
    // 93784 seconds give "1d 2h 3m 4s". An hour divides a day evenly, so % 3600 needs no days
    // taken off first.
    AppendPart(text, seconds / 86400, u"d ");
    AppendPart(text, seconds % 86400 / 3600, u"h ");
    AppendPart(text, seconds % 3600 / 60, u"m ");
    text += Win::DecimalTextW(static_cast<std::int64_t>(seconds % 60)) + u"s";
    return text;
}
