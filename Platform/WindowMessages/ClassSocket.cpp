/*
 * Turns a window class name into the paths of its socket and its lock file. ClassSocketPath joins
 * the checked folder, the encoded name and the suffix, and ClassLockPath works from that result,
 * so a sender and a receiver meet at the same files from the name alone.
 */
#include "Platform/WindowMessages/ClassSocket.h"

#include <sys/un.h>

namespace Platform {
namespace {

constexpr std::string_view kSocketSuffix = ".sock";
constexpr std::string_view kLockSuffix = ".lock";

bool KeptAsIs(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == u'_';
}

}  // namespace

std::string ClassFileName(std::u16string_view className) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (char16_t unit : className) {
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        if (KeptAsIs(unit)) {
            name += static_cast<char>(unit);
            continue;
        }
        name += '%';
        // Takes the digits from the top four bits down: a space, 0x0020, becomes "%0020".
        for (int shift = 12; shift >= 0; shift -= 4)
            name += kHex[(unit >> shift) & 0xF];
    }
    return name;
}

std::string ClassSocketPath(std::u16string_view className, FolderUse use, Win::ErrorHolder& err) {
    std::string folder = MessageFolder(use, err);
    if (err)
        return {};
    std::string path = folder + "/" + ClassFileName(className) + std::string(kSocketSuffix);
    // A path exactly as long as sun_path is refused too, since its terminating zero needs a place.
    if (path.size() >= sizeof(sockaddr_un::sun_path)) {
        Win::RaiseFixedError(err, kClassNameTooLong);
        return {};
    }
    return path;
}

// socketPath must end in the socket suffix, which is cut by length without a check.
std::string ClassLockPath(const std::string& socketPath) {
    return socketPath.substr(0, socketPath.size() - kSocketSuffix.size()) + std::string(kLockSuffix);
}

}  // namespace Platform
