/*
 * Lists or detects the folders directly inside a folder and builds their paths, with one shared
 * filter and one shared skipping step.
 */
#include "Kiv/src/Preferences/SubFolders.h"

#include "WinLib2/File.h"
#include "WinLib2/FindFile.h"

namespace {

Win::FindFilters FoldersOnly() {
    Win::FindFilters filters;
    filters.skipFiles = true;
    // Names that begin with a dot are kept so that hidden folders appear, which also lets "." and
    // ".." through; SkipSelfAndParent has to remove those two.
    filters.skipDotNames = false;
    return filters;
}

bool IsSelfOrParent(const std::u16string& name) {
    return name == u"." || name == u"..";
}

// Moves found past "." and ".."; answers whether an entry is left.
bool SkipSelfAndParent(Win::FindFile& found) {
    while (!found.AtEnd() && IsSelfOrParent(found.Name()))
        found.Next();
    return !found.AtEnd();
}

}  // namespace

std::vector<std::u16string> SubFolderNames(const std::u16string& folder) {
    std::vector<std::u16string> names;
    // The skipping sits in the loop's condition, so it runs before each name is taken, wherever
    // the two entries turn up.
    for (Win::FindFile found(folder, u"*", FoldersOnly()); SkipSelfAndParent(found); found.Next())
        names.push_back(found.Name());
    return names;
}

// Stops at the first real sub-folder instead of listing them all.
bool HasSubFolder(const std::u16string& folder) {
    Win::FindFile found(folder, u"*", FoldersOnly());
    return SkipSelfAndParent(found);
}

std::u16string SubFolderPath(const std::u16string& folder, std::u16string_view name) {
    return Win::File::WithTrailingSeparator(folder) + std::u16string(name);
}
