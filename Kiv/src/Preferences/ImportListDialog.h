#pragma once
// The import list (resource 133): the channel settings files of a folder,
// at first the user's documents folder with "Kiv/", each with a check box.
// User-interface thread only.

#include <string>
#include <vector>

#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Dow.h"

inline constexpr int kImportListDialogId = 133;
inline constexpr int kImportFileListId = 1015;
inline constexpr int kImportChooseFolderId = 1061;
inline constexpr int kImportFolderLabelId = 1062;
inline constexpr int kImportSelectAllId = 1065;
inline constexpr int kImportSelectNoneId = 1066;

// Runs the dialog modally, owned by owner; yes (OK) with the full paths of
// the checked files in list order in paths, no (Cancel) with paths
// unchanged.
bool RunImportListDialog(Win::Dow owner, std::vector<std::u16string>& paths);

// The dialog's template: its controls in dialog units.
Win::DialogTemplate ImportListTemplate();
