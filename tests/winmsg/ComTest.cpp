/*
 * Checks the COM helpers from three sides: GUIDs against their text, what ReleaseBindInfo gives
 * back, and the reference counting of UnknownImpl. The tests see ownership through small probes:
 * CountedUnknown keeps its count readable after the last release, and CountedProtocol sets a flag
 * owned by the test when it is destroyed. Both objects start with one reference, which the test
 * either hands to a record or gives up itself at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "Com/Guid.h"
#include "Com/InternetProtocol.h"
#include "Com/UnknownImpl.h"
#include "WinLib2/Text.h"

namespace {

TEST(Guid, TheStandardIdentifiersHaveTheirRegistryText) {
    struct Case {
        const IID& iid;
        const char* text;
    };
    const Case cases[] = {
        {IID_IUnknown, "{00000000-0000-0000-C000-000000000046}"},
        {IID_IClassFactory, "{00000001-0000-0000-C000-000000000046}"},
        {IID_IInternetBindInfo, "{79EAC9E1-BAF9-11CE-8C82-00AA004BA90B}"},
        {IID_IInternetProtocolRoot, "{79EAC9E3-BAF9-11CE-8C82-00AA004BA90B}"},
        {IID_IInternetProtocol, "{79EAC9E4-BAF9-11CE-8C82-00AA004BA90B}"},
        {IID_IInternetProtocolSink, "{79EAC9E5-BAF9-11CE-8C82-00AA004BA90B}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Win::ToNarrow(Com::GuidText(c.iid)), c.text);
        GUID parsed;
        ASSERT_TRUE(Com::ParseGuid(Win::ToWide(c.text), parsed)) << c.text;
        EXPECT_TRUE(parsed == c.iid) << c.text;
        // Compares addresses with values: two rows may be equal when they name the same constant
        // and not otherwise, so a value copied by mistake from one identifier to another shows
        // here.
        for (const Case& other : cases)
            EXPECT_EQ(&other.iid == &c.iid, other.iid == c.iid) << c.text;
    }
}

TEST(Guid, ParsingTakesEitherCaseAndRefusesAnythingElse) {
    GUID parsed;
    ASSERT_TRUE(Com::ParseGuid(u"{609cd4e5-73c6-4b97-ac7b-e1e00079c2a4}", parsed));
    EXPECT_EQ(parsed.Data1, 0x609CD4E5u);
    EXPECT_EQ(parsed.Data2, 0x73C6u);
    EXPECT_EQ(parsed.Data3, 0x4B97u);
    // The last two groups of the text are bytes in reading order: AC7B gives AC and 7B, and
    // E1E00079C2A4 the other six. The first three groups are numbers and are compared as such.
    const std::uint8_t tail[8] = {0xAC, 0x7B, 0xE1, 0xE0, 0x00, 0x79, 0xC2, 0xA4};
    EXPECT_EQ(std::memcmp(parsed.Data4, tail, 8), 0);

    // Most of these differ from a good text in one place. The one with the hyphen before the
    // closing brace still has 38 characters and four hyphens, so counting them is not enough:
    // their positions matter.
    const char16_t* refused[] = {
        u"",
        u"609CD4E5-73C6-4B97-AC7B-E1E00079C2A4",
        u"{609CD4E5-73C6-4B97-AC7B-E1E00079C2A4",
        u"{609CD4E5-73C6-4B97-AC7B-E1E00079C2A4}x",
        u"{609CD4E5+73C6-4B97-AC7B-E1E00079C2A4}",
        u"{609CD4E573C6-4B97-AC7B-E1E00079C2A4-}",
        u"{609CD4G5-73C6-4B97-AC7B-E1E00079C2A4}",
        u"{609CD4E5-73C6-4B97-AC7B-E1E00079C2 4}",
        u"(609CD4E5-73C6-4B97-AC7B-E1E00079C2A4)",
    };
    for (const char16_t* text : refused) {
        // Starts from a GUID that is not zero, so the second check proves that a refused text
        // clears the result instead of leaving the old value in it.
        parsed = IID_IInternetProtocol;
        EXPECT_FALSE(Com::ParseGuid(text, parsed)) << Win::ToNarrow(text);
        EXPECT_TRUE(parsed == GUID{}) << Win::ToNarrow(text);
    }
}

// Counts its references; what ReleaseBindInfo must give back.
class CountedUnknown final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++count; }
    // Does not delete at zero, because these objects live on the stack of the test, which reads
    // the count afterwards.
    ULONG Release() override { return --count; }
    // The first reference is the one handed to the record. A count of 0 then means exactly one
    // release; a second would wrap the unsigned count to its largest value.
    ULONG count = 1;
};

// Copies text and a closing zero into task memory, as a BINDINFO owns its strings; "extra" takes
// (5 + 1) * 2 = 12 bytes. Whoever holds the record must free the copy.
char16_t* TaskText(std::u16string_view text) {
    auto* copy = static_cast<char16_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(char16_t)));
    std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
    copy[text.size()] = 0;
    return copy;
}

TEST(ReleaseBindInfo, FreesWhatTheRecordHoldsAndKeepsItsSize) {
    CountedUnknown unknown, stream, forRelease;
    BINDINFO info{};
    info.cbSize = sizeof info;
    info.szExtraInfo = TaskText(u"extra");
    info.szCustomVerb = TaskText(u"PROPFIND");
    info.dwBindVerb = BINDVERB_CUSTOM;
    info.pUnk = &unknown;
    info.stgmedData.tymed = TYMED_ISTREAM;
    info.stgmedData.pstm = &stream;
    ReleaseBindInfo(&info);  // the sanitizer build reports the strings if they leak

    EXPECT_EQ(unknown.count, 0u);
    EXPECT_EQ(stream.count, 0u);
    EXPECT_EQ(info.cbSize, sizeof info);
    // The comparison covers the whole record, so a pointer or a tymed left behind fails it. Only
    // cbSize may differ from zero.
    BINDINFO cleared{};
    cleared.cbSize = sizeof info;
    EXPECT_EQ(std::memcmp(&info, &cleared, sizeof info), 0);

    // Data with its own releaser is given back through it only.
    info.stgmedData.tymed = TYMED_HGLOBAL;
    // The handle is the address of a stack object, so freeing it rather than calling
    // pUnkForRelease would be an invalid free.
    info.stgmedData.hGlobal = &stream;
    info.stgmedData.pUnkForRelease = &forRelease;
    ReleaseBindInfo(&info);
    EXPECT_EQ(forRelease.count, 0u);

    info.stgmedData.tymed = TYMED_HGLOBAL;
    // The release before left pUnkForRelease null, so this time the memory itself has to be freed.
    // The null record after it must be accepted without effect.
    info.stgmedData.hGlobal = CoTaskMemAlloc(16);
    ReleaseBindInfo(&info);
    ReleaseBindInfo(nullptr);
    EXPECT_EQ(info.stgmedData.hGlobal, nullptr);
}

// The smallest object over UnknownImpl: a protocol object that tells when
// it is destroyed.
class CountedProtocol final
    : public UnknownImpl<IInternetProtocol, IID_IInternetProtocolRoot, IID_IInternetProtocol> {
public:
    explicit CountedProtocol(bool& destroyed) : _destroyed(destroyed) {}

    HRESULT Start(LPCWSTR, IInternetProtocolSink*, IInternetBindInfo*, DWORD, HANDLE_PTR) override {
        return E_NOTIMPL;
    }
    HRESULT Continue(PROTOCOLDATA*) override { return E_NOTIMPL; }
    HRESULT Abort(HRESULT, DWORD) override { return E_NOTIMPL; }
    HRESULT Terminate(DWORD) override { return E_NOTIMPL; }
    HRESULT Suspend() override { return E_NOTIMPL; }
    HRESULT Resume() override { return E_NOTIMPL; }
    HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT LockRequest(DWORD) override { return E_NOTIMPL; }
    HRESULT UnlockRequest() override { return E_NOTIMPL; }

private:
    // Being private, it keeps the object off the stack and out of a plain delete: the last Release
    // ends it. The flag must outlive the object, since it is written here.
    ~CountedProtocol() override { _destroyed = true; }
    bool& _destroyed;
};

TEST(UnknownImpl, AnswersItsInterfacesAsOnePointerAndRefusesTheRest) {
    bool destroyed = false;
    auto* protocol = new CountedProtocol(destroyed);
    for (const IID* iid : {&IID_IUnknown, &IID_IInternetProtocolRoot, &IID_IInternetProtocol}) {
        void* out = nullptr;
        ASSERT_EQ(protocol->QueryInterface(*iid, &out), S_OK);
        EXPECT_EQ(out, static_cast<IInternetProtocol*>(protocol));
        // A successful query adds a reference, so the count was 2 and falls back to the 1 that the
        // test holds.
        EXPECT_EQ(protocol->Release(), 1u);
    }
    for (const IID* iid : {&IID_IClassFactory, &IID_IInternetProtocolSink, &IID_IInternetBindInfo}) {
        // Points somewhere at first, so that the null afterwards must come from the refusing call.
        void* out = &out;
        EXPECT_EQ(protocol->QueryInterface(*iid, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(protocol->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(protocol->AddRef(), 2u);
    EXPECT_EQ(protocol->Release(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(protocol->Release(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST(UnknownImpl, TheCountStaysExactWhenThreadsShareTheObject) {
    bool destroyed = false;
    auto* protocol = new CountedProtocol(destroyed);
    // Four threads make 20000 pairs each, 80000 in all, while the test keeps its own reference, so
    // the count cannot reach zero before the threads are joined. A lost update would destroy the
    // object early or leave the last Release with a result other than 0.
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([protocol] {
            for (int i = 0; i < kRounds; ++i) {
                protocol->AddRef();
                protocol->Release();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(protocol->Release(), 0u);
    EXPECT_TRUE(destroyed);
}

}  // namespace
