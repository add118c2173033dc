#include "Shared/src/Links/SrcsetCandidates.h"

namespace {

// Tab, line feed, form feed, carriage return and space.
bool IsSrcsetSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// From the byte after a URL, past the candidate's descriptors and the comma
// that ends them; gives where the next candidate may begin.
std::size_t SkipDescriptors(std::string_view value, std::size_t at) {
    enum class State { eInDescriptor, eInParentheses, eAfterDescriptor };
    State state = State::eInDescriptor;
    while (at < value.size() && IsSrcsetSpace(value[at]))
        ++at;
    for (; at < value.size(); ++at) {
        char c = value[at];
        switch (state) {
            case State::eInDescriptor:
                if (c == ',')
                    return at + 1;
                if (IsSrcsetSpace(c))
                    state = State::eAfterDescriptor;
                else if (c == '(')
                    state = State::eInParentheses;
                break;
            case State::eInParentheses:
                if (c == ')')
                    state = State::eInDescriptor;
                break;
            case State::eAfterDescriptor:
                if (!IsSrcsetSpace(c)) {
                    state = State::eInDescriptor;
                    --at;  // read again as a descriptor's byte
                }
                break;
        }
    }
    return at;
}

}  // namespace

std::vector<SrcsetCandidate> SplitSrcset(std::string_view value) {
    std::vector<SrcsetCandidate> candidates;
    std::size_t at = 0;
    while (true) {
        while (at < value.size() && (IsSrcsetSpace(value[at]) || value[at] == ','))
            ++at;
        if (at >= value.size())
            return candidates;
        std::size_t begin = at;
        while (at < value.size() && !IsSrcsetSpace(value[at]))
            ++at;
        std::size_t end = at;
        if (value[end - 1] == ',') {
            while (value[end - 1] == ',')
                --end;  // the URL's first byte is no comma
        } else {
            at = SkipDescriptors(value, at);
        }
        candidates.push_back(SrcsetCandidate{begin, end - begin});
    }
}
