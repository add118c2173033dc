#pragma once
// The fixed errors of the platform layer, each one object told apart by
// its identity (ErrorHolder::Holds).

#include "Base/Exception.h"

namespace Platform {

// Window messages between processes.
inline constexpr Win::FixedException kMessageFolderNotPrivate{
    u"WindowMessages::Folder: the message folder is not a private folder of the user"};
inline constexpr Win::FixedException kClassNameTooLong{
    u"WindowMessages::ClassSocket: the window class name is too long"};
inline constexpr Win::FixedException kNoWindowOfClass{
    u"WindowMessages::Post: no window of this class exists"};
inline constexpr Win::FixedException kWindowClassTaken{
    u"WindowClassReceiver::Open: a window of this class exists in another process"};

}  // namespace Platform
