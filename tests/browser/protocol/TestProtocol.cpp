// A tiny in-process protocol server for the browser tests; see TestProtocol.h.

#include "TestProtocol.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Com/InternetProtocol.h"
#include "Com/ServerExports.h"

namespace {

// Has to equal kKivaphClassId, which the tests load by; DllGetClassObject refuses other classes.
constexpr CLSID kServedClass = {0x609CD4E5, 0x73C6, 0x4B97, {0xAC, 0x7B, 0xE1, 0xE0, 0x00, 0x79, 0xC2, 0xA4}};

// One log for the whole library, shared by its objects and kept until it is cleared or the library
// is unloaded.
std::string theLog;
// Counts factories as well as protocol objects; DllCanUnloadNow answers from it, so each
// constructor's increment needs its decrement before the delete.
int liveObjects = 0;

void Log(const std::string& line) {
    theLog += line + "\n";
}

// Keeps the low byte of each unit, which is right for ASCII only. Null gives an empty string.
std::string Narrow(const char16_t* text) {
    std::string narrow;
    for (; text && *text; ++text)
        narrow += static_cast<char>(*text);
    return narrow;
}

std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

const std::string kIndexPage = std::string("<html><head><title>") + kIndexTitle +
                               "</title></head><body><p>All channels</p><img src=\"kiv:pic.gif\">"
                               "<a href=\"/0000002A/site.test/page.html\">Channel 42</a></body></html>";
const std::string kStoredPage = std::string("<html><head><title>") + kPageTitle +
                                "</title></head><body><p>Stored text</p><img src=\"pic.gif\"></body></html>";
const std::string kNotHerePage = "<html><head><title>Not here</title></head><body>Not here</body></html>";

// Filled by position in Serve; members left out keep their defaults, which mean no read limit,
// success and no stalling.
struct Served {
    std::string mimeType;
    std::string bytes;
    std::size_t readableBytes = std::string::npos;  // Read fails after these
    HRESULT result = S_OK;
    bool stalls = false;  // Read answers S_OK without bytes for ever
};

// The redirection target of path, or empty.
std::string RedirectOf(const std::string& path) {
    if (path == "/0000002A/site.test/a")
        return "/0000002A/site.test/b";
    if (path == "/0000002A/site.test/b")
        return "/0000002A/site.test/page.html";
    // Names itself as target, so only the hop limit in Start ends this chain.
    if (path == "/loop")
        return path;
    return {};
}

// Paths are compared exactly, with or without the leading slash: kiv:index gives the index page,
// but kiv:/index ends at "Not here".
Served Serve(const std::string& path) {
    std::string picture(reinterpret_cast<const char*>(kTestPicture), sizeof kTestPicture);
    if (path == "index")
        return {"text/html", kIndexPage};
    if (path == "pic.gif" || path == "/0000002A/site.test/pic.gif")
        return {"image/gif", picture};
    if (path == "/0000002A/site.test/page.html")
        return {"text/html", kStoredPage};
    if (path == "/big") {
        std::string big(kBigSize, ' ');
        for (std::size_t at = 0; at < big.size(); ++at)
            big[at] = static_cast<char>('a' + at % 26);
        return {"text/plain", big};
    }
    // 100 bytes are announced but only 10 can be read.
    if (path == "/broken")
        return {"text/plain", std::string(100, 'x'), 10};
    if (path == "/stalling")
        return {"text/plain", "", 0, S_OK, true};
    if (path == "/failed")
        return {"text/plain", "", std::string::npos, E_FAIL};
    return {"", kNotHerePage};
}

// The URL without "kiv:" and the fragment.
std::string RequestPath(const std::string& url) {
    // For example "kiv:/big#top" becomes "/big"; without a '#', find gives npos and substr keeps
    // the whole path.
    std::string path = url.rfind("kiv:", 0) == 0 ? url.substr(4) : url;
    return path.substr(0, path.find('#'));
}

// Serves one request. Start chooses the answer and makes all its reports before it returns; Read
// then hands out the bytes from _position on. The object deletes itself when its last reference
// goes.
class Protocol final : public IInternetProtocol {
public:
    Protocol() { ++liveObjects; }

    HRESULT QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IInternetProtocolRoot || riid == IID_IInternetProtocol) {
            *out = static_cast<IInternetProtocol*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++_references; }
    // The reference of the creation, given back unlogged after the query.
    void DropCreationReference() {
        // After a successful query the count goes from 2 to 1 and the caller owns the object;
        // after a refused one it goes from 1 to 0 and the object is deleted here.
        if (--_references == 0) {
            --liveObjects;
            delete this;
        }
    }
    ULONG Release() override {
        // Kept in a local because the member is gone after the delete, while the count is still
        // returned.
        ULONG left = --_references;
        Log("Release " + std::to_string(left));
        if (left == 0) {
            --liveObjects;
            delete this;
        }
        return left;
    }

    HRESULT Start(LPCWSTR url, IInternetProtocolSink* sink, IInternetBindInfo* bindInfo, DWORD,
                  HANDLE_PTR) override {
        BINDINFO info{};
        // The size must be set before the call, since GetBindInfo rejects a record that is too
        // small.
        info.cbSize = sizeof info;
        DWORD flags = 0;
        HRESULT got = bindInfo->GetBindInfo(&flags, &info);
        // Copied before the record is released, as its contents should not be relied on
        // afterwards.
        DWORD verb = info.dwBindVerb;
        ReleaseBindInfo(&info);
        // Logged before the verb is checked, so refused requests show up too.
        Log("Start " + Narrow(url) + " verb " + std::to_string(verb));
        if (FAILED(got) || verb != BINDVERB_GET)
            return E_FAIL;
        std::string path = RequestPath(Narrow(url));
        // From /0000002A/site.test/a the first hop gives b and the second page.html, which has no
        // target and ends the loop. /loop is reported 10 times and then served under its own path.
        for (int hops = 0; hops < 10 && !RedirectOf(path).empty(); ++hops) {
            path = RedirectOf(path);
            sink->ReportProgress(BINDSTATUS_REDIRECTING, Wide("kiv:" + path).c_str());
        }
        _served = Serve(path);
        _position = 0;
        if (!_served.mimeType.empty())
            sink->ReportProgress(BINDSTATUS_MIMETYPEAVAILABLE, Wide(_served.mimeType).c_str());
        // The full length, even where Read will fail earlier.
        ULONG size = static_cast<ULONG>(_served.bytes.size());
        sink->ReportData(BSCF_FIRSTDATANOTIFICATION | BSCF_LASTDATANOTIFICATION | BSCF_DATAFULLYAVAILABLE,
                         size, size);
        // A failed answer is told here only; Start still returns S_OK, which obliges the client to
        // call Terminate.
        sink->ReportResult(_served.result, 0, nullptr);
        return S_OK;
    }
    HRESULT Continue(PROTOCOLDATA*) override { return E_NOTIMPL; }
    HRESULT Abort(HRESULT, DWORD) override { return S_OK; }
    HRESULT Terminate(DWORD) override {
        Log("Terminate");
        return S_OK;
    }
    HRESULT Suspend() override { return E_NOTIMPL; }
    HRESULT Resume() override { return E_NOTIMPL; }

    HRESULT Read(void* buffer, ULONG capacity, ULONG* count) override {
        Log("Read");
        *count = 0;
        // Must come before the limit check: the stalling answer has a limit of 0 and would
        // otherwise fail at once.
        if (_served.stalls)
            return S_OK;
        // For /broken the first Read moves the position to 10, so the second one fails here. With
        // the default limit of npos this is never reached.
        if (_position >= _served.readableBytes)
            return E_FAIL;
        // The smaller of length and limit is what can be handed out: min(100, 10) - 0 = 10 for the
        // first Read of /broken.
        std::size_t left = std::min(_served.bytes.size(), _served.readableBytes) - _position;
        // The end gets a Read of its own: the call that delivers the last bytes still returns
        // S_OK.
        if (left == 0)
            return S_FALSE;
        std::size_t copied = std::min<std::size_t>(left, capacity);
        std::memcpy(buffer, _served.bytes.data() + _position, copied);
        _position += copied;
        *count = static_cast<ULONG>(copied);
        return S_OK;
    }
    HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT LockRequest(DWORD) override { return S_OK; }
    HRESULT UnlockRequest() override { return S_OK; }

private:
    // Private, so an object can be ended only through its reference count.
    ~Protocol() = default;

    ULONG _references = 1;
    Served _served;
    std::size_t _position = 0;
};

class Factory final : public IClassFactory {
public:
    Factory() { ++liveObjects; }

    HRESULT QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++_references; }
    ULONG Release() override {
        ULONG left = --_references;
        if (left == 0) {
            // Only the last release is logged, so passing references do not disturb the lines the
            // tests compare.
            Log("Factory gone");
            --liveObjects;
            delete this;
        }
        return left;
    }

    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        *out = nullptr;
        // Refused before the log line, so a CreateInstance line stands for an object that was
        // really made.
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        Log("CreateInstance");
        Protocol* protocol = new Protocol;
        HRESULT hr = protocol->QueryInterface(riid, out);
        // Hands over to the caller, or deletes the object if the query was refused; it uses the
        // unlogged way so that no extra Release line appears.
        protocol->DropCreationReference();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return E_NOTIMPL; }

private:
    ~Factory() = default;
    ULONG _references = 1;
};

}  // namespace

extern "C" {

HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
    *ppv = nullptr;
    if (!(rclsid == kServedClass))
        return CLASS_E_CLASSNOTAVAILABLE;
    Factory* factory = new Factory;
    HRESULT hr = factory->QueryInterface(riid, ppv);
    // Gives back the creation's reference: the count goes 1, 2, 1 when the query succeeds, and to
    // 0 when it fails, which deletes the factory.
    factory->Release();
    return hr;
}

HRESULT DllCanUnloadNow() {
    // A factory still held counts too, so it has to be released before this can answer S_OK.
    HRESULT answer = liveObjects > 0 ? S_FALSE : S_OK;
    Log(answer == S_OK ? "DllCanUnloadNow S_OK" : "DllCanUnloadNow S_FALSE");
    return answer;
}

// Exported under its plain name for the lookup by kLogFunctionName. The pointer is valid only
// until the log next changes, so callers copy the text at once.
__attribute__((visibility("default"))) const char* KivTestProtocolLog() {
    return theLog.c_str();
}
__attribute__((visibility("default"))) void KivTestProtocolClearLog() {
    theLog.clear();
}
}
