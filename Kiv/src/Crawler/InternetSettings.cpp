#include "Kiv/src/Crawler/InternetSettings.h"

#include "WinLib2/Registry.h"
#include "WinLib2/Secret.h"

namespace {
constexpr std::uint32_t kDefaultTimeOutSeconds = 120;
}

std::chrono::milliseconds NetworkTimeLimit() {
    Win::SimpleKey key;
    std::uint32_t seconds = kDefaultTimeOutSeconds;
    if (!key.Open(Win::Registry::kLocalMachine, Win::kKivKey) || !key.QueryNumber(u"TimeOut", seconds))
        seconds = kDefaultTimeOutSeconds;
    return std::chrono::seconds(seconds);
}

std::u16string ProxySetting() {
    Win::SimpleKey key;
    std::u16string stored;
    if (!key.Open(Win::Registry::kLocalMachine, Win::kKivKey) || !key.QueryText(u"Proxy", stored) ||
        stored.empty())
        return {};
    return Win::UnprotectSecret(stored);
}
