#pragma once
// The window messages, keys and codes that controllers and the programs'
// private messages are numbered by; the platform's numbers, so that
// messages between processes keep their meaning.

#include <cstdint>

namespace Win {

inline constexpr unsigned kWmDestroy = 0x0002;
inline constexpr unsigned kWmSize = 0x0005;
inline constexpr unsigned kWmActivate = 0x0006;
inline constexpr unsigned kWmPaint = 0x000F;
inline constexpr unsigned kWmClose = 0x0010;
inline constexpr unsigned kWmQuit = 0x0012;
inline constexpr unsigned kWmCommand = 0x0111;
inline constexpr unsigned kWmTimer = 0x0113;
inline constexpr unsigned kWmVScroll = 0x0115;
inline constexpr unsigned kWmUser = 0x0400;

// Activation states of OnActivate.
inline constexpr int kWaInactive = 0;
inline constexpr int kWaActive = 1;
inline constexpr int kWaClickActive = 2;

// Size types of OnSize.
inline constexpr int kSizeRestored = 0;
inline constexpr int kSizeMinimized = 1;
inline constexpr int kSizeMaximized = 2;

// Virtual keys.
inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkEscape = 0x1B;
inline constexpr int kVkPrior = 0x21;
inline constexpr int kVkNext = 0x22;
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkRight = 0x27;
inline constexpr int kVkDown = 0x28;

// Key flags of the pen messages.
inline constexpr unsigned kMkLButton = 0x0001;
inline constexpr unsigned kMkRButton = 0x0002;

// Scroll requests of OnVScroll.
inline constexpr int kSbLineUp = 0;
inline constexpr int kSbLineDown = 1;
inline constexpr int kSbPageUp = 2;
inline constexpr int kSbPageDown = 3;
inline constexpr int kSbThumbPosition = 4;
inline constexpr int kSbThumbTrack = 5;
inline constexpr int kSbEndScroll = 8;

// Notification codes of child controls.
inline constexpr int kBnClicked = 0;
inline constexpr int kEnSetFocus = 0x0100;
inline constexpr int kEnKillFocus = 0x0200;
inline constexpr int kEnChange = 0x0300;
inline constexpr int kNmClick = -2;
inline constexpr int kNmDblClk = -3;
// A list view's selection changed; item is the selected row, -1 for none.
inline constexpr int kLvnItemChanged = -101;
// A tree view's item was expanded or collapsed; item is its number, subItem
// kTveExpand or kTveCollapse.
inline constexpr int kTvnItemExpanded = -455;
inline constexpr int kTveCollapse = 1;
inline constexpr int kTveExpand = 2;
// A track bar was moved by the pen or the keys; item is its new position.
inline constexpr int kTrbnPositionChanged = -1501;

// A combo box's choice was changed by the pen or the keys; item is the new one.
inline constexpr int kCbnSelChange = 1;
// A tab control's tab was changed by the pen or the keys; item is the new one.
inline constexpr int kTcnSelChange = -551;

// Dialog results and the done button's identifier.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

}  // namespace Win
