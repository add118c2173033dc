/*
 * Returns a view into the caller's text, which must outlive it.
 */
#include "Shared/src/Url/UrlFragment.h"

std::string_view WithoutFragment(std::string_view url) {
    return url.substr(0, url.find('#'));
}
