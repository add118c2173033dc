#pragma once
// The fixed errors of a channel's crawl, each one object told apart by its
// identity (ErrorHolder::Holds).

#include "Base/Exception.h"

inline constexpr Win::FixedException kInternetFailed{u"Failed to initialize Internet sub-system."};
inline constexpr Win::FixedException kConnectFailed{u"Failed to connect to remote host."};
inline constexpr Win::FixedException kSendFailed{u"Failed to send request to remote host."};
inline constexpr Win::FixedException kTimedOut{u"The operation timed out."};
inline constexpr Win::FixedException kReadFailed{u"Failed to read data from the Internet."};
inline constexpr Win::FixedException kAbortedByUser{u"Synchronization has been aborted by user"};
