/*
 * Maps the request method to a bind verb once, at creation, and answers each GetBindInfo call from
 * it. A custom verb's text is copied into new task memory per call, because the caller frees it
 * with the record.
 */
#include "Shared/src/Protocol/RequestBindInfo.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "WinLib2/Text.h"

namespace {

DWORD VerbOf(std::string_view method) {
    // Letter case counts: "get" becomes BINDVERB_CUSTOM with the text "get".
    if (method == "GET")
        return BINDVERB_GET;
    if (method == "POST")
        return BINDVERB_POST;
    if (method == "PUT")
        return BINDVERB_PUT;
    return BINDVERB_CUSTOM;
}

// A task-memory copy of text for the record; null without memory.
LPWSTR TaskCopy(std::u16string_view text) {
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(char16_t)));
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
    copy[text.size()] = 0;
    return copy;
}

}  // namespace

RequestBindInfo* RequestBindInfo::Create(std::string_view method) {
    DWORD verb = VerbOf(method);
    std::u16string customVerb = verb == BINDVERB_CUSTOM ? Win::ToWide(method) : std::u16string();
    return new (std::nothrow) RequestBindInfo(verb, std::move(customVerb));
}

HRESULT RequestBindInfo::GetBindInfo(DWORD* grfBINDF, BINDINFO* pbindinfo) {
    if (grfBINDF == nullptr || pbindinfo == nullptr || pbindinfo->cbSize < kLeastBindInfoSize)
        return E_INVALIDARG;
    BINDINFO filled{};
    filled.cbSize = pbindinfo->cbSize;
    filled.dwBindVerb = _verb;
    if (_verb == BINDVERB_CUSTOM) {
        filled.szCustomVerb = TaskCopy(_customVerb);
        if (filled.szCustomVerb == nullptr)
            return E_OUTOFMEMORY;
    }
    // Copied last, so a failed TaskCopy leaves the caller's record as it was. The smaller size
    // keeps the copy within both records, whether the caller's is shorter or longer than this
    // BINDINFO.
    std::memcpy(pbindinfo, &filled, std::min<std::size_t>(pbindinfo->cbSize, sizeof(BINDINFO)));
    *grfBINDF = 0;
    return S_OK;
}
