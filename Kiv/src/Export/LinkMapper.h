#pragma once
// What RewriteLinks asks for each link of a page: the text that replaces it.
// Implementations state their own ownership and thread rules.

#include <string>
#include <string_view>

#include "Base/Exception.h"

class LinkMapper {
public:
    virtual ~LinkMapper() = default;
    // The replacement of one absolute link without scheme prefix. On
    // failure err holds the error and the result is empty.
    virtual std::string MapLink(std::string_view link, Win::ErrorHolder& err) = 0;
};
