// The redirect that takes the token out of an address: it stays on the
// gateway and in one header value, whatever the address was.

#include <gtest/gtest.h>

#include "tools/kivctl/ServeAccess.h"

namespace {

TEST(GatewayTokenRedirect, StaysOnTheGatewayAndInOneHeaderValue) {
    const kivctl::ServeAccess access("T0KEN", 8711);
    const struct {
        const char* target;
        const char* location;
    } cases[] = {
        {"/index?token=T0KEN", "/index"},
        {"//evil.example/x?token=T0KEN", "/evil.example/x"},
        {"/\\evil.example?token=T0KEN&a=1", "/evil.example?a=1"},
        {"/index?a=\x01\r\n&token=T0KEN", "/index?a=%01%0D%0A"},
    };
    for (const auto& c : cases) {
        kivctl::Admission admission = access.Admit(c.target, "");
        EXPECT_EQ(admission.verdict, kivctl::Admission::Verdict::eTokenTaken) << c.target;
        EXPECT_EQ(admission.location, c.location) << c.target;
    }
}

}  // namespace
