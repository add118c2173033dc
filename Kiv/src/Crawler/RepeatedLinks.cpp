#include "Kiv/src/Crawler/RepeatedLinks.h"

namespace {
// A site's shared links number in the hundreds; past this many values the
// set starts again rather than grow with a site of unique links (about a
// megabyte of values at most).
constexpr std::size_t kMostValues = 8192;
}  // namespace

bool RepeatedLinks::Offered(std::string_view origin, std::string_view value) const {
    return origin == _origin && _values.find(value) != _values.end();
}

void RepeatedLinks::Keep(std::string_view origin, std::string_view value) {
    if (origin != _origin || _values.size() >= kMostValues) {
        _values.clear();
        _origin = origin;
    }
    _values.emplace(value);
}
