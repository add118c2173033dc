#pragma once
// The second form in which a name beyond ASCII can be asked for: browsers
// send the bytes above 127 of a link as "%XX" escapes, while a page that
// wrote them in UTF-8 had them stored as they were. Values only;
// thread-safe.

#include <string>
#include <string_view>

// The name with every escape of a byte above 127 ("%80" to "%FF", either
// letter case) replaced by that byte; every other byte, other escapes
// included, stays. Empty when the name holds no such escape, so that the
// caller knows there is no second form to look up.
std::string WithHighEscapesDecoded(std::string_view name);
