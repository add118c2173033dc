#include "Kiv/src/Crawler/InternetSettings.h"

#include "WinLib2/Registry.h"
#include "WinLib2/Secret.h"

namespace {
constexpr std::uint32_t kDefaultTimeOutSeconds = 120;
}

std::chrono::milliseconds NetworkTimeLimit() {
    SimpleKey key;
    std::uint32_t seconds = kDefaultTimeOutSeconds;
    if (!key.Open(Registry::kLocalMachine, kKivKey) || !key.QueryNumber(u"TimeOut", seconds))
        seconds = kDefaultTimeOutSeconds;
    return std::chrono::seconds(seconds);
}

std::u16string ProxySetting() {
    SimpleKey key;
    std::u16string stored;
    if (!key.Open(Registry::kLocalMachine, kKivKey) || !key.QueryText(u"Proxy", stored) || stored.empty())
        return {};
    return UnprotectSecret(stored);
}
