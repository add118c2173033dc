#pragma once
// Profiles from the profile file's element tree. A profile that lacks a
// required element, holds a value out of its form, has an every below 1
// (other than the daily "weekday") or a start outside the years 1601 to
// 30827 is left out. Pure functions.

#include <string_view>

#include "Kiv/src/AutoSync/ProfileList.h"
#include "Kiv/src/AutoSync/XmlTreeReader.h"

// Reads element into profile; false when it is not a usable profile
// (profile then holds what was read so far).
bool ReadProfile(const XmlElement& element, AutoSyncProfile& profile);

// The usable profiles below the reader's result when that is the element
// "kiv-auto-sync-profiles", else none.
ProfileList ProfilesFromTree(const XmlElement* result);

// The profiles of a file holding bytes.
ProfileList ProfilesFromText(std::string_view bytes);
