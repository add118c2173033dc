#pragma once
// The fixed messages of the channel store, shared by its writer and readers.

inline constexpr const char16_t* kSwitchFileInvalid = u"Switch file contains invalid data";
inline constexpr const char16_t* kSwitchFileNotFound = u"Switch file not found";
inline constexpr const char16_t* kUnexpectedDataFormat = u"Unexpected data format";
inline constexpr const char16_t* kDataFileCorrupted = u"Data file is corrupted";
inline constexpr const char16_t* kDataFolderNotCreated = u"Failed to create data folder";
inline constexpr const char16_t* kDataFolderNotChanged = u"Failed to change data folder";
inline constexpr const char16_t* kCompressFailed = u"Failed to compress data";
inline constexpr const char16_t* kUncompressFailed = u"Failed to uncompress data";
// A store that would carry the data file past the largest position it may hold.
inline constexpr const char16_t* kDataFileFull = u"Data file is full";
