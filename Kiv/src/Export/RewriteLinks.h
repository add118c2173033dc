#pragma once
// Rewriting an exported page's links so that they lead to the exported
// files or to the web. Thread-safe as far as the mapper is.

#include <string>
#include <string_view>

#include "Base/Exception.h"
#include "Kiv/src/Export/LinkMapper.h"

// Removes the page's base tag, then replaces the text of every link value
// that ResolvePageLink makes absolute against pageUrl (a name without scheme
// prefix) by what mapper gives for it without its fragment, followed by the
// fragment; other values stay. The URLs of srcset candidates and the
// references of style attributes and of style elements' text are link
// values of their own. Replacements are not searched again. On
// failure err holds the mapper's error and page is as it was.
void RewriteLinks(std::string& page, std::string_view pageUrl, LinkMapper& mapper, Win::ErrorHolder& err);

// Replaces every reference of a style sheet stored under sheetUrl (a name
// without scheme prefix) that resolves as a page link does by what mapper
// gives for it, as RewriteLinks does. On failure err holds the mapper's
// error and sheet is as it was.
void RewriteStyleSheetLinks(std::string& sheet, std::string_view sheetUrl, LinkMapper& mapper,
                            Win::ErrorHolder& err);
