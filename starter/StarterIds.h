#pragma once
// The starter's names and numbers: its window class and title, the
// pictures among its resources, and its private messages.

namespace starter {

inline constexpr const char16_t* kStarterClass = u"KivStarterClass";
inline constexpr const char16_t* kStarterTitle = u"Larkvale";

// The background holds the program's name and the four captions.
inline constexpr int kBackgroundBitmap = 101;
// The emblem that fades in when a choice is taken, and its mask.
inline constexpr int kFadeBitmap = 114;
inline constexpr int kFadeMaskBitmap = 115;

// The messages that start the choices' programs (the window sends them to
// itself once the fade has run).
inline constexpr unsigned kMsgReadChannels = 1040;
inline constexpr unsigned kMsgSynchronize = 1041;
inline constexpr unsigned kMsgEditChannels = 1042;
inline constexpr unsigned kMsgAddChannel = 1043;
// Posted by a second starter: bring the window to the front.
inline constexpr unsigned kMsgBringToFront = 1047;

}  // namespace starter
