// Any kiv: URL through the real libkivaph.so, loaded once, as a browser asks
// it: Start on a protocol object of its class factory, Read to the end,
// Terminate, Release. The store holds one channel with pages, a picture, a
// chain and a cycle of redirections. Every request must be answered with
// S_OK and the reports in their order: redirections (at most 16), at most one
// MIME type, the data with the size that Read then gives, the result S_OK.
// Kiv is neither running nor startable here: the library is a copy in a
// folder of its own and the window-message folder is private.
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Com/InternetProtocol.h"
#include "Com/ServerExports.h"
#include "FuzzKivStore.h"
#include "FuzzSupport.h"
#include "Shared/src/Protocol/ProtocolRegistration.h"
#include "WinLib2/Text.h"

namespace {

constexpr std::size_t kMostRedirections = 16;
// Far more reads than the largest answer needs in pieces of one byte.
constexpr int kMostReads = 1 << 20;

DllGetClassObjectFunction getClassObject = nullptr;
DllCanUnloadNowFunction canUnloadNow = nullptr;

class Sink final : public IInternetProtocolSink {
public:
    enum class Step { eProgress, eMime, eData, eResult };
    std::vector<Step> steps;
    std::size_t redirections = 0;
    ULONG dataSize = 0;
    bool faulty = false;
    // A host may abort at any time, also while it is told the MIME type.
    IInternetProtocol* abortAtMime = nullptr;

    HRESULT QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT Switch(PROTOCOLDATA*) override {
        faulty = true;
        return E_NOTIMPL;
    }
    HRESULT ReportProgress(ULONG code, LPCWSTR text) override {
        if (code == BINDSTATUS_REDIRECTING) {
            faulty |= !steps.empty() || text == nullptr;
            ++redirections;
        } else if (code == BINDSTATUS_MIMETYPEAVAILABLE) {
            faulty |= text == nullptr;
            steps.push_back(Step::eMime);
            if (abortAtMime != nullptr)
                abortAtMime->Abort(E_ABORT, 0);
        } else {
            faulty = true;
        }
        return S_OK;
    }
    HRESULT ReportData(DWORD flags, ULONG progress, ULONG maximum) override {
        faulty |=
            flags != (BSCF_FIRSTDATANOTIFICATION | BSCF_LASTDATANOTIFICATION | BSCF_DATAFULLYAVAILABLE) ||
            progress != maximum;
        dataSize = maximum;
        steps.push_back(Step::eData);
        return S_OK;
    }
    HRESULT ReportResult(HRESULT result, DWORD error, LPCWSTR text) override {
        faulty |= result != S_OK || error != 0 || text != nullptr;
        steps.push_back(Step::eResult);
        return S_OK;
    }

    bool InOrder() const {
        std::vector<Step> closing = {Step::eData, Step::eResult};
        std::vector<Step> typed = {Step::eMime, Step::eData, Step::eResult};
        return !faulty && redirections <= kMostRedirections && (steps == closing || steps == typed);
    }
};

class GetVerb final : public IInternetBindInfo {
public:
    HRESULT QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT GetBindInfo(DWORD* flags, BINDINFO* info) override {
        *flags = 0;
        info->dwBindVerb = BINDVERB_GET;
        return S_OK;
    }
    HRESULT GetBindString(ULONG, LPWSTR*, ULONG, ULONG*) override { return E_NOTIMPL; }
};


// The first byte of an input chooses the form of the URL that the rest
// makes (bit 0: raw 16-bit units or UTF-8; bits 1 to 3: a beginning that
// leads into each branch of the dispatch), and whether the host aborts.
unsigned char TakeForm(std::string_view& input) {
    unsigned char form = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
    if (!input.empty())
        input.remove_prefix(1);
    return form;
}

constexpr unsigned char kAbortAtMime = 16;
constexpr const char16_t* kBeginnings[] = {
    u"",
    u"kiv:",
    u"kiv:index",
    u"kiv:index?ActivateKiv.x=",
    u"kiv:top-sync.gif",
    u"kiv:/0000002A/news.site.test/",
    u"kiv:/2a/news.site.test/a",
    u"kiv:/0000002A/NEWS.site.test/index.html",
};

std::u16string UrlOf(unsigned char form, std::string_view input) {
    std::u16string url = kBeginnings[(form >> 1) & 7];
    if (form & 1) {
        // Raw 16-bit units, lone surrogates included.
        for (std::size_t at = 0; at + 1 < input.size(); at += 2)
            url += static_cast<char16_t>(static_cast<unsigned char>(input[at]) |
                                         static_cast<unsigned char>(input[at + 1]) << 8);
    } else {
        std::u16string wide = Win::ToWide(input);
        if (wide.empty())
            wide.assign(input.begin(), input.end());
        url += wide;
    }
    return url;
}


}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::path library;
    fuzz::MakeKivFolder("larkvale-fuzz-kivaph", library);
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    fuzz::Require(handle != nullptr, dlerror());
    getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, kDllGetClassObjectName));
    canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, kDllCanUnloadNowName));
    fuzz::Require(getClassObject != nullptr && canUnloadNow != nullptr, "the library's exports");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t readSize = fuzz::TakeBlockSize(input);
    unsigned char form = TakeForm(input);
    std::u16string url = UrlOf(form, input);

    IClassFactory* factory = nullptr;
    fuzz::Check(getClassObject(kKivaphClassId, IID_IClassFactory, reinterpret_cast<void**>(&factory)) == S_OK,
                "no class factory");
    IInternetProtocol* protocol = nullptr;
    fuzz::Check(
        factory->CreateInstance(nullptr, IID_IInternetProtocol, reinterpret_cast<void**>(&protocol)) == S_OK,
        "no protocol object");
    factory->Release();

    Sink sink;
    if (form & kAbortAtMime)
        sink.abortAtMime = protocol;
    GetVerb bindInfo;
    fuzz::Check(protocol->Start(url.c_str(), &sink, &bindInfo, 0, 0) == S_OK, "Start failed a GET");
    fuzz::Check(sink.InOrder(), "the reports are out of order");

    std::vector<char> buffer(readSize);
    std::size_t total = 0;
    HRESULT read = S_OK;
    for (int reads = 0; reads < kMostReads && read == S_OK; ++reads) {
        ULONG count = 0;
        read = protocol->Read(buffer.data(), static_cast<ULONG>(readSize), &count);
        fuzz::Check(count <= readSize && (read == S_OK) == (count > 0), "Read gave a wrong count");
        total += count;
    }
    fuzz::Check(read == S_FALSE, "Read did not end");
    fuzz::Check(total == sink.dataSize, "Read gave another size than the one reported");
    protocol->Terminate(0);
    fuzz::Check(protocol->Release() == 0, "the protocol object outlives its last reference");
    fuzz::Check(canUnloadNow() == S_OK, "the library cannot unload with nothing alive");
    return 0;
}
