/*
 * Splits the typed URL, checks its prefix and joins the kept parts again.
 */
#include "Shared/src/Channel/TypedChannelUrl.h"

#include "Shared/src/Channel/ChannelUrl.h"

void ParseTypedChannelUrl(const std::u16string& typed, std::u16string& url, Win::ErrorHolder& err) {
    SplitUrlW split = SplitChannelUrl(std::u16string_view(typed));
    // Comes before the check below, which would otherwise refuse an empty prefix with kOnlyHttp.
    if (split.prefix.empty())
        split.prefix = u"http://";
    if (!split.PrefixIs(u"http://") && !split.PrefixIs(u"https://")) {
        Win::RaiseFixedError(err, kOnlyHttp);
        return;
    }
    url = split.prefix + split.host;
    if (split.port != 0)
        url += u":" + Win::DecimalTextW(split.port);
    url += split.path;
}
