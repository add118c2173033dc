/*
 * Tests the library's COM frame: which class and interfaces it hands out, how references are
 * counted, when it may be unloaded and what it writes to the registry. The tests share one loaded
 * library through HandlerSetting. Living factories and protocol objects both keep it from being
 * unloaded, so a test that failed to release one would also upset later tests that expect
 * canUnloadNow to answer S_OK.
 */
#include <gtest/gtest.h>

#include "Com/InternetProtocol.h"
#include "HandlerLibrary.h"
#include "ProtocolDriver.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"
#include "handler/ProtocolClass.h"

namespace kivaph_test {
namespace {

HandlerLibrary& Library() {
    return HandlerSetting::Get().Library();
}

// The caller owns the one reference. A failed EXPECT does not end the test, and ASSERT cannot be
// used in a function that returns a value, so callers check for null themselves.
IClassFactory* MakeFactory() {
    IClassFactory* factory = nullptr;
    EXPECT_EQ(Library().getClassObject(CLSID_OfflineProtocol, IID_IClassFactory,
                                       reinterpret_cast<void**>(&factory)),
              S_OK);
    return factory;
}

TEST(Server, OnlyTheProtocolClassHasAFactory) {
    // Pointing out at itself makes it non-null beforehand, so a null found after a refused call
    // was written by that call.
    void* out = &out;
    EXPECT_EQ(Library().getClassObject(IID_IInternetProtocol, IID_IClassFactory, &out),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);

    out = &out;
    EXPECT_EQ(Library().getClassObject(CLSID_OfflineProtocol, IID_IInternetProtocol, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // The two refused requests must not have left a counted factory behind.
    EXPECT_EQ(Library().canUnloadNow(), S_OK);

    IUnknown* unknown = nullptr;
    ASSERT_EQ(
        Library().getClassObject(CLSID_OfflineProtocol, IID_IUnknown, reinterpret_cast<void**>(&unknown)),
        S_OK);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    // Both pointers lead to one object with one count, which is why the Releases answer 1 and then
    // 0.
    EXPECT_EQ(static_cast<IUnknown*>(factory), unknown);
    EXPECT_EQ(factory->Release(), 1u);
    EXPECT_EQ(unknown->Release(), 0u);
}

TEST(Server, TheFactoryRefusesAggregationAndOtherInterfaces) {
    IClassFactory* factory = MakeFactory();
    ASSERT_NE(factory, nullptr);
    void* out = &out;
    EXPECT_EQ(factory->QueryInterface(IID_IInternetProtocol, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->LockServer(1), E_NOTIMPL);

    // Any outer object is refused before it is used.
    out = &out;
    // The factory serves as the outer object because it is an IUnknown at hand. The final Release
    // answering 0 shows that the refusal took no reference to it.
    EXPECT_EQ(factory->CreateInstance(factory, IID_IInternetProtocol, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    out = &out;
    // IClassFactory belongs to the factory, not to the objects it makes.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->Release(), 0u);
}

TEST(Server, TheProtocolObjectIsOneObjectForItsThreeInterfaces) {
    IClassFactory* factory = MakeFactory();
    ASSERT_NE(factory, nullptr);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    factory->Release();
    IInternetProtocolRoot* root = nullptr;
    IInternetProtocol* protocol = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IInternetProtocolRoot, reinterpret_cast<void**>(&root)), S_OK);
    ASSERT_EQ(unknown->QueryInterface(IID_IInternetProtocol, reinterpret_cast<void**>(&protocol)), S_OK);
    // IInternetProtocol derives from IInternetProtocolRoot, so all three pointers can be the same
    // address.
    EXPECT_EQ(static_cast<IUnknown*>(root), unknown);
    EXPECT_EQ(static_cast<IUnknown*>(protocol), unknown);
    void* out = &out;
    EXPECT_EQ(unknown->QueryInterface(IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);

    EXPECT_EQ(protocol->Continue(nullptr), E_NOTIMPL);
    EXPECT_EQ(protocol->Suspend(), E_NOTIMPL);
    EXPECT_EQ(protocol->Resume(), E_NOTIMPL);
    EXPECT_EQ(protocol->Seek(LARGE_INTEGER{0}, 0, nullptr), E_NOTIMPL);
    EXPECT_EQ(protocol->LockRequest(0), S_OK);
    EXPECT_EQ(protocol->UnlockRequest(), S_OK);
    // No Start has come before: Abort and Terminate answer S_OK even with no request to end.
    EXPECT_EQ(protocol->Abort(E_ABORT, 0), S_OK);
    EXPECT_EQ(protocol->Terminate(0), S_OK);

    // Three references are held, one from CreateInstance and two from the successful queries; the
    // failed query added none. The count falls 2, 1, 0 whichever interface Release is called
    // through.
    EXPECT_EQ(root->Release(), 2u);
    EXPECT_EQ(protocol->Release(), 1u);
    EXPECT_EQ(unknown->Release(), 0u);
}

TEST(Server, ANullOutPointerIsRefusedAndTakesNoReference) {
    IClassFactory* factory = MakeFactory();
    ASSERT_NE(factory, nullptr);
    // The interfaces asked for in this test are ones the objects do support, so the null pointer
    // is the only ground for refusal.
    EXPECT_EQ(factory->QueryInterface(IID_IClassFactory, nullptr), E_POINTER);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IInternetProtocol, nullptr), E_POINTER);
    EXPECT_EQ(Library().getClassObject(CLSID_OfflineProtocol, IID_IClassFactory, nullptr), E_POINTER);
    IInternetProtocol* protocol = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IInternetProtocol, reinterpret_cast<void**>(&protocol)),
              S_OK);
    EXPECT_EQ(protocol->QueryInterface(IID_IInternetProtocol, nullptr), E_POINTER);
    EXPECT_EQ(protocol->Release(), 0u);
    EXPECT_EQ(factory->Release(), 0u);
    // An object made for the refused CreateInstance and then forgotten would keep this at S_FALSE.
    EXPECT_EQ(Library().canUnloadNow(), S_OK);
}

TEST(Server, CanUnloadOnlyWhenNoFactoryOrProtocolObjectLives) {
    EXPECT_EQ(Library().canUnloadNow(), S_OK);
    IClassFactory* factory = MakeFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(Library().canUnloadNow(), S_FALSE);
    IInternetProtocol* protocol = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IInternetProtocol, reinterpret_cast<void**>(&protocol)),
              S_OK);
    factory->Release();
    // The factory is gone, so S_FALSE now rests on the protocol object alone.
    EXPECT_EQ(Library().canUnloadNow(), S_FALSE);
    // The count goes to 2 and back to 1. Only the Release that ends the object may change the
    // library's answer, not just any Release.
    protocol->AddRef();
    protocol->Release();
    EXPECT_EQ(Library().canUnloadNow(), S_FALSE);
    protocol->Release();
    EXPECT_EQ(Library().canUnloadNow(), S_OK);
}

TEST(Server, RegistrationNamesTheClassAndTheLibrarysOwnPath) {
    ASSERT_EQ(Library().registerServer(), S_OK);
    Win::SimpleKey scheme;
    ASSERT_TRUE(scheme.Open(Win::Registry::kLocalMachine, u"SOFTWARE\\Classes\\PROTOCOLS\\Handler\\kiv"));
    std::u16string classId;
    ASSERT_TRUE(scheme.QueryText(u"CLSID", classId));
    // This text has to match the name of the CLSID subkey opened below, since it is what leads
    // from the scheme to the server's entry.
    EXPECT_EQ(Win::ToNarrow(classId), "{609CD4E5-73C6-4B97-AC7B-E1E00079C2A4}");

    Win::SimpleKey server;
    ASSERT_TRUE(
        server.Open(Win::Registry::kLocalMachine,
                    u"SOFTWARE\\Classes\\CLSID\\{609CD4E5-73C6-4B97-AC7B-E1E00079C2A4}\\InprocServer32"));
    std::u16string path;
    ASSERT_TRUE(server.QueryText(u"", path));
    // Compares the files and not the spelling, so a path that reaches the library through a link
    // passes as well.
    EXPECT_TRUE(std::filesystem::equivalent(Win::ToNarrow(path), test::ProgramPath("libkivaph.so")))
        << Win::ToNarrow(path);
}

}  // namespace
}  // namespace kivaph_test
