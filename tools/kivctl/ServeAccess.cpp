#include "tools/kivctl/ServeAccess.h"

#include <vector>

#include "Platform/Protect/RandomToken.h"
#include "tools/kivctl/ServeGateway.h"

namespace kivctl {
namespace {

std::string_view Trimmed(std::string_view text) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == text.npos)
        return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The pieces of text between separators, empty ones included.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t begin = 0;;) {
        std::size_t end = text.find(separator, begin);
        pieces.push_back(text.substr(begin, end == text.npos ? text.npos : end - begin));
        if (end == text.npos)
            return pieces;
        begin = end + 1;
    }
}

}  // namespace

ServeAccess::ServeAccess(std::string token, int port)
    : _token(std::move(token)), _cookieName("kivctl-serve-" + std::to_string(port)) {}

bool ServeAccess::HoldsToken(std::string_view value) const {
    return _token && !_token->empty() && Platform::SameSecret(value, *_token);
}

// The token in the query wins over a cookie, so that the address the
// gateway printed always leads to the page without the token.
Admission ServeAccess::Admit(std::string_view target, std::string_view cookies) const {
    Admission admission;
    if (IsOpen()) {
        admission.verdict = Admission::Verdict::eAdmitted;
    } else if (std::optional<std::string> rest = WithoutToken(target)) {
        admission.verdict = Admission::Verdict::eTokenTaken;
        // A target of "//host/..." or with control bytes must not become an
        // address of another host nor a header of two lines.
        admission.location = GatewayPath(*rest);
        admission.setCookie = _cookieName + "=" + *_token + "; HttpOnly; SameSite=Strict; Path=/";
    } else if (std::optional<std::string_view> cookie = CookieValue(cookies, _cookieName);
               cookie && HoldsToken(*cookie)) {
        admission.verdict = Admission::Verdict::eAdmitted;
    }
    return admission;
}

// Target without the query parameters that carry this token; nothing when
// it has none.
std::optional<std::string> ServeAccess::WithoutToken(std::string_view target) const {
    std::size_t question = target.find('?');
    if (question == target.npos)
        return std::nullopt;
    std::string rest;
    bool taken = false;
    for (std::string_view parameter : Pieces(target.substr(question + 1), '&')) {
        std::size_t equals = parameter.find('=');
        if (equals != parameter.npos && parameter.substr(0, equals) == kTokenParameter &&
            HoldsToken(parameter.substr(equals + 1))) {
            taken = true;
            continue;
        }
        rest += (rest.empty() ? "" : "&") + std::string(parameter);
    }
    if (!taken)
        return std::nullopt;
    return std::string(target.substr(0, question)) + (rest.empty() ? "" : "?" + rest);
}

std::optional<std::string_view> CookieValue(std::string_view cookies, std::string_view name) {
    for (std::string_view piece : Pieces(cookies, ';')) {
        piece = Trimmed(piece);
        std::size_t equals = piece.find('=');
        if (equals != piece.npos && piece.substr(0, equals) == name)
            return piece.substr(equals + 1);
    }
    return std::nullopt;
}

}  // namespace kivctl
