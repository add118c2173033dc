#include <cstdio>
#include <string_view>

#include "Platform/Terminal/Terminal.h"
#include "WinLib2/Text.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/Output.h"
#include "tools/kivctl/SettingValue.h"
#include "tools/kivctl/Store.h"

namespace kivctl {
namespace {

// Applies KEY VALUE to settings: the keys of a channel settings file, each
// with the values it takes, and "user" and "password". Answers eUsage for a
// missing value, an unknown key or a value the key does not take.
int ApplySetting(const Words& words, ChannelInfo& settings) {
    const std::string& key = words[1];
    if (Win::EqualNoCase(std::string_view(key), std::string_view("password"))) {
        if (words.size() != 2)
            return ReportMessage(
                "kivctl set: the password is read from standard input, never from the command line");
        if (Platform::IsTerminal(Platform::StandardStream::eInput))
            std::fprintf(stderr, "Password: ");
        std::string password;
        Platform::ReadSecretLine(password);
        settings.SetPassword(Win::ToWide(password));
        return eSuccess;
    }
    if (words.size() != 3)
        return ShowUsage("set");
    if (Win::EqualNoCase(std::string_view(key), std::string_view("user"))) {
        settings.SetUserName(Win::ToWide(words[2]));
        return eSuccess;
    }
    std::string_view accepted;
    switch (ApplyCheckedSetting(key, words[2], settings, accepted)) {
        case ValueCheck::eApplied:
            return eSuccess;
        case ValueCheck::eRefused:
            std::fprintf(stderr, "kivctl set: %s takes %.*s, not \"%s\"\n", key.c_str(),
                         static_cast<int>(accepted.size()), accepted.data(), words[2].c_str());
            return eUsage;
        case ValueCheck::eUnknownKey:
            break;
    }
    std::fprintf(stderr, "kivctl set: unknown setting \"%s\"\n", key.c_str());
    return eUsage;
}

}  // namespace

// kivctl set ID KEY VALUE (kivctl set ID password reads it from standard input).
int RunSet(const Words& words) {
    if (words.size() < 2 || words.size() > 3)
        return ShowUsage("set");
    KivDb db;
    std::vector<CatalogueEntry> entries;
    ChannelId id = 0;
    if (int code = OpenChannel(db, entries, words[0], id))
        return code;
    ChannelInfo settings = FindEntry(entries, id)->settings;
    if (int code = ApplySetting(words, settings))
        return code;
    Win::ErrorHolder err;
    db.SaveChannel(id, settings, err);
    return err ? ReportError("Failed to update channel options", err) : eSuccess;
}

}  // namespace kivctl
