/*
 * Checks how a handler for kiv: is found in the registry, and when the fallback registration takes
 * its place. A scheme key names the class and the class's server key names the library file; only
 * both together count as a registration. LoadRegisteredProtocol writes the fallback when none is
 * found, but leaves a complete one alone even if its library cannot be loaded. The last test goes
 * to ProtocolLibrary directly and covers libraries that load but do not serve the class.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "Platform/Process/ModulePath.h"
#include "Shared/src/Protocol/ProtocolClient.h"
#include "Shared/src/Protocol/ProtocolLibrary.h"
#include "Shared/src/Protocol/ProtocolRegistration.h"
#include "TestProtocolLibrary.h"
#include "WinLib2/Registry.h"

namespace {

constexpr const char16_t* kSchemeKey = u"SOFTWARE\\Classes\\PROTOCOLS\\Handler\\kiv";
constexpr const char16_t* kServerKey =
    u"SOFTWARE\\Classes\\CLSID\\{609CD4E5-73C6-4B97-AC7B-E1E00079C2A4}\\InprocServer32";

// Gives a marker instead of empty text when key or value is absent, so a missing value cannot pass
// for an empty one.
std::u16string ValueOf(const char16_t* subKey, const char16_t* name) {
    Win::SimpleKey key;
    std::u16string text;
    if (!key.Open(Win::Registry::kLocalMachine, subKey) || !key.QueryText(name, text))
        return u"(missing)";
    return text;
}

// A failed ASSERT leaves only this helper, not the calling test, which goes on with the value
// unset.
void SetValue(const char16_t* subKey, const char16_t* name, std::u16string_view text) {
    Win::SimpleKey key;
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, subKey), Win::KeyCreation::eFailed);
    ASSERT_TRUE(key.SetText(name, text));
}

class ProtocolRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseRegistryIn(_folder); }

    test::TempFolder _folder;
};

TEST_F(ProtocolRegistrationTest, AMissingRegistrationIsWrittenFromTheFallbackAndUsed) {
    ProtocolRegistration found;
    // Confirms that the test starts without a registration, so what is read back below was written
    // by the load.
    EXPECT_FALSE(FindProtocolRegistration(kKivScheme, found));

    ProtocolLibrary library;
    Win::ErrorHolder err;
    LoadRegisteredProtocol(library, kKivScheme, test::TestProtocolRegistration(), err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(Win::ToNarrow(ValueOf(kSchemeKey, u"CLSID")), "{609CD4E5-73C6-4B97-AC7B-E1E00079C2A4}");
    EXPECT_EQ(ValueOf(kServerKey, u""), test::TestProtocolPath());

    ProtocolClient client(*library.Factory());
    ProtocolAnswer answer;
    client.Fetch(u"kiv:index", "GET", answer, err);
    EXPECT_FALSE(err);
    EXPECT_EQ(Win::ToNarrow(answer.mimeType), "text/html");
}

TEST_F(ProtocolRegistrationTest, AnExistingRegistrationIsKeptAndItsFailureReported) {
    std::u16string missing = _folder.Wide("nowhere/libkivaph.so");
    // Lower case digits are deliberate: the class text must still count as well formed, or the
    // fallback would replace it and the load would succeed.
    SetValue(kSchemeKey, u"CLSID", u"{609cd4e5-73c6-4b97-ac7b-e1e00079c2a4}");
    SetValue(kServerKey, u"", missing);

    ProtocolLibrary library;
    Win::ErrorHolder err;
    LoadRegisteredProtocol(library, kKivScheme, test::TestProtocolRegistration(), err);
    ASSERT_TRUE(err);
    // rfind with position 0 tests for a prefix; the system's own message follows it and is left
    // open.
    EXPECT_EQ(Win::ToNarrow(err.Text())
                  .rfind("SharedLibrary::Load: failed to load a shared library\n\nThe system tells us:\n", 0),
              0u)
        << Win::ToNarrow(err.Text());
    EXPECT_EQ(library.Factory(), nullptr);
    // The path that failed is still registered: a load error does not bring in the fallback.
    EXPECT_EQ(ValueOf(kServerKey, u""), missing);
}

TEST_F(ProtocolRegistrationTest, AnIncompleteOrMalformedRegistrationCountsAsMissing) {
    struct Case {
        const char16_t* classText;  // null: no value
        const char16_t* path;       // null: no value
    };
    // In turn: no class, a class without braces, a class without a path, and a class whose path is
    // unusable.
    const Case cases[] = {
        {nullptr, u"/somewhere/libkivaph.so"},
        {u"609CD4E5-73C6-4B97-AC7B-E1E00079C2A4", u"/somewhere/libkivaph.so"},
        {u"{609CD4E5-73C6-4B97-AC7B-E1E00079C2A4}", nullptr},
        {u"{609CD4E5-73C6-4B97-AC7B-E1E00079C2A4}", u""},
    };
    for (const Case& c : cases) {
        // Each case needs a registry of its own, since the load at its end writes a complete
        // registration that the next case would find.
        test::TempFolder registry;
        test::UseRegistryIn(registry);
        if (c.classText)
            SetValue(kSchemeKey, u"CLSID", c.classText);
        if (c.path)
            SetValue(kServerKey, u"", c.path);
        ProtocolRegistration found;
        EXPECT_FALSE(FindProtocolRegistration(kKivScheme, found));

        ProtocolLibrary library;
        Win::ErrorHolder err;
        LoadRegisteredProtocol(library, kKivScheme, test::TestProtocolRegistration(), err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        // Both values are replaced, even one that was present: the path under /somewhere from the
        // first case does not survive.
        EXPECT_EQ(ValueOf(kServerKey, u""), test::TestProtocolPath());
        EXPECT_EQ(Win::ToNarrow(ValueOf(kSchemeKey, u"CLSID")), "{609CD4E5-73C6-4B97-AC7B-E1E00079C2A4}");
    }
}

TEST(ProtocolLibrary, RefusesLibrariesThatDoNotServeTheClass) {
    ProtocolLibrary library;
    Win::ErrorHolder err;
    // IID_IUnknown serves as a class the library does not know, so DllGetClassObject refuses it
    // although the file loads.
    library.Load({IID_IUnknown, test::TestProtocolPath()}, err);
    EXPECT_EQ(Win::ToNarrow(err.Text()), Win::ToNarrow(kNoClassFactory.Text()));
    EXPECT_EQ(library.Factory(), nullptr);

    // The C library is loaded in every process and exports no server entry.
    std::u16string notAServer = Platform::ModulePath(reinterpret_cast<const void*>(&std::fopen));
    ASSERT_FALSE(notAServer.empty());
    // The holder still carries the first refusal, which has to go before the second load reports
    // into it.
    err.Release();
    // The class is the right one this time, so the refusal comes from the missing exports.
    library.Load({kKivaphClassId, notAServer}, err);
    EXPECT_EQ(Win::ToNarrow(err.Text()), Win::ToNarrow(kNoServerExports.Text())) << Win::ToNarrow(notAServer);
}

}  // namespace
