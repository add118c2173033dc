#pragma once
// The proxy dialog (resource 122, "HTTP Proxy settings"): the HTTP proxy's
// host, port, user name and password. User-interface thread only.

#include <string>

#include "WinLib2/Window/Dialog.h"
#include "WinLib2/Window/Dow.h"

inline constexpr int kProxyDialogId = 122;
inline constexpr int kProxyHostEditId = 1049;
inline constexpr int kProxyPortEditId = 1050;
inline constexpr int kProxyUserEditId = 1051;
inline constexpr int kProxyPasswordEditId = 1052;
inline constexpr int kProxyAddressLabelId = 1063;
inline constexpr int kProxyAuthorizationLabelId = 1064;

// Runs the dialog modally, owned by owner, on proxy (a "Proxy" value in
// the clear); yes (OK) with the new value in proxy, no (Cancel) with proxy
// unchanged.
bool AskProxy(Win::Dow owner, std::u16string& proxy);

// Runs the dialog on the "Proxy" setting; yes after OK, which stores the
// new value (protected), no after Cancel, which changes nothing.
bool RunProxyDialog(Win::Dow owner);

// The dialog's template: its controls in dialog units.
Win::DialogTemplate ProxyTemplate();
