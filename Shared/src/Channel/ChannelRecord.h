#pragma once
// The settings record of a channel as the store keeps it: the fields of
// ChannelInfo in order, in the store's little-endian encodings, the password
// in its protected form. No length or version field; the settings file's
// magic plays that role. Not synchronized: one thread per file.

#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Channel/ChannelErrors.h"
#include "WinLib2/File.h"

// Reads one record from the file's position into info. A password field that
// does not unprotect is the password itself (records written in the clear),
// and an expiry kind other than the four known ones reads as Never. On
// failure err holds the first file error ("File::ReadX: unexpected end of
// file" for a record cut short, "File::GetBool: failed to read a boolean
// value (corrupted data)" for a bad validity) and info is unchanged.
void ReadChannelRecord(Win::File& file, ChannelInfo& info, Win::ErrorHolder& err);

// Writes info as one record at the file's position. On failure err holds
// kPasswordNotProtected when the password cannot be protected (nothing is
// written then) or the first file error (part of the record is written).
void WriteChannelRecord(const ChannelInfo& info, Win::File& file, Win::ErrorHolder& err);
