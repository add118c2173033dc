#pragma once
// The command identifiers of the main window's menu, tool buttons and
// context menu, and the private messages it accepts.

// Private messages (all posted).
inline constexpr unsigned kMsgCommandLineWaiting = 1040;
inline constexpr unsigned kMsgInitChannelList = 1041;
inline constexpr unsigned kMsgSyncAfterActiveSync = 1042;
inline constexpr unsigned kMsgOpenIndex = 1043;
inline constexpr unsigned kMsgRunProfile = 1044;
// The synchronization dialog's own end-of-run message; the main window
// leaves it alone.
inline constexpr unsigned kMsgSyncRunEnded = 1045;
inline constexpr unsigned kMsgSyncFromIndex = 1046;
inline constexpr unsigned kMsgBringToFront = 1047;

// Tool buttons.
inline constexpr int kCmdSynchronize = 40001;
inline constexpr int kCmdNewChannel = 40002;
inline constexpr int kCmdClearChannels = 40003;
inline constexpr int kCmdDeleteChannels = 40004;
inline constexpr int kCmdMoveUp = 40005;
inline constexpr int kCmdMoveDown = 40006;

// The "Menu" pop-up.
inline constexpr int kCmdMoveData = 40007;
inline constexpr int kCmdHelp = 40008;
inline constexpr int kCmdAbout = 40009;
inline constexpr int kCmdExportSettings = 40010;
inline constexpr int kCmdExportData = 40011;
inline constexpr int kCmdSelectAll = 40012;
inline constexpr int kCmdDeselectAll = 40013;
inline constexpr int kCmdProxy = 40014;
inline constexpr int kCmdRunAfterActiveSync = 40015;
inline constexpr int kCmdExit = 40016;
inline constexpr int kCmdSortByName = 40020;
inline constexpr int kCmdSortBySize = 40021;
inline constexpr int kCmdSortByAge = 40022;
inline constexpr int kCmdClearCacheOnExit = 40023;
inline constexpr int kCmdClearCacheAfterSync = 40024;
inline constexpr int kCmdClearCacheNow = 40025;
inline constexpr int kCmdSortReverse = 40026;
inline constexpr int kCmdCacheSize = 40027;
inline constexpr int kCmdImportSettings = 40028;
inline constexpr int kCmdAutoSync = 40029;
inline constexpr int kCmdPreferences = 40037;

// The channel list's context menu.
inline constexpr int kCtxReadChannel = 40000;
inline constexpr int kCtxEditChannel = 40001;
inline constexpr int kCtxSyncChannel = 40002;
inline constexpr int kCtxClearChannel = 40003;
inline constexpr int kCtxLastSync = 40005;
inline constexpr int kCtxAge = 40006;
