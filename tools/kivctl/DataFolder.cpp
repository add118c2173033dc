#include "Shared/src/Store/DataFolder.h"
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
    // The store makes its folder when it is missing; so does a move.
    Win::ErrorHolder err;
    CreateDataFolder(folder, err);
    if (!err)
        db.MoveData(folder, err);
    return err ? ReportError("Failed to move data file", err) : eSuccess;
}

}  // namespace kivctl
