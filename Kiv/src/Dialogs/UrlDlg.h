#pragma once
// The URL dialog (resource 115, "Url"): an edit with the channel's URL and
// a button that copies the address the browser shows. User-interface
// thread only.

#include <string>

#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Dow.h"

inline constexpr int kUrlDialogId = 115;
inline constexpr int kUrlEditId = 1021;
inline constexpr int kCopyBrowserUrlId = 1022;

// Runs the dialog modally, owned by owner, on url; yes (OK) with the text
// of its edit in url, no with url unchanged.
bool AskChannelUrl(Win::Dow owner, std::u16string& url);

// The dialog's template: its controls in dialog units.
Win::DialogTemplate UrlTemplate();
