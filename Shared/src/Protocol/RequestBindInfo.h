#pragma once
// The host's bind information for one request: the verb as the platform's
// BINDINFO carries it. A COM object: it lives as long as someone holds a
// reference; Create gives the first one. Used by the thread that drives the
// request.

#include <cstddef>
#include <string>
#include <string_view>

#include "Com/InternetProtocol.h"
#include "Com/UnknownImpl.h"

// The smallest record GetBindInfo fills: it must reach past the verb and
// the custom verb's text.
inline constexpr ULONG kLeastBindInfoSize = offsetof(BINDINFO, cbstgmedData);

class RequestBindInfo final : public UnknownImpl<IInternetBindInfo, IID_IInternetBindInfo> {
public:
    // A new object for the request method ("GET", "POST", "PUT" or any
    // other, which travels as BINDVERB_CUSTOM with its text); null without
    // memory.
    static RequestBindInfo* Create(std::string_view method);

    // Fills the first cbSize bytes of *pbindinfo (at most a whole record)
    // with the verb, and *grfBINDF with 0; the caller frees the record's
    // strings with ReleaseBindInfo. E_INVALIDARG for a null pointer or a
    // cbSize below kLeastBindInfoSize, nothing filled then.
    HRESULT GetBindInfo(DWORD* grfBINDF, BINDINFO* pbindinfo) override;
    HRESULT GetBindString(ULONG, LPWSTR*, ULONG, ULONG*) override { return E_NOTIMPL; }

private:
    RequestBindInfo(DWORD verb, std::u16string customVerb)
        : _verb(verb), _customVerb(std::move(customVerb)) {}
    ~RequestBindInfo() override = default;

    DWORD _verb;
    std::u16string _customVerb;
};
