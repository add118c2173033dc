#pragma once
// The header block of one HTTP response, built from the lines as they
// arrive. A status line starts a new block, so interim and challenged
// responses give way to the response that follows them. Accepts lines of
// any form; holds only what arrived. Not thread-safe; owned by its transfer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class ResponseHeaders {
public:
    // Takes one line with its line end as received. Lines after the blank
    // line that ends the block (trailers) are ignored until a status line.
    void AddLine(std::string_view line);
    // Yes once the blank line after a status line has arrived.
    bool Complete() const { return _complete; }
    // The value of the first header called name (compared ignoring case),
    // without surrounding blanks; continuation lines are joined with a space.
    std::optional<std::string> Value(std::string_view name) const;

    // The leading decimal digits of text as a number, saturating at the
    // largest 32-bit value; nothing when text does not begin with a digit.
    static std::optional<std::uint32_t> LeadingNumber(std::string_view text);

private:
    void StartBlock();

    std::vector<std::pair<std::string, std::string>> _fields;  // name, value
    bool _started = false;
    bool _complete = false;
};

}  // namespace Platform
