#pragma once
// The fixed errors of the channel store, shared by its writer and readers;
// each one object told apart by its identity (ErrorHolder::Holds).

#include "Base/Exception.h"

inline constexpr FixedException kSwitchFileInvalid{u"Switch file contains invalid data"};
inline constexpr FixedException kSwitchFileNotFound{u"Switch file not found"};
inline constexpr FixedException kUnexpectedDataFormat{u"Unexpected data format"};
inline constexpr FixedException kDataFileCorrupted{u"Data file is corrupted"};
inline constexpr FixedException kDataFolderNotCreated{u"Failed to create data folder"};
// Raised with the system's text.
inline constexpr const char16_t* kDataFolderNotChanged = u"Failed to change data folder";
inline constexpr FixedException kCompressFailed{u"Failed to compress data"};
inline constexpr FixedException kUncompressFailed{u"Failed to uncompress data"};
// A store that would carry the data file past the largest position it may hold.
inline constexpr FixedException kDataFileFull{u"Data file is full"};
// Every case in which a stored object is not there.
inline constexpr FixedException kObjectNotFound{u"Object not found"};
