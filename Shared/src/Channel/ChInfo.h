#pragma once
// One channel's settings and the state kept between runs. The channel's
// identifier is not part of it: it names the channel's files. A plain value
// that owns its texts; copies are independent. Not synchronized.

#include <cstdint>
#include <string>

#include "Shared/src/Channel/ExpireInfo.h"
#include "Shared/src/Channel/SystemTime.h"

namespace Win {
class File;
class ErrorHolder;
}  // namespace Win

// Bits of the channel's flags word.
inline constexpr std::uint32_t kFlagImages = 0x01;
inline constexpr std::uint32_t kFlagFiles = 0x02;
inline constexpr std::uint32_t kFlagOffSiteLinks = 0x04;
inline constexpr std::uint32_t kFlagOffSiteImages = 0x08;
inline constexpr std::uint32_t kFlagNewLinksOnly = 0x10;
// The last synchronization failed or the stored content was cleared.
inline constexpr std::uint32_t kFlagNotSynchronized = 0x20;
// A setter changed a value since the last commit of the channel's data.
inline constexpr std::uint32_t kFlagSettingsChanged = 0x80000000;

enum class FlagState { eOff, eOn };

class ChannelInfo {
public:
    static constexpr std::uint32_t kDefaultFlags = kFlagImages | kFlagOffSiteImages;
    static constexpr std::int32_t kDefaultMaxLevel = 2;
    static constexpr std::int32_t kDefaultMaxOffSiteLevel = 1;
    static constexpr std::int32_t kDefaultNewLinksOnlyLevel = 0;
    static constexpr std::int32_t kDefaultMaxChannelSize = 0;
    static constexpr std::int32_t kDefaultMaxImageSize = 70 * 1024;
    static constexpr std::int32_t kDefaultMaxFileSize = 120 * 1024;

    ChannelInfo() = default;

    const std::u16string& Name() const { return _name; }
    // The start URL with its scheme.
    const std::u16string& Url() const { return _url; }
    std::uint32_t Flags() const { return _flags; }
    bool HasFlags(std::uint32_t bits) const { return (_flags & bits) == bits; }
    std::int32_t MaxLevel() const { return _maxLevel; }
    std::int32_t MaxOffSiteLevel() const { return _maxOffSiteLevel; }
    std::int32_t NewLinksOnlyLevel() const { return _newLinksOnlyLevel; }
    // The size limits in bytes; 0 means unlimited.
    std::int32_t MaxChannelSize() const { return _maxChannelSize; }
    std::int32_t MaxImageSize() const { return _maxImageSize; }
    std::int32_t MaxFileSize() const { return _maxFileSize; }
    const std::u16string& UserName() const { return _userName; }
    // In the clear; only the stored record protects it.
    const std::u16string& Password() const { return _password; }
    const ExpireInfo& Expires() const { return _expires; }
    const SystemTime& LastSync() const { return _lastSync; }

    // These two store without touching the flags.
    void SetName(const std::u16string& name) { _name = name; }
    void SetExpires(const ExpireInfo& rule) { _expires = rule; }
    // These set the settings-changed bit when the value really changes
    // (texts compared exactly).
    void SetUrl(const std::u16string& url);
    void SetMaxLevel(std::int32_t level);
    void SetMaxOffSiteLevel(std::int32_t level);
    void SetNewLinksOnlyLevel(std::int32_t level);
    void SetMaxChannelSize(std::int32_t bytes);
    void SetMaxImageSize(std::int32_t bytes);
    void SetMaxFileSize(std::int32_t bytes);
    void SetUserName(const std::u16string& userName);
    void SetPassword(const std::u16string& password);
    // Sets or clears bits; the settings-changed bit too when the word changes.
    void SetFlags(std::uint32_t bits, FlagState state);
    // After a commit of the channel's data.
    void ClearSettingsChanged() { _flags &= ~kFlagSettingsChanged; }
    // Records a run's outcome in the not-synchronized bit alone: the outcome
    // is no change of the settings, so the settings-changed bit stays.
    void RecordSyncOutcome(FlagState failed) {
        _flags = failed == FlagState::eOn ? _flags | kFlagNotSynchronized : _flags & ~kFlagNotSynchronized;
    }
    void SetLastSync(const SystemTime& time) { _lastSync = time; }

    // The last-synchronization and age texts of the channel (SystemTime.h).
    std::u16string LastSyncText() const { return ::LastSyncText(_lastSync); }
    std::u16string AgeText(const SystemTime& now) const { return ::AgeText(_lastSync, now); }

private:
    // The stored record restores every field as it was written.
    friend void ReadChannelRecord(Win::File& file, ChannelInfo& info, Win::ErrorHolder& err);

    template <class T>
    void Change(T& field, const T& value);

    std::u16string _name;
    std::u16string _url;
    std::uint32_t _flags = kDefaultFlags;
    std::int32_t _maxLevel = kDefaultMaxLevel;
    std::int32_t _maxOffSiteLevel = kDefaultMaxOffSiteLevel;
    std::int32_t _newLinksOnlyLevel = kDefaultNewLinksOnlyLevel;
    std::int32_t _maxChannelSize = kDefaultMaxChannelSize;
    std::int32_t _maxImageSize = kDefaultMaxImageSize;
    std::int32_t _maxFileSize = kDefaultMaxFileSize;
    std::u16string _userName;
    std::u16string _password;
    ExpireInfo _expires;
    SystemTime _lastSync;
};
