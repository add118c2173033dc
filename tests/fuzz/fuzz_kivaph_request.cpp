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
#include "FuzzSupport.h"
#include "Platform/Process/ModulePath.h"
#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "Shared/src/Protocol/ProtocolRegistration.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"

namespace {

constexpr ChannelId kChannel = 0x2A;
constexpr std::size_t kMostRedirections = 16;
// Far more reads than the largest answer needs in pieces of one byte.
constexpr int kMostReads = 1 << 20;

std::filesystem::path folder;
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

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz set-up failed: %s\n", what);
        std::exit(1);
    }
}

void MakeStore(const std::filesystem::path& dataFolder) {
    Win::SimpleKey key;
    Require(key.Create(Win::Registry::kLocalMachine, Win::kKivKey) != Win::KeyCreation::eFailed,
            "registry key");
    Require(key.SetText(u"Data Folder", Win::ToWide(dataFolder.string())), "data folder value");
    const unsigned char order[] = {5, 0, 0, 0, kChannel, 0, 0, 0};
    Require(key.SetNumber(u"Order Count", 2) && key.SetBytes(u"Order Data", order, sizeof order), "order");

    KivDb db;
    Win::ErrorHolder err;
    ChannelInfo info;
    info.SetName(u"Zpr\u00E1vy <&>");
    info.SetUrl(u"http://news.site.test/");
    db.SaveChannel(kChannel, info, err);
    Require(!err, "channel settings");
    info.SetName(u"Never synchronized");
    db.SaveChannel(5, info, err);
    Require(!err, "channel settings");

    const std::string page =
        "<html><head><base href='http://news.site.test/dir/'></head><body><a href=/a.html>a</a>"
        "<img src='http://news.site.test/i.gif'><a href=../up.html>up</a><a href='//cdn.test/x'>x</a>"
        "<script>if (a<b) x.src = '/y';</script><a href='mailto:x'>m</a></body></html>";
    const std::string picture = "GIF87a" + std::string(200, '\x01');
    KivDbClient writer(db, kChannel);
    Require(!writer.ConstructionError(), "writer");
    auto stored = [&err](const char* what) { Require(!err, what); };
    writer.StorePage("http://news.site.test/index.html", "", page.data(), std::uint32_t(page.size()), err);
    stored("a page");
    writer.StorePage("http://news.site.test/dir/p.html?q=1", "", page.data(), 40, err);
    stored("a cut page");
    writer.StorePage("http://news.site.test/empty.html", "", "", 0, err);
    stored("an empty page");
    writer.StoreObject("http://news.site.test/i.gif", "", "image/gif", picture.data(),
                       std::uint32_t(picture.size()), err);
    stored("a picture");
    const char* redirections[][2] = {{"http://news.site.test/", "http://news.site.test/index.html"},
                                     {"http://news.site.test/a", "http://news.site.test/b"},
                                     {"http://news.site.test/b", "http://news.site.test/a"},
                                     {"http://news.site.test/self", "http://news.site.test/self"}};
    for (const auto& redirection : redirections) {
        writer.StoreRedirect(redirection[0], redirection[1], err);
        stored("a redirection");
    }
    writer.Commit(err);
    stored("the commit");
}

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

void Cleanup() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "larkvale-fuzz-kivaph-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "temporary folder");
    folder = pattern;
    std::atexit(Cleanup);
    setenv("LARKVALE_REGISTRY", (folder / "registry.sqlite3").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    std::filesystem::create_directory(folder / "KivData");
    std::filesystem::create_directory(folder / "lib");
    MakeStore(folder / "KivData");

    std::filesystem::path library =
        Win::ToNarrow(Platform::ExecutableFolder()) + "/" + Win::ToNarrow(kKivaphLibraryName);
    std::filesystem::copy_file(library, folder / "lib" / library.filename());
    void* handle = dlopen((folder / "lib" / library.filename()).c_str(), RTLD_NOW | RTLD_LOCAL);
    Require(handle != nullptr, dlerror());
    getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, kDllGetClassObjectName));
    canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, kDllCanUnloadNowName));
    Require(getClassObject != nullptr && canUnloadNow != nullptr, "the library's exports");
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
