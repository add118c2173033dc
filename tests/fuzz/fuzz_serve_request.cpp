// Any request to the gateway of kivctl serve, through the checks that it
// makes in their order (Host, Sec-Fetch-Site, a path, the token or its
// cookie) and, when they admit it, through the gateway to the real
// libkivaph.so and back to an HTTP answer. The input's first byte chooses
// the access (bit 0: open, else a token), whether the Host header is the
// input's (bit 1, else the gateway's own) and whether the cookie of the
// token comes first (bit 2); its lines are the request target, the Host
// header, the Cookie header and the Sec-Fetch-Site header. Whatever comes,
// every header value the gateway would send is one line, every address it
// sends a browser to stays on the gateway, a token never goes back out in
// an address, and the status is one the gateway knows.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzKivStore.h"
#include "FuzzSupport.h"
#include "Shared/src/Protocol/ProtocolClient.h"
#include "Shared/src/Protocol/ProtocolLibrary.h"
#include "tools/kivctl/ServeAccess.h"
#include "tools/kivctl/ServeGateway.h"

namespace {

constexpr int kPort = 8711;
constexpr std::string_view kToken = "TOKEN";

ProtocolLibrary* library = nullptr;
ProtocolClient* client = nullptr;
kivctl::Gateway* gateway = nullptr;

std::string_view TakeLine(std::string_view& input) {
    std::size_t newline = input.find('\n');
    std::string_view line = input.substr(0, newline);
    input.remove_prefix(newline == input.npos ? input.size() : newline + 1);
    return line;
}

bool IsOneLine(std::string_view value) {
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

// A path of this host: one "/" first, never "//" or "/\" that a browser
// takes for another host; without blanks or control bytes.
bool StaysOnGateway(std::string_view location) {
    if (location.empty() || location[0] != '/')
        return false;
    if (location.size() > 1 && (location[1] == '/' || location[1] == '\\'))
        return false;
    for (char c : location)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    return true;
}

bool NamesToken(std::string_view target) {
    std::size_t question = target.find('?');
    if (question == target.npos)
        return false;
    std::string query = "&" + std::string(target.substr(question + 1)) + "&";
    return query.find("&token=" + std::string(kToken) + "&") != std::string::npos;
}

void CheckReply(const kivctl::GatewayReply& reply) {
    bool known = reply.status == 200 || reply.status == 302 || reply.status == 404 || reply.status == 502;
    fuzz::Check(known, "a status the gateway does not give");
    fuzz::Check(IsOneLine(reply.contentType) && IsOneLine(reply.location), "a header value of two lines");
    if (reply.status == 302) {
        fuzz::Check(StaysOnGateway(reply.location), "a redirect that leaves the gateway");
        fuzz::Check(reply.contentType.empty(), "a redirect with a body");
    } else {
        fuzz::Check(!reply.contentType.empty(), "an answer without a type");
    }
}

void CheckAdmission(const kivctl::ServeAccess& access, std::string_view target, std::string_view cookies) {
    kivctl::Admission admission = access.Admit(target, cookies);
    switch (admission.verdict) {
        case kivctl::Admission::Verdict::eTokenTaken:
            fuzz::Check(!access.IsOpen(), "an open gateway hands out a cookie");
            fuzz::Check(StaysOnGateway(admission.location), "the token's redirect leaves the gateway");
            fuzz::Check(!NamesToken(admission.location), "the token's redirect still shows the token");
            fuzz::Check(IsOneLine(admission.setCookie), "a cookie of two lines");
            break;
        case kivctl::Admission::Verdict::eAdmitted:
            CheckReply(gateway->Answer(target));
            break;
        case kivctl::Admission::Verdict::eRefused:
            fuzz::Check(!access.IsOpen(), "an open gateway refuses");
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::path copy;
    fuzz::MakeKivFolder("larkvale-fuzz-serve", copy);
    ProtocolRegistration registration;
    registration.classId = kKivaphClassId;
    registration.libraryPath = Win::ToWide(copy.string());
    library = new ProtocolLibrary;
    Win::ErrorHolder err;
    library->Load(registration, err);
    fuzz::Require(!err, "the kiv: handler");
    client = new ProtocolClient(*library->Factory());
    gateway = new kivctl::Gateway(*client);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    unsigned char form = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
    if (!input.empty())
        input.remove_prefix(1);
    bool open = form & 1;
    std::string_view target = TakeLine(input);
    std::string_view host = TakeLine(input);
    if (!(form & 2))
        host = "127.0.0.1:8711";
    std::string cookies(TakeLine(input));
    if (form & 4)
        cookies = "kivctl-serve-8711=" + std::string(kToken) + "; " + cookies;
    std::string_view fetchSite = TakeLine(input);

    kivctl::ServeAccess access = open ? kivctl::ServeAccess::Open() : kivctl::ServeAccess(std::string(kToken), kPort);
    fuzz::Check(kivctl::IsGatewayHost("127.0.0.1:8711", kPort), "the gateway's own host refused");
    std::string path = kivctl::GatewayPath(target);
    fuzz::Check(StaysOnGateway(path), "a gateway path that leaves the gateway");
    if (!kivctl::IsGatewayHost(host, kPort) || kivctl::IsCrossSiteRequest(fetchSite) || target.empty() ||
        target[0] != '/')
        return 0;
    CheckAdmission(access, target, cookies);
    return 0;
}
