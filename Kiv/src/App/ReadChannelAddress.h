#pragma once
// The address on which "Read channel" starts the browser: "kiv:", the
// channel prefix ("/", 8 upper-case hexadecimal digits, "/") and the start
// URL without its scheme, in the form that Kivaph serves. Values only;
// thread-safe.

#include <string>

#include "Shared/src/Channel/ChannelId.h"

// The URL is converted to 8-bit text with the system code page first, its
// scheme and "://" dropped when the text before the first ":" is a scheme
// and "//" follows it (kept whole otherwise), and the result is widened
// byte by byte: channel 26 with http://news.site.test/today/ gives
// kiv:/0000001A/news.site.test/today/.
std::u16string ReadChannelAddress(ChannelId channel, const std::u16string& startUrl);
