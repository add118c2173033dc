#pragma once
// The channel settings text file (".kiv"): the header "KivChannelInfo10"
// and one "key: value" line per setting, in the system code page, lines
// ended by CR LF. It leaves out the user name, the password and the last
// synchronization. Not synchronized: one thread per file.

#include <string>
#include <string_view>

#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Channel/ChannelErrors.h"
#include "WinLib2/File.h"

// The whole text: the header and all fourteen settings, each line ended by CR LF.
std::string ChannelTextOf(const ChannelInfo& info);

// Applies one setting by the import rules (key compared ignoring case, both
// trimmed). A bad value leaves the setting as it was; an unknown key gives false.
bool ApplyChannelSetting(std::string_view key, std::string_view value, ChannelInfo& info);

// Writes the header and all fourteen settings at the file's position. On
// failure err holds the file's write error and part of the text is written.
void ExportChannelText(const ChannelInfo& info, Win::File& file, Win::ErrorHolder& err);

// Reads a settings text from the file's position into info, which the caller
// has prepared; settings the text does not mention or gives bad values for
// keep their values. On failure (only a first line that is not the header)
// err holds kUnknownFileFormat and info is unchanged.
void ImportChannelText(Win::File& file, ChannelInfo& info, Win::ErrorHolder& err);

// The expiry text of rule: "Never", "ActiveSync", "Interval 1d 0h 30m",
// "Week Mon-08:00 Fri-17:30".
std::string ExpireText(const ExpireInfo& rule);

// Parses an expiry text into rule; a text of no known kind, or an interval
// that sums to nothing, leaves rule as it was.
void ParseExpireText(std::string_view text, ExpireInfo& rule);
