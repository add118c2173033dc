/*
 * Builds the options of the settings list from a ChannelInfo and writes their values back. The
 * options are plain members; _order holds pointers to them in the order of the rows, and At goes
 * through it. Levels are signed in the channel but unsigned in their options, so two helpers
 * convert them on the way in and out.
 */
#include "Kiv/src/Dialogs/ChannelOptions.h"

#include <cstdint>

namespace {

// The largest 32-bit value, passed with 0 as the bounds of the level options.
constexpr std::uint32_t kNoLimit = 4294967295;

// A negative level wraps around: -1 becomes 4294967295, which equals kNoLimit.
std::uint32_t Level(std::int32_t level) {
    return static_cast<std::uint32_t>(level);
}

// The reverse of Level: 4294967295 becomes -1 again, so an untouched level comes back as it was.
std::int32_t LevelField(const NumberOption& option) {
    return static_cast<std::int32_t>(option.Value());
}

FlagState StateOf(const YesNoOption& option) {
    return option.Value() ? FlagState::eOn : FlagState::eOff;
}

}  // namespace

// The position in _order is the row in the list, so a new option needs its place there and a
// higher kCount. The pointers lead into this very object, which is why it must not be copied.
ChannelOptions::ChannelOptions(const ChannelInfo& info)
    : _name(u"Name", info.Name()),
      _url(u"Url", info.Url()),
      _maxLevel(u"Max. level", Level(info.MaxLevel()), 0, kNoLimit),
      _maxChannelSize(u"Max. chann. size", info.MaxChannelSize()),
      _images(u"Download images", info.HasFlags(kFlagImages)),
      _offSiteImages(u"Off-site images", info.HasFlags(kFlagOffSiteImages)),
      _maxImageSize(u"Max. image size", info.MaxImageSize()),
      _files(u"Download files", info.HasFlags(kFlagFiles)),
      _maxFileSize(u"Max. file size", info.MaxFileSize()),
      _offSiteLinks(u"Follow off-site links", info.HasFlags(kFlagOffSiteLinks)),
      _maxOffSiteLevel(u"Max. off-site level", Level(info.MaxOffSiteLevel()), 0, kNoLimit),
      _newLinksOnly(u"Get new links only", info.HasFlags(kFlagNewLinksOnly)),
      _newLinksOnlyLevel(u"New links start level", Level(info.NewLinksOnlyLevel()), 0, kNoLimit),
      _userName(u"User name", info.UserName()),
      _password(u"Password", info.Password()),
      _expires(u"Channel expires", info.Expires()),
      _order{&_name,
             &_url,
             &_maxLevel,
             &_maxChannelSize,
             &_images,
             &_offSiteImages,
             &_maxImageSize,
             &_files,
             &_maxFileSize,
             &_offSiteLinks,
             &_maxOffSiteLevel,
             &_newLinksOnly,
             &_newLinksOnlyLevel,
             &_userName,
             &_password,
             &_expires} {}

void ChannelOptions::WriteTo(ChannelInfo& info) const {
    info.SetName(_name.Value());
    info.SetUrl(_url.Value());
    info.SetMaxLevel(LevelField(_maxLevel));
    info.SetMaxOffSiteLevel(LevelField(_maxOffSiteLevel));
    info.SetNewLinksOnlyLevel(LevelField(_newLinksOnlyLevel));
    info.SetMaxChannelSize(_maxChannelSize.Value());
    info.SetMaxImageSize(_maxImageSize.Value());
    info.SetMaxFileSize(_maxFileSize.Value());
    info.SetUserName(_userName.Value());
    info.SetPassword(_password.Value());
    info.SetExpires(_expires.Value());
    // Off is passed as well as on, so an option changed from yes to no clears its flag.
    info.SetFlags(kFlagImages, StateOf(_images));
    info.SetFlags(kFlagOffSiteImages, StateOf(_offSiteImages));
    info.SetFlags(kFlagFiles, StateOf(_files));
    info.SetFlags(kFlagOffSiteLinks, StateOf(_offSiteLinks));
    info.SetFlags(kFlagNewLinksOnly, StateOf(_newLinksOnly));
}
