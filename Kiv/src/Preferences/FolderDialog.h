#pragma once
// The folder dialog (resource 119): a prompt above a tree of the file
// system's folders from "/", each folder listed from the disk when it is
// expanded. User-interface thread only.

#include <string>
#include <string_view>

#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Dow.h"

inline constexpr int kFolderDialogId = 119;
inline constexpr int kFolderTreeId = 1046;
inline constexpr int kFolderPromptId = 1048;

// Runs the dialog modally, owned by owner, showing prompt, with the
// deepest folder of start that exists selected (start "" selects "/");
// yes (OK) with the selected folder's full path in folder ("" when none is
// selected), no (Cancel) with folder unchanged.
bool RunFolderDialog(Win::Dow owner, std::u16string_view prompt, std::u16string_view start,
                     std::u16string& folder);

// The dialog's template: its controls in dialog units.
Win::DialogTemplate FolderTemplate();
