#pragma once
// The fixed errors of the channel store, shared by its writer and readers;
// each one object told apart by its identity (ErrorHolder::Holds).

#include "Base/Exception.h"

inline constexpr Win::FixedException kSwitchFileInvalid{u"Switch file contains invalid data"};
inline constexpr Win::FixedException kSwitchFileNotFound{u"Switch file not found"};
inline constexpr Win::FixedException kUnexpectedDataFormat{u"Unexpected data format"};
inline constexpr Win::FixedException kDataFileCorrupted{u"Data file is corrupted"};
inline constexpr Win::FixedException kDataFolderNotCreated{u"Failed to create data folder"};
// Raised with the system's text.
inline constexpr const char16_t* kDataFolderNotChanged = u"Failed to change data folder";
inline constexpr Win::FixedException kCompressFailed{u"Failed to compress data"};
inline constexpr Win::FixedException kUncompressFailed{u"Failed to uncompress data"};
// A store that would carry the data file past the largest position it may hold.
inline constexpr Win::FixedException kDataFileFull{u"Data file is full"};
// Every case in which a stored object is not there.
inline constexpr Win::FixedException kObjectNotFound{u"Object not found"};
