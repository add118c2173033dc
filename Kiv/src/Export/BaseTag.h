#pragma once
// Removing a page's base tag, so that its relative links resolve against
// the exported file's own folder. Values only; thread-safe.

#include <string>

// Removes "<base" through its ">" when both lie between the page's first
// "<head" and the "</head" after it (letter case ignored); otherwise the
// page stays as it is.
void RemoveBaseTag(std::string& page);
