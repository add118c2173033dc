// "Show initially splash window": only a 4-byte number that is not 0 asks
// for the menu.
#ifdef KIV_STARTER_TESTS

#include <gtest/gtest.h>

#include "Platform/Registry/RegistryService.h"
#include "TestSupport.h"
#include "WinLib2/Registry.h"
#include "starter/SplashSetting.h"

namespace test {
namespace {

constexpr const char16_t* kSplashValue = u"Show initially splash window";

// One registry state and the answer expected for it. A row without a key must leave data empty
// too, or the loop would still write the value.
struct SplashCase {
    const char* what;
    bool makeKey;
    Platform::RegistryType type;
    std::string data;  // empty with makeKey: the value is missing
    bool wanted;
};

TEST(SplashSetting, OnlyANumberOtherThanZeroAsksForTheMenu) {
    using Platform::RegistryType;
    // Type and size both decide. The bytes 00 00 00 80 are 0x80000000 in a little-endian number,
    // which is negative when taken as signed, so the test has to be "not 0" rather than "greater
    // than 0". Lengths are spelled out because the data holds zero bytes.
    const SplashCase cases[] = {
        {"no key", false, RegistryType::eNumber, "", false},
        {"no value", true, RegistryType::eNumber, "", false},
        {"0", true, RegistryType::eNumber, std::string(4, '\0'), false},
        {"1", true, RegistryType::eNumber, std::string("\1\0\0\0", 4), true},
        {"a high byte only", true, RegistryType::eNumber, std::string("\0\0\0\x80", 4), true},
        {"1 big-endian", true, RegistryType::eNumberBigEndian, std::string("\0\0\0\1", 4), true},
        {"0 big-endian", true, RegistryType::eNumberBigEndian, std::string(4, '\0'), false},
        {"a number of 2 bytes", true, RegistryType::eNumber, std::string("\1\0", 2), false},
        {"the text 1", true, RegistryType::eText, std::string("1\0\0\0", 4), false},
        {"4 binary bytes", true, RegistryType::eBinary, std::string("\1\0\0\0", 4), false},
    };
    for (const SplashCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder in each round gives each row an empty registry; otherwise the "1" row could
        // answer for a later one.
        TempFolder folder;
        UseRegistryIn(folder);
        // With the key made but no data, the row tests a missing value under an existing key.
        if (c.makeKey) {
            Win::SimpleKey key;
            ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
        }
        if (!c.data.empty()) {
            ASSERT_TRUE(Platform::WriteRegistryValue(Win::Registry::kLocalMachine, Win::kKivKey, kSplashValue,
                                                     {c.type, c.data}));
        }
        EXPECT_EQ(starter::IsSplashWanted(), c.wanted);
    }
}

}  // namespace
}  // namespace test

#endif
