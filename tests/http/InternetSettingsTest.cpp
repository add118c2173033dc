#include "Kiv/src/Crawler/InternetSettings.h"

#include <gtest/gtest.h>

#include "ChildProgram.h"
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

// The time limit is kept between requests while the registry is unchanged;
// a value another process sets is still seen by the very next request.
TEST(InternetSettings, TimeLimitSetByAnotherProcessIsSeenAtTheNextUse) {
    test::TempFolder folder;
    test::UseRegistryIn(folder);
    auto setInOtherProcess = [](const std::string& seconds) {
        return test::ChildProgram("http_SetTimeOut", {seconds}, test::ChildPipes{}).Finish(test::kChildBound);
    };
    ASSERT_EQ(setInOtherProcess("9"), 0);
    EXPECT_EQ(NetworkTimeLimit(), 9000ms);
    EXPECT_EQ(NetworkTimeLimit(), 9000ms);
    ASSERT_EQ(setInOtherProcess("3"), 0);
    EXPECT_EQ(NetworkTimeLimit(), 3000ms);
    Win::SimpleKey key;
    ASSERT_TRUE(key.Open(Win::Registry::kLocalMachine, Win::kKivKey));
    ASSERT_TRUE(key.SetText(u"TimeOut", u"3"));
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
