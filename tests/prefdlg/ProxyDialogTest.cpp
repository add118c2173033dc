// The proxy dialog: the stored value taken apart into the four edits, the
// value OK builds from them, kept protected in the registry and read back
// by the engine, and the lines under the two section labels.

#include <QImage>
#include <QTest>

#include "Kiv/src/Crawler/InternetSettings.h"
#include "Kiv/src/Crawler/ProxyRoute.h"
#include "Kiv/src/Preferences/ProxyDialog.h"
#include "Kiv/src/Preferences/ProxyText.h"
#include "PrefDlgFixture.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Secret.h"
#include "WinLib2/Window/Messages.h"

namespace prefdlg {
namespace {

struct Fields {
    std::u16string host, port, user, password;
    friend bool operator==(const Fields&, const Fields&) = default;
};

std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << Win::ToNarrow(f.host) << "|" << Win::ToNarrow(f.port) << "|" << Win::ToNarrow(f.user) << "|"
               << Win::ToNarrow(f.password);
}

class ProxyDialogTest : public PrefDlgFixture {
protected:
    static Fields Shown(Win::Dow dialog) {
        return {dialog.Child(kProxyHostEditId).Text(), dialog.Child(kProxyPortEditId).Text(),
                dialog.Child(kProxyUserEditId).Text(), dialog.Child(kProxyPasswordEditId).Text()};
    }

    // Types each field into its edit, as the keys would, and presses OK.
    static void TypeAndPressOk(Win::Dow dialog, const Fields& typed) {
        const std::pair<int, const std::u16string*> edits[] = {{kProxyHostEditId, &typed.host},
                                                               {kProxyPortEditId, &typed.port},
                                                               {kProxyUserEditId, &typed.user},
                                                               {kProxyPasswordEditId, &typed.password}};
        for (const auto& [id, text] : edits) {
            dialog.Child(id).SetText(u"");
            TypeText(WidgetOf(dialog, id), QString::fromStdU16String(*text));
        }
        PressDone(dialog);
    }

    static void StoreRaw(std::u16string_view value) {
        Win::SimpleKey key;
        ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
        ASSERT_TRUE(key.SetText(u"Proxy", value));
    }
};

// Protected or in the clear, the stored value is taken apart as the engine
// takes it.
TEST_F(ProxyDialogTest, TheStoredValueIsShownInTheFourEdits) {
    struct Case {
        std::u16string stored;
        Fields shown;
    };
    const Case cases[] = {
        {u"", {}},
        {u"http://proxy.example:8080", {u"proxy.example", u"8080", u"", u""}},
        {u"http://me:p@ss@10.0.0.1:3128", {u"10.0.0.1", u"3128", u"me", u"p@ss"}},
        {u"http://host", {u"host", u"", u"", u""}},
    };
    for (const Case& c : cases) {
        for (const bool protect : {true, false}) {
            SCOPED_TRACE(Win::ToNarrow(c.stored) + (protect ? " protected" : " in the clear"));
            StoreRaw(protect ? Win::ProtectSecret(c.stored) : c.stored);
            WhenRunning([&](Win::Dow dialog) {
                EXPECT_EQ(Shown(dialog), c.shown);
                const Win::Edit password(dialog.Child(kProxyPasswordEditId).Handle());
                EXPECT_EQ(password.ShownText(), std::u16string(c.shown.password.size(), u'*'));
                dialog.Post(Win::kWmClose);
            });
            EXPECT_FALSE(RunProxyDialog(Win::Dow()));
        }
    }
}

// A user name counts only with a password; no host means no proxy.
TEST_F(ProxyDialogTest, OkStoresTheValueBuiltFromTheEditsProtected) {
    struct Case {
        Fields typed;
        std::u16string value;
        std::string proxyName;
        bool authorization;
    };
    const Case cases[] = {
        {{u"proxy", u"8080", u"me", u"secret"}, u"http://me:secret@proxy:8080", "proxy:8080", true},
        {{u"proxy", u"", u"me", u"secret"}, u"http://me:secret@proxy", "proxy", true},
        {{u"proxy", u"8080", u"me", u""}, u"http://proxy:8080", "proxy:8080", false},
        {{u"proxy", u"8080", u"", u"secret"}, u"http://proxy:8080", "proxy:8080", false},
        {{u"", u"8080", u"me", u"secret"}, u"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Win::ToNarrow(c.value));
        StoreRaw(Win::ProtectSecret(u"http://old:1"));
        WhenRunning([&](Win::Dow dialog) { TypeAndPressOk(dialog, c.typed); });
        EXPECT_TRUE(RunProxyDialog(Win::Dow()));
        const std::u16string stored = StoredText(u"Proxy");
        EXPECT_EQ(Win::UnprotectSecret(stored), c.value);
        if (!c.value.empty()) {
            EXPECT_EQ(stored.find(u"proxy"), std::u16string::npos) << "stored in the clear";
        } else {
            EXPECT_EQ(stored, u"");
        }
        EXPECT_EQ(ProxySetting(), c.value);
        const ProxyRoute route = ProxyRouteOf(ProxySetting());
        EXPECT_EQ(route.proxyName, c.proxyName);
        EXPECT_EQ(!route.extraHeaders.empty(), c.authorization);
    }
}

// The port edit takes digits only; the host takes any text and comes back
// as typed when the dialog is opened again.
TEST_F(ProxyDialogTest, AHostAndPortOfAnyTextAreSavedAsTheEditsTakeThem) {
    const std::u16string host = u"pr\u00f8xy \u4ee3\u7406-1";
    WhenRunning([&](Win::Dow dialog) { TypeAndPressOk(dialog, {host, u"8a0-8x", u"", u""}); });
    EXPECT_TRUE(RunProxyDialog(Win::Dow()));
    EXPECT_EQ(ProxySetting(), u"http://" + host + u":808");
    WhenRunning([&](Win::Dow dialog) {
        EXPECT_EQ(Shown(dialog), (Fields{host, u"808", u"", u""}));
        dialog.Post(Win::kWmClose);
    });
    EXPECT_FALSE(RunProxyDialog(Win::Dow()));
}

TEST_F(ProxyDialogTest, CancelChangesNothing) {
    const std::u16string stored = Win::ProtectSecret(u"http://a:b@host:1");
    StoreRaw(stored);
    WhenRunning([](Win::Dow dialog) {
        dialog.Child(kProxyHostEditId).SetText(u"other");
        dialog.Post(Win::kWmClose);
    });
    EXPECT_FALSE(RunProxyDialog(Win::Dow()));
    EXPECT_EQ(StoredText(u"Proxy"), stored);
}

TEST_F(ProxyDialogTest, AskProxyAnswersTheNewTextWithoutStoringIt) {
    std::u16string proxy = u"http://host:1";
    WhenRunning([](Win::Dow dialog) {
        EXPECT_EQ(WindowWidget(dialog)->windowTitle(), "HTTP Proxy settings");
        TypeAndPressOk(dialog, {u"next", u"2", u"", u""});
    });
    EXPECT_TRUE(AskProxy(Win::Dow(), proxy));
    EXPECT_EQ(proxy, u"http://next:2");
    EXPECT_EQ(StoredText(u"Proxy"), u"<none>");
}

// Each section label has a line as wide as itself 2 pixels below it; the
// rows just above and below the line are background.
TEST_F(ProxyDialogTest, ALineRunsUnderEachSectionLabel) {
    WhenRunning([this](Win::Dow dialog) {
        Screenshot(dialog, "proxy");
        const QImage picture = WindowWidget(dialog)->grab().toImage();
        const QRgb background = picture.pixel(picture.width() - 2, picture.height() - 2);
        for (int label : {kProxyAddressLabelId, kProxyAuthorizationLabelId}) {
            SCOPED_TRACE(label);
            // The picture holds the whole dialog, caption strip and all.
            const Win::Rect place = WinQt::FromQRect(WindowWidget(dialog.Child(label))->geometry());
            const int y = place.bottom + 2;
            for (int x = place.left; x < place.right; ++x) {
                ASSERT_EQ(picture.pixel(x, y), qRgb(0, 0, 0)) << x;
                ASSERT_EQ(picture.pixel(x, y - 1), background) << x;
                ASSERT_EQ(picture.pixel(x, y + 1), background) << x;
            }
            EXPECT_EQ(picture.pixel(place.left - 1, y), background);
            EXPECT_EQ(picture.pixel(place.right, y), background);
        }
        dialog.Post(Win::kWmClose);
    });
    std::u16string proxy;
    AskProxy(Win::Dow(), proxy);
}

}  // namespace
}  // namespace prefdlg
