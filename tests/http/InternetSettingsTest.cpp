#include "Kiv/src/Crawler/InternetSettings.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Secret.h"

using namespace std::chrono_literals;

TEST(InternetSettings, TimeLimitIsReadAtEveryUseWithItsDefault) {
    test::TempFolder folder;
    test::UseRegistryIn(folder);
    EXPECT_EQ(NetworkTimeLimit(), 120000ms);
    Win::SimpleKey key;
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
    key.SetNumber(u"TimeOut", 7);
    EXPECT_EQ(NetworkTimeLimit(), 7000ms);
    key.SetNumber(u"TimeOut", 0xFFFFFFFF);
    EXPECT_EQ(NetworkTimeLimit(), 4294967295000ms);
    key.SetText(u"TimeOut", u"30");
    EXPECT_EQ(NetworkTimeLimit(), 120000ms);
}

TEST(InternetSettings, ProxyIsUnprotectedOrTakenAsWritten) {
    test::TempFolder folder;
    test::UseRegistryIn(folder);
    EXPECT_EQ(ProxySetting(), u"");
    Win::SimpleKey key;
    ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
    key.SetText(u"Proxy", Win::ProtectSecret(u"http://u:p@proxy.test:8080"));
    EXPECT_EQ(ProxySetting(), u"http://u:p@proxy.test:8080");
    key.SetText(u"Proxy", u"http://proxy.test");
    EXPECT_EQ(ProxySetting(), u"http://proxy.test");
    key.SetNumber(u"Proxy", 5);
    EXPECT_EQ(ProxySetting(), u"");
}
