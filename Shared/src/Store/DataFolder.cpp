#include "Shared/src/Store/DataFolder.h"

#include <optional>

#include "Platform/Base/SystemError.h"
#include "Platform/CodePage/CodePage.h"
#include "Platform/Files/HomeFolder.h"
#include "Shared/src/Store/KeptRegistryAnswer.h"
#include "Shared/src/Store/StoreErrors.h"
#include "WinLib2/File.h"
#include "WinLib2/Folder.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"

namespace {
constexpr const char16_t* kDataFolderValue = u"Data Folder";

// The user's own data folder: a program's folder may be read-only once
// installed, and a build's is lost with the build.
std::u16string DefaultDataFolder() {
    return Platform::AnsiToWide(Platform::DataHomeFolder() + "/larkvale/KivData");
}

// The last value read from "Data Folder".
KeptRegistryAnswer<std::u16string>& Kept() {
    static auto* kept = new KeptRegistryAnswer<std::u16string>;  // never destroyed: readers run until the process ends
    return *kept;
}

bool EndsWithSeparator(const std::u16string& path) {
    return !path.empty() && path.back() == u'/';
}

// Makes path a folder unless it is one. A folder that another process made
// meanwhile counts as made.
bool MakeFolder(const std::u16string& path) {
    if (Win::File::Exists(path))
        return Win::File::IsFolder(path);
    Win::ErrorHolder err;
    Win::Folder::Create(path, err);
    return !err || Win::File::IsFolder(path);
}
}  // namespace

// The default is written anew on every call until a write succeeds, so only
// a value found in the registry is kept.
std::u16string DataFolderPath() {
    std::optional<Platform::RegistryMark> mark = Platform::CurrentRegistryMark();
    if (mark) {
        if (std::optional<std::u16string> kept = Kept().Find(*mark))
            return *kept;
    }
    Win::SimpleKey key;
    std::u16string folder;
    if (key.Open(Win::Registry::kLocalMachine, Win::kKivKey) && key.QueryText(kDataFolderValue, folder) &&
        !folder.empty()) {
        if (mark)
            Kept().Keep(*mark, folder);
        return folder;
    }
    folder = DefaultDataFolder();
    if (key.IsOpen() || key.Create(Win::Registry::kLocalMachine, Win::kKivKey) != Win::KeyCreation::eFailed)
        key.SetText(kDataFolderValue, folder);
    return folder;
}

void SetDataFolderPath(const std::u16string& path, Win::ErrorHolder& err) {
    Win::SimpleKey key;
    if (key.Create(Win::Registry::kLocalMachine, Win::kKivKey) == Win::KeyCreation::eFailed ||
        !key.SetText(kDataFolderValue, path))
        RaiseSystemError(err, kDataFolderNotChanged);
}

void CreateDataFolder(const std::u16string& path, Win::ErrorHolder& err) {
    for (std::size_t at = path.find(u'/', 1); at != std::u16string::npos; at = path.find(u'/', at + 1)) {
        if (!MakeFolder(path.substr(0, at))) {
            Win::RaiseFixedError(err, kDataFolderNotCreated);
            return;
        }
    }
    if (!MakeFolder(path))
        Win::RaiseFixedError(err, kDataFolderNotCreated);
}

std::u16string PathIn(const std::u16string& folder, const std::u16string& name) {
    return Win::File::WithTrailingSeparator(folder) + name;
}

bool IsSameDataFolder(const std::u16string& current, const std::u16string& proposed) {
    std::u16string matched = current;
    if (EndsWithSeparator(proposed) && !EndsWithSeparator(matched))
        matched += u'/';
    else if (!EndsWithSeparator(proposed) && EndsWithSeparator(matched))
        matched.pop_back();
    return Win::EqualNoCase(std::u16string_view(matched), std::u16string_view(proposed));
}
