/*
 * Builds a list of name and value pairs from header lines fed in one at a time, which Value then
 * searches in arrival order. Two flags steer AddLine: fields are stored only between a status line
 * and the next empty line. A new status line drops the stored fields and makes Complete false
 * again.
 */
#include "Platform/Http/ResponseHeaders.h"

#include "Base/AsciiText.h"

namespace Platform {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsStatusLine(std::string_view line) {
    return line.size() >= 5 && Win::EqualNoCase(line.substr(0, 5), "HTTP/");
}

}  // namespace

void ResponseHeaders::StartBlock() {
    _fields.clear();
    _started = true;
    _complete = false;
}

void ResponseHeaders::AddLine(std::string_view received) {
    std::string_view line = WithoutLineEnd(received);
    // Tested before the flags, since a status line must be accepted even after a completed block.
    if (IsStatusLine(line)) {
        StartBlock();
        return;
    }
    if (!_started || _complete)
        return;
    if (line.empty()) {
        _complete = true;
        return;
    }
    // Must precede the colon search: a continuation such as " a:b" would otherwise become a field
    // of its own.
    if (IsBlank(line.front())) {
        if (!_fields.empty()) {
            std::string& value = _fields.back().second;
            std::string_view more = Trimmed(line);
            if (!value.empty() && !more.empty())
                value += ' ';
            value += more;
        }
        return;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return;
    // Only the first colon splits, so "Host: a:80" gives the value "a:80".
    _fields.emplace_back(std::string(Trimmed(line.substr(0, colon))),
                         std::string(Trimmed(line.substr(colon + 1))));
}

std::optional<std::string> ResponseHeaders::Value(std::string_view name) const {
    for (const auto& [fieldName, value] : _fields)
        if (Win::EqualNoCase(fieldName, name))
            return value;
    return std::nullopt;
}

std::optional<std::uint32_t> ResponseHeaders::LeadingNumber(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit, so value stays far below 64-bit overflow however long the
        // text; "4294967296" gives 4294967295.
        if (value > UINT32_MAX)
            return UINT32_MAX;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace Platform
