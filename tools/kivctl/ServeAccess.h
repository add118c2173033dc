#pragma once
// Who may use the gateway of kivctl serve: on a machine with several
// accounts, 127.0.0.1 is open to all of them, so the gateway makes a random
// token at start and prints it in the address it shows. The request that
// brings the token in its query gets it back as a cookie of this gateway
// (HttpOnly, SameSite=Strict, path /) and a redirect to the same address
// without it; later requests show the cookie. Every other request is
// refused. An open access (kivctl serve --no-token) admits everything.
// Values only; thread-safe.

#include <optional>
#include <string>
#include <string_view>

namespace kivctl {

// The query parameter that carries the token.
inline constexpr std::string_view kTokenParameter = "token";

struct Admission {
    enum class Verdict { eAdmitted, eTokenTaken, eRefused };
    Verdict verdict = Verdict::eRefused;
    std::string location;   // eTokenTaken: the target without the token
    std::string setCookie;  // eTokenTaken: the Set-Cookie value
};

class ServeAccess {
public:
    // Admits only the holder of token; the cookie's name tells the gateway
    // on port apart from others on the same machine.
    ServeAccess(std::string token, int port);
    // Admits every request.
    static ServeAccess Open() { return ServeAccess(); }

    bool IsOpen() const { return !_token; }
    // The token; empty for an open access.
    std::string_view Token() const { return _token ? std::string_view(*_token) : std::string_view(); }

    // What to do with a request for target (path and query, as it came)
    // that brought the Cookie header cookies (empty when none).
    Admission Admit(std::string_view target, std::string_view cookies) const;

private:
    ServeAccess() = default;
    bool HoldsToken(std::string_view value) const;
    std::optional<std::string> WithoutToken(std::string_view target) const;

    std::optional<std::string> _token;
    std::string _cookieName;
};

// The value of cookie name in a Cookie header ("a=1; b=2"), or nothing.
std::optional<std::string_view> CookieValue(std::string_view cookies, std::string_view name);

}  // namespace kivctl
