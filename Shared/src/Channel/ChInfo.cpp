/*
 * Stores channel settings and notes in the flags word whether one of them changed. The value
 * setters go through Change, while SetFlags compares the whole word itself. Setting an old value
 * back does not lower the bit again.
 */
#include "Shared/src/Channel/ChInfo.h"

template <class T>
void ChannelInfo::Change(T& field, const T& value) {
    if (field != value)
        _flags |= kFlagSettingsChanged;
    field = value;
}

void ChannelInfo::SetUrl(const std::u16string& url) {
    Change(_url, url);
}
void ChannelInfo::SetMaxLevel(std::int32_t level) {
    Change(_maxLevel, level);
}
void ChannelInfo::SetMaxOffSiteLevel(std::int32_t level) {
    Change(_maxOffSiteLevel, level);
}
void ChannelInfo::SetNewLinksOnlyLevel(std::int32_t level) {
    Change(_newLinksOnlyLevel, level);
}
void ChannelInfo::SetMaxChannelSize(std::int32_t bytes) {
    Change(_maxChannelSize, bytes);
}
void ChannelInfo::SetMaxImageSize(std::int32_t bytes) {
    Change(_maxImageSize, bytes);
}
void ChannelInfo::SetMaxFileSize(std::int32_t bytes) {
    Change(_maxFileSize, bytes);
}
void ChannelInfo::SetUserName(const std::u16string& userName) {
    Change(_userName, userName);
}
void ChannelInfo::SetPassword(const std::u16string& password) {
    Change(_password, password);
}

void ChannelInfo::SetFlags(std::uint32_t bits, FlagState state) {
    std::uint32_t flags = state == FlagState::eOn ? _flags | bits : _flags & ~bits;
    // With flags 0x09, turning on 0x02 gives 0x8000000B, while turning on 0x01 changes nothing.
    // Turning off the settings-changed bit here sets it again; ClearSettingsChanged is the way to
    // lower it.
    if (flags != _flags)
        flags |= kFlagSettingsChanged;
    _flags = flags;
}
