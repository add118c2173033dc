#pragma once
// The candidates of a srcset attribute ("a.png 1x, b.png 2x"), split as
// browsers split them: a URL is a run of bytes up to a blank, so it may
// hold commas; commas at its end separate it from the next candidate; the
// descriptors after it ("2x", "480w", "(...)") run to the next comma
// outside parentheses. Descriptors are not checked. Values only;
// thread-safe.

#include <cstddef>
#include <string_view>
#include <vector>

// Where a candidate's URL stands in the attribute's value.
struct SrcsetCandidate {
    std::size_t offset;
    std::size_t length;
};

// Every candidate's URL, in the order they stand; never an empty one.
std::vector<SrcsetCandidate> SplitSrcset(std::string_view value);
