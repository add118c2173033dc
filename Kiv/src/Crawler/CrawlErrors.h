#pragma once
// The fixed errors of a channel's crawl, each one object told apart by its
// identity (ErrorHolder::Holds).

#include "Base/Exception.h"

inline constexpr FixedException kInternetFailed{u"Failed to initialize Internet sub-system."};
inline constexpr FixedException kConnectFailed{u"Failed to connect to remote host."};
inline constexpr FixedException kSendFailed{u"Failed to send request to remote host."};
inline constexpr FixedException kTimedOut{u"The operation timed out."};
inline constexpr FixedException kReadFailed{u"Failed to read data from the Internet."};
inline constexpr FixedException kAbortedByUser{u"Synchronization has been aborted by user"};
