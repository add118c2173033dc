/*
 * Moves the program-wide preferences between a struct and named values under one registry key.
 * Reading starts from the struct's defaults and replaces just what the key yields, while writing
 * creates the key when needed and stores every field. Both directions use the same name constants,
 * so a value is found again under the name it was written with.
 */
#include "Kiv/src/Preferences/PreferenceSettings.h"

#include "WinLib2/Registry.h"

namespace {

// RunSettings::Read spells out this name and those of "Cancel time check", "Commit kanal" and
// "TimeOut" itself, so a change here must be made there too.
constexpr const char16_t* kCancelTime = u"Cancel time";
constexpr const char16_t* kCancelTimeCheck = u"Cancel time check";
constexpr const char16_t* kShowSynchronizedColumn = u"Show synchronized column";
constexpr const char16_t* kCommitKanal = u"Commit kanal";
constexpr const char16_t* kTimeOut = u"TimeOut";
constexpr const char16_t* kShowSplashWindow = u"Show initially splash window";

void ReadFlag(const Win::SimpleKey& key, const char16_t* name, bool& flag) {
    std::uint32_t number = 0;
    // The flag is assigned only after a successful query, which keeps its default otherwise; any
    // nonzero number, 2 as well as 1, counts as on.
    if (key.QueryNumber(name, number))
        flag = number != 0;
}

}  // namespace

PreferenceSettings PreferenceSettings::Read() {
    PreferenceSettings settings;
    Win::SimpleKey key;
    if (!key.Open(Win::Registry::kLocalMachine, Win::kKivKey))
        return settings;
    key.QueryText(kCancelTime, settings.cancelTime);
    ReadFlag(key, kCancelTimeCheck, settings.cancelTimeCheck);
    ReadFlag(key, kShowSynchronizedColumn, settings.showSynchronizedColumn);
    ReadFlag(key, kCommitKanal, settings.commitFailedChannels);
    key.QueryNumber(kTimeOut, settings.timeOutSeconds);
    ReadFlag(key, kShowSplashWindow, settings.showSplashWindow);
    return settings;
}

bool PreferenceSettings::Write() const {
    Win::SimpleKey key;
    if (key.Create(Win::Registry::kLocalMachine, Win::kKivKey) == Win::KeyCreation::eFailed)
        return false;
    key.SetText(kCancelTime, cancelTime);
    key.SetNumber(kCancelTimeCheck, cancelTimeCheck ? 1 : 0);
    key.SetNumber(kShowSynchronizedColumn, showSynchronizedColumn ? 1 : 0);
    key.SetNumber(kCommitKanal, commitFailedChannels ? 1 : 0);
    key.SetNumber(kTimeOut, timeOutSeconds);
    key.SetNumber(kShowSplashWindow, showSplashWindow ? 1 : 0);
    return true;
}
