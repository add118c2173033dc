#pragma once
// The sixteen options of the channel settings list, in list order, made
// from one channel's settings and written back into them. The object owns
// its options; not copyable. User-interface thread only.

#include <array>

#include "Kiv/src/Dialogs/ExpiryOption.h"
#include "Kiv/src/Dialogs/NumberOption.h"
#include "Kiv/src/Dialogs/SizeOption.h"
#include "Kiv/src/Dialogs/TextOptions.h"
#include "Kiv/src/Dialogs/UrlOption.h"
#include "Kiv/src/Dialogs/YesNoOption.h"
#include "Shared/src/Channel/ChInfo.h"

class ChannelOptions {
public:
    static constexpr int kCount = 16;

    explicit ChannelOptions(const ChannelInfo& info);
    ChannelOptions(const ChannelOptions&) = delete;
    ChannelOptions& operator=(const ChannelOptions&) = delete;

    // index from 0 to kCount - 1.
    Option& At(int index) { return *_order.at(static_cast<std::size_t>(index)); }
    const Option& At(int index) const { return *_order.at(static_cast<std::size_t>(index)); }

    const std::u16string& Name() const { return _name.Value(); }
    const std::u16string& Url() const { return _url.Value(); }

    // Stores every option's value into info through its setters: name, URL,
    // levels, sizes, user name, password, expiry rule and the five flag
    // bits. The other fields stay as they are.
    void WriteTo(ChannelInfo& info) const;

private:
    TextOption _name;
    UrlOption _url;
    NumberOption _maxLevel;
    SizeOption _maxChannelSize;
    YesNoOption _images;
    YesNoOption _offSiteImages;
    SizeOption _maxImageSize;
    YesNoOption _files;
    SizeOption _maxFileSize;
    YesNoOption _offSiteLinks;
    NumberOption _maxOffSiteLevel;
    YesNoOption _newLinksOnly;
    NumberOption _newLinksOnlyLevel;
    TextOption _userName;
    PasswordOption _password;
    ExpiryOption _expires;
    std::array<Option*, kCount> _order;
};
