#include "Kiv/src/Crawler/InternetSettings.h"

#include <optional>

#include "Shared/src/Store/KeptRegistryAnswer.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Secret.h"

namespace {
constexpr std::uint32_t kDefaultTimeOutSeconds = 120;

KeptRegistryAnswer<std::uint32_t>& KeptTimeOut() {
    static auto* kept = new KeptRegistryAnswer<std::uint32_t>;  // never destroyed: requests run until the end
    return *kept;
}

std::uint32_t ReadTimeOutSeconds() {
    Win::SimpleKey key;
    std::uint32_t seconds = kDefaultTimeOutSeconds;
    if (!key.Open(Win::Registry::kLocalMachine, Win::kKivKey) || !key.QueryNumber(u"TimeOut", seconds))
        seconds = kDefaultTimeOutSeconds;
    return seconds;
}
}  // namespace

// Every request asks, so the answer is kept while the registry is unchanged:
// a value set by another process is still seen by the next request.
std::chrono::milliseconds NetworkTimeLimit() {
    std::optional<Platform::RegistryMark> mark = Platform::CurrentRegistryMark();
    if (mark) {
        if (std::optional<std::uint32_t> kept = KeptTimeOut().Find(*mark))
            return std::chrono::seconds(*kept);
    }
    std::uint32_t seconds = ReadTimeOutSeconds();
    if (mark)
        KeptTimeOut().Keep(*mark, seconds);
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
