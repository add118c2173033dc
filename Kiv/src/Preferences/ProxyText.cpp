/*
 * Converts the proxy setting between its single text and its four parts, and stores that text in
 * protected form.
 */
#include "Kiv/src/Preferences/ProxyText.h"

#include "Shared/src/Url/UrlParts.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Secret.h"

ProxyFields SplitProxyText(std::u16string_view text) {
    NetLocationW location = ParseNetLocation(ParseUrl(text).netLocation);
    return {std::move(location.host), std::move(location.port), std::move(location.user),
            std::move(location.password)};
}

std::u16string JoinProxyText(const ProxyFields& fields) {
    if (fields.host.empty())
        return {};
    std::u16string text = u"http://";
    // A user name without a password, or the reverse, is dropped: user "a" with no password, host
    // "h" and port "8080" give just the host and port after the scheme.
    if (!fields.user.empty() && !fields.password.empty())
        text += fields.user + u":" + fields.password + u"@";
    text += fields.host;
    if (!fields.port.empty())
        text += u":" + fields.port;
    return text;
}

bool WriteProxySetting(std::u16string_view text) {
    std::u16string stored;
    // Protection comes before the key is created, so its failure leaves the registry untouched.
    if (!Win::TryProtectSecret(text, stored))
        return false;
    Win::SimpleKey key;
    return key.Create(Win::Registry::kLocalMachine, Win::kKivKey) != Win::KeyCreation::eFailed &&
           key.SetText(u"Proxy", stored);
}
