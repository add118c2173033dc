/*
 * Follows one address through its states: nothing stored, stored without a window, readable while
 * a window is open, and unreadable again once it closes. The registry and window folder belong to
 * the test's own environment, so that object has to come first.
 */
#include <gtest/gtest.h>

#include "BrowserEnvironment.h"
#include "Platform/WindowMessages/WindowClassReceiver.h"
#include "Shared/src/Protocol/BrowserAddress.h"
#include "WinLib2/Registry.h"

namespace {

TEST(BrowserAddress, IsReadOnlyWhileABrowserWindowExists) {
    test::BrowserEnvironment world;
    std::u16string address = u"unchanged";
    EXPECT_FALSE(ReadBrowserAddress(address));

    ASSERT_TRUE(WriteBrowserAddress(u"kiv:/0000002A/site.test/page.html"));
    Win::SimpleKey key;
    std::u16string stored;
    ASSERT_TRUE(key.Open(Win::Registry::kCurrentUser, u"Software\\Brindle\\KivBrowser"));
    ASSERT_TRUE(key.QueryText(u"Current Address", stored));
    EXPECT_EQ(Win::ToNarrow(stored), "kiv:/0000002A/site.test/page.html");
    // Without a window the address is a leftover of a browser that ended.
    EXPECT_FALSE(ReadBrowserAddress(address));
    // A failed read leaves the caller's string as it was.
    EXPECT_EQ(Win::ToNarrow(address), "unchanged");

    Platform::WindowClassReceiver window;
    Win::ErrorHolder err;
    // Only the window's existence under this class name matters, so its message handler does
    // nothing.
    window.Open(
        u"iexplore", [](const Platform::WindowMessage&) {}, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    ASSERT_TRUE(ReadBrowserAddress(address));
    EXPECT_EQ(Win::ToNarrow(address), "kiv:/0000002A/site.test/page.html");
    window.Close();
    EXPECT_FALSE(ReadBrowserAddress(address));
}

}  // namespace
