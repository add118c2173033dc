#pragma once
// Dates and times in the user's own formats. The user's formats are those of
// the environment's locale (LC_ALL, LC_TIME, LANG) as it is at each call,
// read with newlocale(""); the process's own locale is neither used nor
// changed. Thread-safe.

#include <string>
#include <string_view>

#include "Platform/Time/DateTime.h"

namespace Platform {

// The date in the locale's date format (D_FMT); "" when the fields are not
// a real date.
std::u16string ShortDateText(const DateTime& time);

// The time in the locale's time format (T_FMT) without its seconds, by the
// rule of DropSeconds; "" when the fields are not a real time.
std::u16string ShortTimeText(const DateTime& time);

// A strftime time format without its seconds. %T is first spelled out as
// %H:%M:%S. Each seconds conversion (%S, %OS) is dropped together with the
// literal text between it and the conversion before it when that text is
// only ASCII punctuation and blanks (the ":" of "%H:%M:%S"); otherwise
// together with the literal text after it (the suffix of "%H h %M m %S s").
// %r and %X must have been spelled out by the caller.
std::string DropSeconds(std::string_view format);

}  // namespace Platform
