#include "Shared/src/Channel/ChannelUrl.h"
#include "Shared/src/Channel/TypedChannelUrl.h"
#include "WinLib2/Text.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/Output.h"
#include "tools/kivctl/Store.h"

namespace kivctl {

// kivctl add URL [NAME] [--force]: a new channel on the defaults, named after
// its host unless NAME is given; a name already used is refused unless --force.
int RunAdd(const Words& words) {
    Words plain;
    NameCheck check = NameCheck::eRefuseDuplicate;
    for (const std::string& word : words) {
        if (word == "--force")
            check = NameCheck::eAllowDuplicate;
        else
            plain.push_back(word);
    }
    if (plain.empty() || plain.size() > 2)
        return ShowUsage("add");

    std::u16string url;
    Win::ErrorHolder err;
    ParseTypedChannelUrl(Win::ToWide(plain[0]), url, err);
    if (err)
        return ReportError(err);
    std::u16string host = SplitChannelUrl(std::u16string_view(url)).host;
    if (host.empty())
        return ReportMessage("Please specify channel URL");
    ChannelInfo settings;
    settings.SetUrl(url);
    settings.SetName(plain.size() == 2 ? Win::ToWide(plain[1]) : host);
    if (settings.Name().empty())
        return ReportMessage("Please specify channel name.");

    KivDb db;
    std::vector<CatalogueEntry> entries;
    if (int code = OpenCatalogue(db, entries))
        return code;
    ChannelId id = 0;
    if (int code = AddToCatalogue(db, entries, settings, check, id))
        return code;
    PrintLine(ChannelIdText(id));
    return eSuccess;
}

}  // namespace kivctl
