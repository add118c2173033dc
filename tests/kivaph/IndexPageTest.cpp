/*
 * Fetches kiv:index and its variants through the loaded handler library and compares the HTML, and
 * in places the sink reports, with pages put together from an expected header, rows and footer.
 * Set-up empties the store; a test then saves channels and an order into it and asks for the page,
 * so what it expects depends only on what it saved. The activation tests leave the store empty and
 * look at a side effect instead: the window messages a fetch posted to KivClass, which a receiver
 * opened in set-up collects once the fetch has returned.
 */
#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "ExpectedPages.h"
#include "HandlerLibrary.h"
#include "Platform/WindowMessages/WindowClassReceiver.h"
#include "ProtocolDriver.h"
#include "StoreBuilder.h"

namespace kivaph_test {
namespace {

class IndexPage : public ::testing::Test {
protected:
    // The tests of the binary share one data folder and one registry, so channels or an order left
    // by an earlier test would show up as extra or moved rows.
    void SetUp() override { HandlerSetting::Get().EmptyStore(); }

    static Fetched Get(const std::u16string& url) {
        return Fetch(HandlerSetting::Get().Library().getClassObject, url);
    }
    // An index page is announced by its type, then one data report with the page's byte count as
    // both progress and maximum, then the result. A redirection or a second type report makes the
    // comparison fail.
    static std::vector<SinkReport> HtmlReports(const std::string& page) {
        std::vector<SinkReport> reports = {MimeReport("text/html")};
        for (const SinkReport& report : ClosingReports(static_cast<ULONG>(page.size())))
            reports.push_back(report);
        return reports;
    }

    KivDb _db;
};

TEST_F(IndexPage, AnEmptyStoreHasNoChannelsToBrowse) {
    // The word index is matched without regard to case, and a fragment, a query or further letters
    // after it, as in kiv:indexes, do not change the page.
    for (const char16_t* url :
         {u"kiv:index", u"kiv:INDEX", u"kiv:Index#x", u"kiv:indexes", u"kiv:index?x=1"}) {
        Fetched fetched = Get(url);
        EXPECT_EQ(fetched.start, S_OK);
        EXPECT_EQ(fetched.bytes, kNoChannelsPage) << Win::ToNarrow(url);
        EXPECT_EQ(fetched.reports, HtmlReports(kNoChannelsPage)) << Win::ToNarrow(url);
    }
}

TEST_F(IndexPage, ListsTheChannelsInTheUsersOrderThenTheRest) {
    SaveChannel(_db, 5, u"Five", u"http://five.site.test/today/");
    SaveChannel(_db, 9, u"Nine", u"https://nine.site.test/");
    SaveChannel(_db, 2, u"Two", u"two.site.test/start");
    SaveOrder({9, 5});
    // Two is missing from the order and comes last, although its id is the lowest. A link is the
    // id in eight digits and the address without its scheme; Two was saved without one and is used
    // as it stands.
    std::string expected = kIndexHeader + IndexRowText(1, "/00000009/nine.site.test/", "Nine") +
                           IndexRowText(2, "/00000005/five.site.test/today/", "Five") +
                           IndexRowText(3, "/00000002/two.site.test/start", "Two") + kIndexFooter;
    Fetched fetched = Get(u"kiv:index");
    EXPECT_EQ(fetched.bytes, expected);
    EXPECT_EQ(fetched.reports, HtmlReports(expected));

    // An order naming channels that are gone, or none at all, still lists every channel.
    SaveOrder({7, 2});
    fetched = Get(u"kiv:index");
    // Channel 7 does not exist and must not use up a row number, so Two is row 1 and begins right
    // where the header ends.
    EXPECT_EQ(fetched.bytes.find(IndexRowText(1, "/00000002/two.site.test/start", "Two")),
              kIndexHeader.size());
    SaveOrder({});
    fetched = Get(u"kiv:index");
    // Without an order the sequence of the rows is left open; each name only has to occur as the
    // text of a link.
    for (const char* row : {"Two", "Five", "Nine"})
        EXPECT_NE(fetched.bytes.find(std::string(">") + row + "</a>"), std::string::npos) << row;
}

// The order is kept between index pages while the registry is unchanged.
TEST_F(IndexPage, AnOrderChangedByAnotherProcessShowsOnTheNextPage) {
    SaveChannel(_db, 5, u"Five", u"http://five.site.test/");
    SaveChannel(_db, 9, u"Nine", u"http://nine.site.test/");
    SaveOrder({9, 5});
    std::string nineFirst = kIndexHeader + IndexRowText(1, "/00000009/nine.site.test/", "Nine") +
                            IndexRowText(2, "/00000005/five.site.test/", "Five") + kIndexFooter;
    ASSERT_EQ(Get(u"kiv:index").bytes, nineFirst);
    // The repeated fetch lets the handler answer from the order it kept, so that the change below
    // meets a kept order and not a first read.
    ASSERT_EQ(Get(u"kiv:index").bytes, nineFirst);
    // The child has ended before the next fetch, so its new order, 5 before 9, is already in the
    // registry.
    ASSERT_EQ(test::RunProgram("kivctl", {"reverse"}).exitCode, 0);
    EXPECT_EQ(Get(u"kiv:index").bytes, kIndexHeader + IndexRowText(1, "/00000005/five.site.test/", "Five") +
                                           IndexRowText(2, "/00000009/nine.site.test/", "Nine") + kIndexFooter);
}

TEST_F(IndexPage, NamesAreWrittenAsCharacterReferencesAndLinksStayInTheirAttribute) {
    SaveChannel(_db, 1, u"Zpr\u00E1vy \u010Cesko \u0161\u017E\u00FD \U0001F426", u"http://cz.site.test/");
    SaveChannel(_db, 2, u"<b>Tom & \"Jerry\"</b>", u"http://x.site.test/a?b=1&c=\"2\"><script>");
    SaveChannel(_db, 3, u"Caf\u00E9", u"http://caf\u00E9.site.test/");
    SaveOrder({1, 2, 3});
    // In a name a character beyond ASCII becomes one decimal reference: U+00E1 gives 225, and
    // U+1F426, two units in UTF-16, gives the single 128038. In a link the markup characters are
    // escaped too, but the accented letter stays as its UTF-8 bytes C3 A9.
    std::string expected =
        kIndexHeader +
        IndexRowText(1, "/00000001/cz.site.test/", "Zpr&#225;vy &#268;esko &#353;&#382;&#253; &#128038;") +
        IndexRowText(2, "/00000002/x.site.test/a?b=1&amp;c=&quot;2&quot;&gt;&lt;script&gt;",
                     "&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;") +
        IndexRowText(3, "/00000003/caf\xC3\xA9.site.test/", "Caf&#233;") + kIndexFooter;
    EXPECT_EQ(Get(u"kiv:index").bytes, expected);
}

TEST_F(IndexPage, ChannelsThatDoNotLoadAreLeftOut) {
    SaveChannel(_db, 4, u"Four", u"http://four.site.test/");
    SaveChannel(_db, 6, u"Six", u"http://six.site.test/");
    std::filesystem::path six = HandlerSetting::Get().DataFolder() / "00000006.info.sw";
    // Six's file stays in the folder with contents that do not load. The page must drop its row
    // and show no error.
    test::WriteWholeFile(six, "?");
    std::string expected = kIndexHeader + IndexRowText(1, "/00000004/four.site.test/", "Four") + kIndexFooter;
    EXPECT_EQ(Get(u"kiv:index").bytes, expected);
    // With neither channel loading, the page is the one of an empty store, although Six's file is
    // still there.
    std::filesystem::remove(HandlerSetting::Get().DataFolder() / "00000004.info.sw");
    EXPECT_EQ(Get(u"kiv:index").bytes, kNoChannelsPage);
}

// Activation, with a receiver of this test for Kiv's window class.
class Activation : public IndexPage {
protected:
    void SetUp() override {
        IndexPage::SetUp();
        Win::ErrorHolder err;
        _kiv.Open(
            u"KivClass", [this](const Platform::WindowMessage& message) { _posted.push_back(message); }, err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }

    // The messages that reached Kiv's window for url.
    std::vector<std::uint32_t> PostedFor(const std::u16string& url) {
        // Messages from an earlier url would otherwise be counted for this one.
        _posted.clear();
        // Posting a message must not alter the answer: the store is empty, so the page is the same
        // with and without an activation.
        EXPECT_EQ(Get(url).bytes, kNoChannelsPage) << Win::ToNarrow(url);
        _kiv.DispatchWaiting();
        std::vector<std::uint32_t> numbers;
        for (const Platform::WindowMessage& message : _posted) {
            EXPECT_EQ(message.wParam, 0u);
            EXPECT_EQ(message.lParam, 0);
            numbers.push_back(message.message);
        }
        return numbers;
    }

    Platform::WindowClassReceiver _kiv;
    std::vector<Platform::WindowMessage> _posted;
};

TEST_F(Activation, TheBannersXTellsSynchronizeFromBringToFront) {
    struct Case {
        const char16_t* url;
        std::vector<std::uint32_t> posted;
    };
    // An x of 60 is the last to give 1046 and 61 the first to give 1047. A missing number counts
    // as low, a sign is accepted, and a number too long for its type stays on its side: the long
    // run of 9s gives 1047, its negative 1046. The parameter's name must match in case, though
    // index need not, and it has no effect after a #.
    const Case cases[] = {
        {u"kiv:index?ActivateKiv.x=30&ActivateKiv.y=25", {1046}},
        {u"kiv:index?ActivateKiv.x=60&ActivateKiv.y=25", {1046}},
        {u"kiv:index?ActivateKiv.x=61&ActivateKiv.y=25", {1047}},
        {u"kiv:index?ActivateKiv.x=125&amp;ActivateKiv.y=25", {1047}},
        {u"kiv:index?ActivateKiv.x=", {1046}},
        {u"kiv:index?ActivateKiv.x=-70", {1046}},
        {u"kiv:index?ActivateKiv.x=+61", {1047}},
        {u"kiv:index?ActivateKiv.x=99999999999999999999", {1047}},
        {u"kiv:index?ActivateKiv.x=-99999999999999999999", {1046}},
        {u"kiv:INDEX?y=1&ActivateKiv.x=61", {1047}},
        {u"kiv:index?activatekiv.x=125", {}},
        {u"kiv:index?ActivateKiv.X=125", {}},
        {u"kiv:index", {}},
        {u"kiv:index#ActivateKiv.x=125", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PostedFor(c.url), c.posted) << Win::ToNarrow(c.url);
}

}  // namespace
}  // namespace kivaph_test
