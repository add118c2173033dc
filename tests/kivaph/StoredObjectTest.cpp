/*
 * Checks how a channel's stored objects are found, followed through redirections, rewritten and
 * served. Two tests fill the store through KivDb and ChannelWriter, which sets reader and writer
 * against each other; the others write the data file by hand, for exact control over names, types
 * and damage. They then fetch urls made of the channel's identifier and the object's name, and
 * compare the bytes and mostly also the reports. The store is emptied before each test, so data
 * has to be written before the first Get that needs it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ChildProgram.h"
#include "ExpectedPages.h"
#include "HandMadeStore.h"
#include "HandlerLibrary.h"
#include "ProtocolDriver.h"
#include "StoreBuilder.h"
#include "WinLib2/Text.h"

namespace kivaph_test {
namespace {

// The urls and file names give this in hexadecimal, as 0000002A.
constexpr std::uint32_t kChannel = 0x2A;

class StoredObject : public ::testing::Test {
protected:
    void SetUp() override { HandlerSetting::Get().EmptyStore(); }

    static std::filesystem::path DataFolder() { return HandlerSetting::Get().DataFolder(); }
    static Fetched Get(const std::u16string& url, ULONG readSize = 4096) {
        return Fetch(HandlerSetting::Get().Library().getClassObject, url, BINDVERB_GET, readSize);
    }
    // Builds the whole list of expected reports: first those given, which are redirections in the
    // order followed and then the MIME type, then the closing reports. Their size is that of the
    // bytes served, so for a rewritten page the size after rewriting.
    static std::vector<SinkReport> Served(std::vector<SinkReport> before, const std::string& bytes) {
        for (const SinkReport& report : ClosingReports(static_cast<ULONG>(bytes.size())))
            before.push_back(report);
        return before;
    }
};

TEST_F(StoredObject, IsServedWithItsStoredTypeForTheIdentifierInAnyForm) {
    std::string image(1000, '\0');
    // 7 and 256 share no factor, so i * 7 cut to a byte takes all 256 values within the first 256
    // steps. The image thus has zero bytes and bytes above 127, which text handling would spoil.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 7);
    WriteChannelData(DataFolder(), kChannel,
                     HandMadeDataFile().Object("news.site.test/", "image/png", image).Bytes());
    // Leading zeros, letter case, a plus sign and a stray x after the digits make no difference:
    // each form is read as 0x2A. Upper case in the host name and a fragment after the name do not
    // matter either.
    for (const char16_t* url :
         {u"kiv:/0000002A/news.site.test/", u"kiv:/2a/news.site.test/", u"kiv:/+0000002a/news.site.test/",
          u"kiv:/2Ax/news.site.test/", u"kiv:/0000002A/NEWS.site.test/#top"}) {
        // With at most 512 bytes a piece, the 1000 bytes need at least two Reads.
        Fetched fetched = Get(url, 512);
        EXPECT_EQ(fetched.start, S_OK);
        EXPECT_EQ(fetched.bytes, image) << Win::ToNarrow(url);
        EXPECT_EQ(fetched.reports, Served({MimeReport("image/png")}, image)) << Win::ToNarrow(url);
    }
}

TEST_F(StoredObject, APageComesUncompressed) {
    // A run of 5000 equal letters is far smaller compressed than not, so confusing the two sizes
    // would show in the bytes and in the closing reports.
    std::string page = "<html><body>" + std::string(5000, 'x') + "</body></html>";
    WriteChannelData(DataFolder(), kChannel,
                     HandMadeDataFile()
                         .Object("news.site.test/index.html", "text/html", page)
                         .Object("news.site.test/empty.html", "text/html", "")
                         .Object("news.site.test/TEXT.html", "TEXT/HTML", "<p>as stored</p>")
                         .Bytes());
    Fetched fetched = Get(u"kiv:/0000002A/news.site.test/index.html");
    EXPECT_EQ(fetched.bytes, page);
    EXPECT_EQ(fetched.reports, Served({MimeReport("text/html")}, page));

    // An empty page still counts as found: it gets its MIME type and closing reports for 0 bytes,
    // not the not-available page.
    fetched = Get(u"kiv:/0000002A/news.site.test/empty.html");
    EXPECT_EQ(fetched.bytes, "");
    EXPECT_EQ(fetched.reports, Served({MimeReport("text/html")}, ""));

    // Only exactly "text/html" is a compressed page.
    fetched = Get(u"kiv:/0000002A/news.site.test/TEXT.html");
    EXPECT_EQ(fetched.bytes, "<p>as stored</p>");
    // The type is reported in the letter case it was stored with.
    EXPECT_EQ(fetched.MimeType(), "TEXT/HTML");
}

TEST_F(StoredObject, TextThatIsNoPageIsServedAsStoredWithItsType) {
    // In a page, this link would come out as /0000002A/news.site.test/x. Stored as text/plain it
    // stays as it is: the type decides about rewriting, not what the content looks like.
    const std::string markup = "<html><body><a href='http://news.site.test/x'>x</a></body></html>";
    const std::string json = "{\"href\": \"http://news.site.test/x\"}";
    WriteChannelData(DataFolder(), kChannel,
                     HandMadeDataFile()
                         .Object("news.site.test/notes.txt", "text/plain", markup)
                         .Object("news.site.test/data.json", "application/json", json)
                         .Object("news.site.test/app.js", "text/javascript; charset=utf-8", "go('/x');")
                         .Bytes());
    struct Expected {
        const char16_t* url;
        const char* type;
        std::string bytes;
    };
    const std::string script = "go('/x');";
    for (const Expected& e :
         {Expected{u"kiv:/0000002A/news.site.test/notes.txt", "text/plain", markup},
          Expected{u"kiv:/0000002A/news.site.test/data.json", "application/json", json},
          Expected{u"kiv:/0000002A/news.site.test/app.js", "text/javascript; charset=utf-8", script}}) {
        Fetched fetched = Get(e.url);
        EXPECT_EQ(fetched.bytes, e.bytes) << Win::ToNarrow(e.url);
        EXPECT_EQ(fetched.reports, Served({MimeReport(e.type)}, e.bytes)) << Win::ToNarrow(e.url);
    }
}

TEST_F(StoredObject, AStyleSheetIsServedWithItsReferencesInTheStore) {
    const std::string sheet = "@import 'http://news.site.test/b.css';\nbody { background: url(/back.png) }";
    const std::string served =
        "@import '/0000002A/news.site.test/b.css';\nbody { background: "
        "url(/0000002A/news.site.test/back.png) }";
    WriteChannelData(DataFolder(), kChannel,
                     HandMadeDataFile()
                         .Redirect("news.site.test/old.css", "news.site.test/css/a.css")
                         .Object("news.site.test/css/a.css", "text/css; charset=utf-8", sheet)
                         .Object("news.site.test/empty.css", "TEXT/CSS", "")
                         .Bytes());
    // Pieces of 7 bytes end in the middle of references, so the result must not depend on where a
    // Read stops. The charset parameter does not keep the type from counting as a style sheet, and
    // the report carries it in full.
    Fetched fetched = Get(u"kiv:/0000002A/news.site.test/old.css", 7);
    EXPECT_EQ(fetched.bytes, served);
    EXPECT_EQ(fetched.reports, Served({RedirectReport("kiv:/0000002A/news.site.test/css/a.css"),
                                       MimeReport("text/css; charset=utf-8")},
                                      served));
    fetched = Get(u"kiv:/0000002A/news.site.test/empty.css");
    EXPECT_EQ(fetched.reports, Served({MimeReport("TEXT/CSS")}, ""));
}

// Browsers ask for a name beyond ASCII with its bytes escaped; a page in
// UTF-8 had it stored with the bytes themselves, a page with escapes as
// escapes.
TEST_F(StoredObject, ANameBeyondAsciiIsFoundAsAskedForOrWithItsEscapesDecoded) {
    // The bytes C3 A9 and the text %C3%A9 are two spellings of one letter but two different names
    // to the store. The name beginning with "both" is stored in each spelling, so that the order
    // of the lookups shows.
    WriteChannelData(DataFolder(), kChannel,
                     HandMadeDataFile()
                         .Object("news.site.test/caf\xC3\xA9.html", "text/plain", "written out")
                         .Object("news.site.test/caf%C3%A9s.html", "text/plain", "escaped")
                         .Object("news.site.test/both%E2%82%AC", "text/plain", "both, escaped")
                         .Object("news.site.test/both\xE2\x82\xAC", "text/plain", "both, written out")
                         .Object("news.site.test/A b", "text/plain", "ascii")
                         .Object("news.site.test/m\xC3\xA9/x%20y", "text/plain", "mixed")
                         .Bytes());
    struct Case {
        const char16_t* url;
        std::string bytes;
    };
    // The name is tried as asked for first: both%E2%82%AC finds the escaped object although the
    // other exists too. caf%C3%A9.html has no such match, so its escapes become the bytes C3 A9
    // and that name is found. In m%C3%A9/x%20y only the first two escapes are decoded and %20
    // stays, as in the stored name. Were %41 and %20 decoded, the first refused url would find "A
    // b".
    for (const Case& c : {
             Case{u"kiv:/0000002A/news.site.test/caf%C3%A9.html", "written out"},
             Case{u"kiv:/0000002A/news.site.test/caf%c3%a9.html", "written out"},
             Case{u"kiv:/0000002A/news.site.test/caf\u00E9.html", "written out"},
             Case{u"kiv:/0000002A/news.site.test/caf%C3%A9s.html", "escaped"},
             Case{u"kiv:/0000002A/news.site.test/both%E2%82%AC", "both, escaped"},
             Case{u"kiv:/0000002A/news.site.test/m%C3%A9/x%20y", "mixed"},
             // Only escapes of bytes above 127 are decoded.
             Case{u"kiv:/0000002A/news.site.test/%41%20b", kDocumentNotAvailable},
             Case{u"kiv:/0000002A/news.site.test/caf%C3%A9s%20.html", kDocumentNotAvailable},
             Case{u"kiv:/0000002A/news.site.test/caf%C3%A", kDocumentNotAvailable},
             Case{u"kiv:/0000002A/news.site.test/%", kDocumentNotAvailable},
         }) {
        EXPECT_EQ(Get(c.url).bytes, c.bytes) << Win::ToNarrow(c.url);
    }
}

TEST_F(StoredObject, RedirectionsAreReportedAndFollowedInTheChannel) {
    WriteChannelData(DataFolder(), kChannel,
                     HandMadeDataFile()
                         .Redirect("news.site.test/a", "news.site.test/b")
                         .Redirect("news.site.test/b", "news.site.test/c?x=1")
                         .Object("news.site.test/c?x=1", "text/plain", "third")
                         .Bytes());
    // Stored targets have neither scheme nor channel. The report gives a full url with the
    // identifier in eight digits, so a request for /2a/ is answered with /0000002A/.
    Fetched fetched = Get(u"kiv:/2a/news.site.test/b");
    EXPECT_EQ(fetched.bytes, "third");
    EXPECT_EQ(
        fetched.reports,
        Served({RedirectReport("kiv:/0000002A/news.site.test/c?x=1"), MimeReport("text/plain")}, "third"));

    // Starting one step earlier puts one more redirection in front. The type is reported once, for
    // the object at the end of the chain.
    fetched = Get(u"kiv:/0000002A/news.site.test/a");
    EXPECT_EQ(fetched.bytes, "third");
    EXPECT_EQ(fetched.reports,
              Served({RedirectReport("kiv:/0000002A/news.site.test/b"),
                      RedirectReport("kiv:/0000002A/news.site.test/c?x=1"), MimeReport("text/plain")},
                     "third"));
}

TEST_F(StoredObject, ParametersArePartOfTheObjectsName) {
    WriteChannelData(DataFolder(), kChannel,
                     HandMadeDataFile()
                         .Object("news.site.test/a", "text/plain", "plain")
                         .Object("news.site.test/a;p=1", "text/plain", "with parameters")
                         .Bytes());
    // What follows a semicolon is not cut off as a fragment is, so these are two separate objects.
    EXPECT_EQ(Get(u"kiv:/0000002A/news.site.test/a;p=1").bytes, "with parameters");
    EXPECT_EQ(Get(u"kiv:/0000002A/news.site.test/a").bytes, "plain");
}

TEST_F(StoredObject, ACycleOfRedirectionsEndsWithTheNotAvailablePage) {
    WriteChannelData(DataFolder(), kChannel,
                     HandMadeDataFile()
                         .Redirect("news.site.test/a", "news.site.test/b")
                         .Redirect("news.site.test/b", "news.site.test/a")
                         .Redirect("news.site.test/self", "news.site.test/self")
                         .Redirect("news.site.test/broken", "news.site.test/missing")
                         .Bytes());
    for (const char* start : {"a", "self"}) {
        Fetched fetched = Get(u"kiv:/0000002A/news.site.test/" + Win::ToWide(start));
        EXPECT_EQ(fetched.bytes, kDocumentNotAvailable);
        // Following stops after 16 redirections. From a the reports alternate between b and a;
        // from self the same url comes 16 times.
        EXPECT_EQ(fetched.Redirects().size(), 16u);
        // No object was reached, so there is no type to report.
        EXPECT_EQ(fetched.MimeReports(), 0);
    }
    Fetched fetched = Get(u"kiv:/0000002A/news.site.test/broken");
    // A redirection is reported before its target is known to exist: the host hears of "missing"
    // and then gets the page.
    EXPECT_EQ(fetched.bytes, kDocumentNotAvailable);
    EXPECT_EQ(fetched.reports,
              Served({RedirectReport("kiv:/0000002A/news.site.test/missing")}, kDocumentNotAvailable));
}

TEST_F(StoredObject, WhatTheFileDoesNotHoldIsNotAvailable) {
    WriteChannelData(DataFolder(), kChannel,
                     HandMadeDataFile()
                         .Object("news.site.test/twice", "text/plain", "first")
                         .Unfinished("news.site.test/unfinished")
                         .Status("news.site.test/gone", 404)
                         .Redirect("news.site.test/nowhere", "")
                         .Object("news.site.test/twice", "text/plain", "second")
                         .Object("abcdef", "text/plain", "ten")
                         .Object("abcdefg", "text/plain", "eleven")
                         .Bytes());
    // Of two entries with the same name, the later one in the file counts.
    EXPECT_EQ(Get(u"kiv:/0000002A/news.site.test/twice").bytes, "second");
    // The slashes count towards the length: /2A/abcdefg has 4 + 7 = 11 characters. /2A/abcdef has
    // 10 and is turned away below, although the file holds an object of that name.
    EXPECT_EQ(Get(u"kiv:/2A/abcdefg").bytes, "eleven") << "a path of 11 characters goes to the store";
    // The entry "nowhere" redirects to an empty target, which is not even reported. 0000002B is a
    // channel without data, and /0000002A/twice leaves out the host that is part of the stored
    // name.
    for (const char16_t* url :
         {u"kiv:/0000002A/news.site.test/unfinished", u"kiv:/0000002A/news.site.test/gone",
          u"kiv:/0000002A/news.site.test/nowhere", u"kiv:/0000002A/news.site.test/absent",
          u"kiv:/0000002B/news.site.test/twice", u"kiv:/0000002A/twice",
          u"kiv:/2A/abcdef"}) {  // a path of 10 characters is no stored object
        Fetched fetched = Get(url);
        EXPECT_EQ(fetched.bytes, kDocumentNotAvailable) << Win::ToNarrow(url);
        EXPECT_EQ(fetched.reports, Served({}, kDocumentNotAvailable)) << Win::ToNarrow(url);
    }
}

TEST_F(StoredObject, ADamagedDataFileIsDeletedAndNotAvailable) {
    std::string file = HandMadeDataFile().Object("news.site.test/", "text/plain", "x").Bytes();
    std::string brokenTrailer = file;
    brokenTrailer.back() = 'X';
    std::string brokenMagic = file;
    brokenMagic[0] = 'X';
    // The damage is a changed last byte, a changed first byte, a file cut to 10 bytes and an empty
    // file. Each round writes the file anew because the round before had it deleted.
    for (const std::string& bytes : {brokenTrailer, brokenMagic, file.substr(0, 10), std::string()}) {
        WriteChannelData(DataFolder(), kChannel, bytes);
        EXPECT_EQ(Get(u"kiv:/0000002A/news.site.test/").bytes, kDocumentNotAvailable);
        EXPECT_FALSE(std::filesystem::exists(DataFileA(DataFolder(), kChannel)));
        // The second request meets a missing file instead of a damaged one and has to end in the
        // same page.
        EXPECT_EQ(Get(u"kiv:/0000002A/news.site.test/").bytes, kDocumentNotAvailable);
    }
}

TEST_F(StoredObject, AChannelHeldByAWriterInAnotherProcessIsNotAvailableMeanwhile) {
    KivDb db;
    SaveChannel(db, kChannel, u"News", u"http://news.site.test/");
    // The writer is a temporary and is destroyed at the end of this statement, so it is gone
    // before the first Get.
    ChannelWriter(db, kChannel).Object("http://news.site.test/", "text/plain", "x").Commit();
    std::string listed = kIndexHeader + IndexRowText(1, "/0000002A/news.site.test/", "News") + kIndexFooter;
    // Shows that the channel is listed and readable beforehand, so its absence further down comes
    // from the other process alone.
    ASSERT_EQ(Get(u"kiv:index").bytes, listed);

    test::TempFolder signals;
    // The two files are the signals between the processes: the test waits for "ready" before it
    // asks for anything, and creates "release" to let the child finish.
    test::ChildProgram writer("kivaph_HoldWriter", {"2A", signals.Narrow("ready"), signals.Narrow("release")},
                              test::ChildPipes{});
    ASSERT_TRUE(writer.Started());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(signals.Path() / "ready") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop also ends when the 30 seconds are over, so the signal is checked once more before
    // the test relies on it.
    ASSERT_TRUE(std::filesystem::exists(signals.Path() / "ready"));

    EXPECT_EQ(Get(u"kiv:/0000002A/news.site.test/").bytes, kDocumentNotAvailable);
    // The held channel is the only one, so the index looks like that of an empty store.
    EXPECT_EQ(Get(u"kiv:index").bytes, kNoChannelsPage);

    test::WriteWholeFile(signals.Path() / "release", "");
    // Waiting for the child's end makes sure that its hold is over; a Get straight after the
    // signal could come too early.
    ASSERT_EQ(writer.Finish(), 0);
    EXPECT_EQ(Get(u"kiv:/0000002A/news.site.test/").bytes, "x");
    // The reader let its own hold of the switch go again.
    EXPECT_EQ(Get(u"kiv:/0000002A/news.site.test/").bytes, "x");
    EXPECT_EQ(Get(u"kiv:index").bytes, listed);
}

TEST_F(StoredObject, WhatTheWriterStoredIsServedWithPagesRewritten) {
    KivDb db;
    SaveChannel(db, kChannel, u"News", u"http://news.site.test/");
    std::string page =
        "<html><head><base href='http://news.site.test/dir/'></head><body>"
        "<a href='http://news.site.test/a.html'>a</a><IMG SRC='/img/x.gif'><a href=../up.html>up</a>"
        "<a href = 'rel.html'>rel</a><a href='#top'>top</a><a href='mailto:someone'>m</a>"
        "<a href='ftp://files.site.test/x'>f</a></body></html>";
    std::string rewritten =
        "<html><head><base href='kiv:/0000002A/news.site.test/dir/'></head><body>"
        "<a href='/0000002A/news.site.test/a.html'>a</a><IMG SRC='/0000002A/news.site.test/img/x.gif'>"
        "<a href=up.html>up</a><a href ='rel.html'>rel</a><a href='#top'>top</a><a "
        "href='mailto:someone'>m</a>"
        "<a href='/0000002A/files.site.test/x'>f</a></body></html>";
    std::string image(30000, 'g');
    ChannelWriter(db, kChannel)
        .Page("http://news.site.test/index.html", page)
        .Object("http://news.site.test/img/x.gif", "image/gif", image)
        .Redirect("http://news.site.test/", "http://news.site.test/index.html")
        .Commit();

    Fetched fetched = Get(u"kiv:/0000002A/news.site.test/");
    EXPECT_EQ(fetched.bytes, rewritten);
    EXPECT_EQ(fetched.reports,
              Served({RedirectReport("kiv:/0000002A/news.site.test/index.html"), MimeReport("text/html")},
                     rewritten));
    // 30000 bytes in pieces of at most 1000 need thirty Reads or more, and an image comes back
    // without any rewriting.
    fetched = Get(u"kiv:/0000002A/news.site.test/img/x.gif", 1000);
    EXPECT_EQ(fetched.bytes, image);
    EXPECT_EQ(fetched.MimeType(), "image/gif");
}

TEST_F(StoredObject, AChannelWithoutCurrentDataIsNotAvailable) {
    // The data file alone is not enough: it holds the object throughout, and only the mark in the
    // .sw file beside it changes. With "s" or "?" the channel counts as having no current data.
    test::WriteWholeFile(DataFolder() / "0000002A.data.sw", "s");
    test::WriteWholeFile(DataFileA(DataFolder(), kChannel),
                         HandMadeDataFile().Object("news.site.test/", "text/plain", "x").Bytes());
    EXPECT_EQ(Get(u"kiv:/0000002A/news.site.test/").bytes, kDocumentNotAvailable);
    test::WriteWholeFile(DataFolder() / "0000002A.data.sw", "?");
    EXPECT_EQ(Get(u"kiv:/0000002A/news.site.test/").bytes, kDocumentNotAvailable);
    // The data file is not written again, so this also shows that the two refused requests left it
    // in place, unlike a damaged one.
    test::WriteWholeFile(DataFolder() / "0000002A.data.sw", "B");
    EXPECT_EQ(Get(u"kiv:/0000002A/news.site.test/").bytes, "x");
}

}  // namespace
}  // namespace kivaph_test
