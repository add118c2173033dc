#include "WinLib2/Text.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/Output.h"
#include "tools/kivctl/Store.h"

namespace kivctl {

// kivctl data-folder [PATH]: prints the data folder, or moves the data to PATH.
int RunDataFolder(const Words& words) {
    if (words.size() > 1)
        return ShowUsage("data-folder");
    KivDb db;
    if (int code = CheckStore(db))
        return code;
    if (words.empty()) {
        PrintLine(db.DataFolder());
        return eSuccess;
    }
    std::u16string folder = Win::ToWide(words[0]);
    if (folder.empty())
        return ShowUsage("data-folder");
    Win::ErrorHolder err;
    db.MoveData(folder, err);
    return err ? ReportError("Failed to move data file", err) : eSuccess;
}

}  // namespace kivctl
