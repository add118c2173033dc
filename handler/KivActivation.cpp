/*
 * Looks for an activation value in an index path, makes sure that a Kiv window exists, and posts
 * that window one of two messages depending on the value. Waiting is done by sleeping on the
 * caller's thread. Failures only end the work early: ActivateKiv returns nothing and drops a
 * posting error.
 */
#include "handler/KivActivation.h"

#include <chrono>
#include <limits>
#include <thread>

#include "Platform/Process/ChildProcess.h"
#include "Platform/Process/ModulePath.h"
#include "Platform/Process/ProgramNames.h"
#include "Platform/WindowMessages/PostMessage.h"

namespace {

constexpr std::string_view kActivateKey = "ActivateKiv.x=";
constexpr int kLooksAfterStart = 7;
constexpr auto kLookInterval = std::chrono::milliseconds(1000);
constexpr auto kSettleTime = std::chrono::milliseconds(2000);

bool StartKiv() {
    // The address of a function in this library selects the library's own folder, not that of the
    // program that loaded it.
    std::u16string folder = Platform::ModuleFolder(reinterpret_cast<const void*>(&FindOrStartKiv));
    if (folder.empty())
        return false;
    Win::ErrorHolder err;
    Platform::ChildProcess kiv =
        Platform::StartProgram(Platform::LocateProgram(folder + u"/Kiv.exe"), {}, err);
    kiv.Detach();
    return !err;
}

}  // namespace

bool FindOrStartKiv() {
    if (Platform::FindWindowByClass(kKivWindowClass))
        return true;
    if (!StartKiv())
        return false;
    bool found = false;
    for (int look = 0; look < kLooksAfterStart && !found; ++look) {
        std::this_thread::sleep_for(kLookInterval);
        found = Platform::FindWindowByClass(kKivWindowClass);
    }
    // Slept even when no look succeeded, so a start that shows no window costs the full 7 + 2
    // seconds.
    std::this_thread::sleep_for(kSettleTime);
    return found;
}

void ActivateKiv(std::string_view path) {
    std::size_t at = path.find(kActivateKey);
    // The path is tested first, so an index request without the key neither starts Kiv nor waits.
    if (at == path.npos || !FindOrStartKiv())
        return;
    std::int32_t x = LeadingSignedDecimal(path.substr(at + kActivateKey.size()));
    Platform::WindowMessage message;
    message.message = x <= 60 ? kMessageSynchronize : kMessageBringToFront;
    Win::ErrorHolder ignored;
    Platform::PostMessageToClass(kKivWindowClass, message, ignored);
}

std::int32_t LeadingSignedDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kSmallest = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // 2147483648 may pass because the smallest negative number needs it; stopping above that
        // keeps value within 64 bits however many digits follow.
        if (value > kLargest + 1)
            break;
    }
    // "-2147483649" stops the loop at 2147483649 and is raised to -2147483648; "2147483648" is
    // lowered to 2147483647.
    if (negative)
        return static_cast<std::int32_t>(std::max(-value, kSmallest));
    return static_cast<std::int32_t>(std::min(value, kLargest));
}
