/*
 * Converts a channel's settings to and from a plain run of fields with no names between them, so
 * the reading and the writing half must handle the same fields in the same order and widths.
 * Helper pairs take the signed numbers, the expiry rule and the last synchronization, and the two
 * public functions chain them. Each step checks err before the next, so the first file error ends
 * the work. Reading fills a local object and hands it over at the end, while writing goes straight
 * to the file.
 */
#include "Shared/src/Channel/ChannelRecord.h"

#include "WinLib2/Secret.h"

namespace {

constexpr std::uint32_t kWeekBytes = 7 * 3;

std::int32_t GetSigned(Win::File& file, Win::ErrorHolder& err) {
    return static_cast<std::int32_t>(file.GetLong(err));
}

void PutSigned(std::int32_t value, Win::File& file, Win::ErrorHolder& err) {
    file.PutLong(static_cast<std::uint32_t>(value), err);
}

// The range test comes before the cast and relies on eNever being the lowest and eWeek the highest
// enumerator. A new kind outside these bounds would read back as Never until they are moved.
ExpireKind KnownKind(std::int32_t stored) {
    bool known = stored >= static_cast<std::int32_t>(ExpireKind::eNever) &&
                 stored <= static_cast<std::int32_t>(ExpireKind::eWeek);
    return known ? static_cast<ExpireKind>(stored) : ExpireKind::eNever;
}

// Fields 12 to 14: kind, interval (low word first), week.
ExpireInfo ReadExpireInfo(Win::File& file, Win::ErrorHolder& err) {
    std::int32_t kind = GetSigned(file, err);
    if (err)
        return {};
    std::uint64_t low = file.GetLong(err);
    if (err)
        return {};
    std::uint64_t high = file.GetLong(err);
    if (err)
        return {};
    std::uint8_t bytes[kWeekBytes];
    file.ReadX(bytes, kWeekBytes, err);
    if (err)
        return {};
    // Checked only after the interval and the 21 week bytes are consumed, so that an unknown kind
    // such as 9 still leaves the file at the last synchronization. KnownKind turns 9 into eNever,
    // the two differ, and the default rule is returned.
    if (KnownKind(kind) != static_cast<ExpireKind>(kind))
        return {};
    Week week;
    for (std::size_t day = 0; day < week.size(); ++day)
        week[day] = WeekEntry{bytes[3 * day], bytes[3 * day + 1], bytes[3 * day + 2]};
    // high is already 64 bits wide, so the shift loses nothing: high 1 and low 5 give 4294967301
    // minutes.
    return ExpireInfo(static_cast<ExpireKind>(kind), high << 32 | low, week);
}

void WriteExpireInfo(const ExpireInfo& rule, Win::File& file, Win::ErrorHolder& err) {
    PutSigned(static_cast<std::int32_t>(rule.Kind()), file, err);
    if (err)
        return;
    file.PutLong(static_cast<std::uint32_t>(rule.IntervalMinutes()), err);
    if (err)
        return;
    file.PutLong(static_cast<std::uint32_t>(rule.IntervalMinutes() >> 32), err);
    if (err)
        return;
    std::uint8_t bytes[kWeekBytes];
    for (std::size_t day = 0; day < rule.Days().size(); ++day) {
        // A day's three bytes are written even when it is not enabled, which keeps the week block
        // at its fixed size.
        bytes[3 * day] = rule.Days()[day].enabled;
        bytes[3 * day + 1] = rule.Days()[day].hour;
        bytes[3 * day + 2] = rule.Days()[day].minute;
    }
    file.WriteX(bytes, kWeekBytes, err);
}

// Fields 15 and 16: the eight shorts of the record, then the validity.
SystemTime ReadSystemTime(Win::File& file, Win::ErrorHolder& err) {
    Platform::DateTime fields;
    // dayOfWeek stands between month and day. WriteSystemTime lists the fields in the same order,
    // and the two lists must change together.
    for (std::uint16_t* field : {&fields.year, &fields.month, &fields.dayOfWeek, &fields.day, &fields.hour,
                                 &fields.minute, &fields.second, &fields.milliseconds}) {
        *field = file.GetShort(err);
        if (err)
            return {};
    }
    bool valid = file.GetBool(err);
    if (err)
        return {};
    return SystemTime(fields, valid ? TimeValidity::eValid : TimeValidity::eNotValid);
}

void WriteSystemTime(const SystemTime& time, Win::File& file, Win::ErrorHolder& err) {
    const Platform::DateTime& fields = time.Fields();
    for (std::uint16_t field : {fields.year, fields.month, fields.dayOfWeek, fields.day, fields.hour,
                                fields.minute, fields.second, fields.milliseconds}) {
        file.PutShort(field, err);
        if (err)
            return;
    }
    file.PutBool(time.IsValid(), err);
}

}  // namespace

void ReadChannelRecord(Win::File& file, ChannelInfo& info, Win::ErrorHolder& err) {
    ChannelInfo read;
    for (std::u16string* text : {&read._name, &read._url}) {
        *text = file.GetWideString(err);
        if (err)
            return;
    }
    read._flags = file.GetLong(err);
    if (err)
        return;
    for (std::int32_t* number : {&read._maxLevel, &read._maxOffSiteLevel, &read._newLinksOnlyLevel,
                                 &read._maxChannelSize, &read._maxImageSize, &read._maxFileSize}) {
        *number = GetSigned(file, err);
        if (err)
            return;
    }
    read._userName = file.GetWideString(err);
    if (err)
        return;
    read._password = Win::UnprotectSecret(file.GetWideString(err));
    if (err)
        return;
    read._expires = ReadExpireInfo(file, err);
    if (err)
        return;
    read._lastSync = ReadSystemTime(file, err);
    if (err)
        return;
    info = std::move(read);
}

void WriteChannelRecord(const ChannelInfo& info, Win::File& file, Win::ErrorHolder& err) {
    std::u16string protectedPassword;
    // Protection comes before the first write, because a later failure could not take back fields
    // already in the file.
    if (!Win::TryProtectSecret(info.Password(), protectedPassword)) {
        Win::RaiseFixedError(err, kPasswordNotProtected);
        return;
    }
    for (const std::u16string* text : {&info.Name(), &info.Url()}) {
        file.PutWideString(*text, err);
        if (err)
            return;
    }
    file.PutLong(info.Flags(), err);
    if (err)
        return;
    for (std::int32_t number : {info.MaxLevel(), info.MaxOffSiteLevel(), info.NewLinksOnlyLevel(),
                                info.MaxChannelSize(), info.MaxImageSize(), info.MaxFileSize()}) {
        PutSigned(number, file, err);
        if (err)
            return;
    }
    // The cast gives both pointers one type, which a braced list in a range for needs.
    for (const std::u16string* text :
         {&info.UserName(), static_cast<const std::u16string*>(&protectedPassword)}) {
        file.PutWideString(*text, err);
        if (err)
            return;
    }
    WriteExpireInfo(info.Expires(), file, err);
    if (err)
        return;
    WriteSystemTime(info.LastSync(), file, err);
}
