/*
 * Defines the crawl's error messages as inline constexpr objects, so the whole program shares one
 * object for each error. Comparing by identity depends on this: two objects with equal text would
 * still be two different errors. The first six are raised by HttpFetcher; the rest explain why the
 * start page was left out or gave nothing.
 */
#pragma once
// The fixed errors of a channel's crawl, each one object told apart by its
// identity (ErrorHolder::Holds).

#include "Base/Exception.h"

inline constexpr Win::FixedException kInternetFailed{u"Failed to initialize Internet sub-system."};
inline constexpr Win::FixedException kConnectFailed{u"Failed to connect to remote host."};
inline constexpr Win::FixedException kSendFailed{u"Failed to send request to remote host."};
inline constexpr Win::FixedException kTimedOut{u"The operation timed out."};
inline constexpr Win::FixedException kReadFailed{u"Failed to read data from the Internet."};
// HttpFetcher also raises this when a body cannot take more bytes, so it does not prove that the
// abort flag was set.
inline constexpr Win::FixedException kAbortedByUser{u"Synchronization has been aborted by user"};

// Why a crawl that never had its start page fails (see StartPage.h).
inline constexpr Win::FixedException kStartPageNoAnswer{u"The start page gave no usable answer."};
// A page needs a level below maxLevel, so 0 refuses even level 0.
inline constexpr Win::FixedException kStartPageBeyondMaxLevel{
    u"The start page is left out: the channel's max. level is 0."};
inline constexpr Win::FixedException kStartPageIsFile{
    u"The start page is left out: it is a file, and the channel does not download files."};
inline constexpr Win::FixedException kStartPageImageTooLarge{
    u"The start page is left out: it is an image larger than the channel's max. image size."};
inline constexpr Win::FixedException kStartPageFileTooLarge{
    u"The start page is left out: it is larger than the channel's max. file size."};
inline constexpr Win::FixedException kStartPageOutsideLimits{
    u"The start page is left out by the channel's limits."};
inline constexpr Win::FixedException kStartPageNoRoom{
    u"The start page is left out: the channel's max. chann. size leaves no room for it."};
inline constexpr Win::FixedException kStartPageNotReached{u"The start page's redirections led to no page."};
