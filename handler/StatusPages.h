#pragma once
// The status pages: constant texts that the protocol object serves when
// nothing else can be (they need no memory of their own).

#include <string_view>

// The document is not in the store, or the request names nothing.
std::string_view DocumentNotAvailablePage();
// A source for the answer could not be allocated.
std::string_view OutOfMemoryPage();
