/*
 * Checks the export of a channel against a store that the tests fill themselves. A test makes a
 * channel, stores pages, objects and redirections through StoreRun, exports, and compares the
 * names and bytes of the files. A file is named after the place of its URL in the order of
 * storing, redirections counted, with an extension that follows the stored type, so the order of
 * the StoreRun calls decides the expected names. ExportAndReport goes through ExportChannel, while
 * FilesWritten drives ChannelReader and ChannelExporter directly to get at the count of files.
 */
#include "Kiv/src/Export/ExportChannel.h"

#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "Kiv/src/Export/ChannelExporter.h"
#include "Kiv/src/Export/ChannelReader.h"

namespace {

using Files = std::vector<std::string>;

class Export : public test::ExportTest {
protected:
    // Returns the error's text, which is empty after success, so one comparison checks either
    // outcome. The files land in a folder of Out() named after the channel.
    std::string ExportAndReport(ChannelId id) {
        Win::ErrorHolder err;
        ExportChannel(*_db, id, Out(), err);
        return Win::ToNarrow(err.Text());
    }
    std::string Exported(const std::string& folder, const std::string& file) const {
        return test::ReadWholeFile(OutPath() / folder / file);
    }
    // Exports id directly and tells how many files were written.
    std::uint32_t FilesWritten(ChannelId id) {
        Win::ErrorHolder err;
        ChannelReader channel;
        channel.Open(*_db, id, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        // The folder is made here and passed on with a slash at its end, so the files land
        // directly in it and not under the channel's name.
        std::filesystem::create_directories(OutPath());
        ChannelExporter exporter(channel.Data(), channel.Names(), Out() + u"/");
        exporter.ExportFrom("a.example/", err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return exporter.FilesWritten();
    }
};

// A GIF of more than one copy piece of 256 bytes, zero bytes included.
std::string Gif() {
    std::string gif = "GIF87a";
    // With the six bytes of the signature this makes 606: two full pieces of 256 and one of 94.
    // The value zero falls at i = 0, 256 and 512.
    for (int i = 0; i < 600; ++i)
        gif += static_cast<char>(i % 256);
    return gif;
}

// The base element goes away, since it would turn the file names back into web addresses. Links to
// stored URLs become file names, with quotes, letter case of the attribute and the #part kept; a
// link to a page of the site that is not stored becomes absolute. The mailto link, the other host
// and the src= that stands in plain text stay as they are. In the second page the backslash of
// ..\pic.gif counts as a slash.
TEST_F(Export, PagesAndObjectsBecomeFilesWithRewrittenLinks) {
    ChannelId id = NewChannel(u"News");
    std::string gif = Gif();
    test::StoreRun(*_db, id)
        .Page("http://a.example/",
              "<html><head><base href=\"http://a.example/\"><title>T</title></head><body>\n"
              "<a href=\"/\">self</a> <img src=\"pic.gif\"> <a href=\"missing.html\">m</a>\n"
              "<a href=\"mailto:me@a.example\">mail</a> <a href='http://b.example/x.html'>off</a>\n"
              "<a href=/doc.pdf>pdf</a> <a href=\"sub/p.html#part\">sub</a> end src=tail.gif")
        .Object("http://a.example/pic.gif", "image/gif", gif)
        .Object("http://a.example/doc.pdf", "application/pdf", "%PDF-1.4")
        .Page("http://a.example/sub/p.html", "<a href=\"../\">up</a><img SRC=\"..\\pic.gif\">");
    EXPECT_EQ(ExportAndReport(id), "");
    EXPECT_EQ(FilesIn(OutPath() / "News"),
              (Files{"00000001.htm", "00000002.gif", "00000003.pdf", "00000004.htm"}));
    EXPECT_EQ(Exported("News", "00000001.htm"),
              "<html><head><title>T</title></head><body>\n"
              "<a href=\"00000001.htm\">self</a> <img src=\"00000002.gif\"> "
              "<a href=\"http://a.example/missing.html\">m</a>\n"
              "<a href=\"mailto:me@a.example\">mail</a> <a href='http://b.example/x.html'>off</a>\n"
              "<a href=00000003.pdf>pdf</a> <a href=\"00000004.htm#part\">sub</a> end src=tail.gif");
    EXPECT_EQ(Exported("News", "00000002.gif"), gif);
    EXPECT_EQ(Exported("News", "00000003.pdf"), "%PDF-1.4");
    EXPECT_EQ(Exported("News", "00000004.htm"), "<a href=\"00000001.htm\">up</a><img SRC=\"00000002.gif\">");
}

TEST_F(Export, StyleSheetsWhatTheyUseAndSrcsetCandidatesBecomeFiles) {
    ChannelId id = NewChannel(u"News");
    const std::string markup = "<html><body><a href='http://a.example/'>x</a></body></html>";
    test::StoreRun(*_db, id)
        .Page("http://a.example/",
              "<link rel=stylesheet href=\"css/main.css?v=2\">"
              "<img src=s.gif srcset=\"http://a.example/s.gif 1x, big.gif 2x\">"
              "<a href=\" notes.html \">notes</a>")
        .Object("http://a.example/css/main.css?v=2", "text/css; charset=utf-8",
                "@import 'more.css';\nbody { background: url(\"http://a.example/back.gif\") }")
        .Object("http://a.example/css/more.css", "text/css", "p { background: url(/missing.gif) }")
        .Object("http://a.example/s.gif", "image/gif", "GIF87a s")
        .Object("http://a.example/big.gif", "image/gif", "GIF87a big")
        .Object("http://a.example/back.gif", "image/gif", "GIF87a back")
        .Object("http://a.example/notes.html", "text/plain", markup);
    EXPECT_EQ(ExportAndReport(id), "");
    EXPECT_EQ(FilesIn(OutPath() / "News"),
              (Files{"00000001.htm", "00000002.css", "00000003.css", "00000004.gif", "00000005.gif",
                     "00000006.gif", "00000007.txt"}));
    EXPECT_EQ(Exported("News", "00000001.htm"),
              "<link rel=stylesheet href=\"00000002.css\">"
              "<img src=00000004.gif srcset=\"00000004.gif 1x, 00000005.gif 2x\">"
              "<a href=\"00000007.txt\">notes</a>");
    EXPECT_EQ(Exported("News", "00000002.css"),
              "@import '00000003.css';\nbody { background: url(\"00000006.gif\") }");
    EXPECT_EQ(Exported("News", "00000003.css"), "p { background: url(http://a.example/missing.gif) }");
    EXPECT_EQ(Exported("News", "00000006.gif"), "GIF87a back");
    // Text that is no page is written as it was stored, under a name that opens it as text.
    EXPECT_EQ(Exported("News", "00000007.txt"), markup);
}

// The redirection takes number 1 and gets no file; its target is number 2, and both the link to
// itself and the link to the start URL name 00000002.htm.
TEST_F(Export, RedirectedStartUrlExportsItsTargetUnderItsOwnIndex) {
    ChannelId id = NewChannel(u"News");
    test::StoreRun(*_db, id)
        .Redirect("http://a.example/", "http://a.example/home/index.html")
        .Page("http://a.example/home/index.html", "<a href=\"index.html\">me</a><a href=\"/\">start</a>");
    EXPECT_EQ(ExportAndReport(id), "");
    EXPECT_EQ(FilesIn(OutPath() / "News"), (Files{"00000002.htm"}));
    EXPECT_EQ(Exported("News", "00000002.htm"),
              "<a href=\"00000002.htm\">me</a><a href=\"00000002.htm\">start</a>");
}

// The page is number 1 and the six redirections take 2 to 7, so pic.gif becomes 00000008.gif. r1
// reaches it over r2; c1 and self come back to themselves, and Up leads to a URL that differs only
// in case, so these three links are written as web addresses.
TEST_F(Export, RedirectionCyclesEndAndTheirLinksPointToTheWeb) {
    ChannelId id = NewChannel(u"News");
    test::StoreRun(*_db, id)
        .Page("http://a.example/",
              "<a href=\"c1\">cycle</a><a href=\"self\">self</a><a href=\"Up\">case</a><a "
              "href=\"r1\">chain</a>")
        .Redirect("http://a.example/c1", "http://a.example/c2")
        .Redirect("http://a.example/c2", "http://a.example/c1")
        .Redirect("http://a.example/self", "http://a.example/self")
        .Redirect("http://a.example/Up", "http://a.example/up")
        .Redirect("http://a.example/r1", "http://a.example/r2")
        .Redirect("http://a.example/r2", "http://a.example/pic.gif")
        .Object("http://a.example/pic.gif", "image/gif", "GIF87a");
    EXPECT_EQ(ExportAndReport(id), "");
    EXPECT_EQ(FilesIn(OutPath() / "News"), (Files{"00000001.htm", "00000008.gif"}));
    EXPECT_EQ(Exported("News", "00000001.htm"),
              "<a href=\"http://a.example/c1\">cycle</a><a href=\"http://a.example/self\">self</a>"
              "<a href=\"http://a.example/up\">case</a><a href=\"00000008.gif\">chain</a>");
}

// Neither URL ever reaches an object, so there is nothing to write, and this counts as success,
// not as an error.
TEST_F(Export, StartUrlInARedirectionCycleExportsNothing) {
    ChannelId id = NewChannel(u"News");
    test::StoreRun(*_db, id)
        .Redirect("http://a.example/", "http://a.example/loop")
        .Redirect("http://a.example/loop", "http://a.example/");
    EXPECT_EQ(ExportAndReport(id), "");
    EXPECT_EQ(FilesIn(OutPath() / "News"), Files{});
}

// The count is 2 for a single file: the start page is written once as the start and once more for
// the link that leads back to it.
TEST_F(Export, APageLinkingToItselfIsWrittenOnceMore) {
    ChannelId id = NewChannel(u"News");
    test::StoreRun(*_db, id).Page("http://a.example/", "<a href=\"/\">me</a>");
    EXPECT_EQ(FilesWritten(id), 2u);
    EXPECT_EQ(test::ReadWholeFile(OutPath() / "00000001.htm"), "<a href=\"00000001.htm\">me</a>");
}

// 50 links to each of two objects, and one more to dot.gif from p2.html, still give three files:
// the start page, dot.gif and p2.html.
TEST_F(Export, AnObjectLinkedManyTimesIsWrittenOnce) {
    ChannelId id = NewChannel(u"News");
    std::string page;
    for (int i = 0; i < 50; ++i)
        page += "<img src=\"dot.gif\"><a href=\"p2.html\">";
    test::StoreRun(*_db, id)
        .Page("http://a.example/", page)
        .Object("http://a.example/dot.gif", "image/gif", "GIF87a")
        .Page("http://a.example/p2.html", "<a href=\"dot.gif\">");
    EXPECT_EQ(FilesWritten(id), 3u);
}

TEST_F(Export, ExistingFilesAreOverwrittenAndCutToTheirNewLength) {
    ChannelId id = NewChannel(u"News");
    test::StoreRun(*_db, id)
        .Page("http://a.example/", "short")
        .Object("http://a.example/x.txt", "text/plain", "t");
    std::filesystem::create_directories(OutPath() / "News");
    // Longer than the five bytes of the new page: were the old file only written over from its
    // start, 995 of the x would remain.
    test::WriteWholeFile(OutPath() / "News" / "00000001.htm", std::string(1000, 'x'));
    EXPECT_EQ(ExportAndReport(id), "");
    EXPECT_EQ(Exported("News", "00000001.htm"), "short");
}

// No run is stored, so the channel exists without data. Exporting it must neither fail nor make
// the channel's folder, and reading must not create the switch file in the store.
TEST_F(Export, ChannelWithoutDataExportsNothingAndWritesNothingIntoTheStore) {
    ChannelId id = NewChannel(u"News");
    EXPECT_EQ(ExportAndReport(id), "");
    EXPECT_FALSE(std::filesystem::exists(OutPath() / "News"));
    EXPECT_FALSE(std::filesystem::exists(DataPath() / "00000001.data.sw"));
}

// Damages the checksum at the end of the last record's compressed bytes.
void DamageLastRecord(const std::filesystem::path& dataFolder) {
    // The switch file tells which of the two data files is in use: "B" selects the file ending in
    // a, anything else the one ending in b.
    std::string current = test::ReadWholeFile(dataFolder / "00000001.data.sw") == "B" ? "a" : "b";
    std::filesystem::path path = dataFolder / ("00000001.data." + current);
    std::string bytes = test::ReadWholeFile(path);
    // The last 12 bytes of the file begin with the offset at which the records end, so the file
    // must hold at least one record and these 12 bytes.
    std::size_t trailer = bytes.size() - 12;
    std::uint32_t recordsEnd = 0;
    // The offset is stored with its lowest byte first, so it is put together from the last byte
    // down: 34 12 00 00 gives 0x1234.
    for (int i = 3; i >= 0; --i)
        recordsEnd = recordsEnd << 8 | static_cast<unsigned char>(bytes[trailer + i]);
    // An exclusive or with a value other than zero changes the byte whatever it was, and the file
    // keeps its length.
    bytes[recordsEnd - 1] ^= 0x55;
    test::WriteWholeFile(path, bytes);
}

// The bad page is stored last, so it is the record that gets damaged. The start page is already
// written by then, and its link names 00000002.htm although that file never appears.
TEST_F(Export, PageThatCannotBeUncompressedEndsTheExportAndEarlierFilesStay) {
    ChannelId id = NewChannel(u"News");
    test::StoreRun(*_db, id)
        .Page("http://a.example/", "<a href=\"bad.html\">bad</a>")
        .Page("http://a.example/bad.html", "a page whose checksum is damaged");
    DamageLastRecord(DataPath());
    EXPECT_EQ(ExportAndReport(id), "Failed to uncompress data");
    EXPECT_EQ(FilesIn(OutPath() / "News"), Files{"00000001.htm"});
    EXPECT_EQ(Exported("News", "00000001.htm"), "<a href=\"00000002.htm\">bad</a>");
}

// The files are written beside the reading of the next object: a file
// that cannot be written still ends the export with its own error, before
// a later object that cannot be read, and nothing after it is written.
TEST_F(Export, AFileThatCannotBeWrittenIsTheFirstFailureEvenWhenALaterPageIsDamaged) {
    ChannelId id = NewChannel(u"News");
    test::StoreRun(*_db, id)
        .Page("http://a.example/", "<img src=\"x.gif\"><a href=\"bad.html\">bad</a><a href=\"ok.html\">ok</a>")
        .Object("http://a.example/x.gif", "image/gif", "GIF87a")
        .Page("http://a.example/ok.html", "fine")
        .Page("http://a.example/bad.html", "a page whose checksum is damaged");
    DamageLastRecord(DataPath());
    // A folder under the name that x.gif will get keeps the file from being opened for writing.
    std::filesystem::create_directories(OutPath() / "News" / "00000002.gif");
    // The same open is tried here only for its error text, so the expectation does not depend on
    // how the system words it.
    Win::File blocked(Win::ToWide((OutPath() / "News" / "00000002.gif").string()), Win::FileAccess::eWrite,
                      Win::FileCreation::eCreateAlways, Win::FileShare::eNone);
    ASSERT_TRUE(blocked.ConstructionError());
    EXPECT_EQ(ExportAndReport(id), Win::ToNarrow(blocked.ConstructionError().Text()));
    // 00000002.gif is the folder made above; neither ok.html nor the damaged page has left a file.
    EXPECT_EQ(FilesIn(OutPath() / "News"), (Files{"00000001.htm", "00000002.gif"}));
}

// No channel is made here, so 7 has no switch file. Unlike a channel without data, this is an
// error.
TEST_F(Export, UnknownChannelFails) {
    EXPECT_EQ(ExportAndReport(7), "Switch file not found");
}

// Slashes become underscores, and so do the dots of a name that is just two dots; in ../x the dots
// may stay, because .._x is an ordinary name.
TEST_F(Export, ChannelNamesNeverLeadOutOfTheChosenFolder) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"../x", ".._x"}, {u"a/b", "a_b"}, {u"..", "__"}, {u"/etc", "_etc"}};
    for (const auto& [name, folder] : cases) {
        ChannelId id = NewChannel(name);
        test::StoreRun(*_db, id).Page("http://a.example/", "page");
        EXPECT_EQ(ExportAndReport(id), "");
        EXPECT_EQ(Exported(folder, "00000001.htm"), "page") << folder;
    }
    // The channels share one output folder, so all four folders stand there at the end, and
    // nothing has appeared beside data and out.
    EXPECT_EQ(FilesIn(WorkPath()), (Files{"data", "out"}));
    EXPECT_EQ(FilesIn(OutPath()), (Files{".._x", "__", "_etc", "a_b"}));
}

TEST_F(Export, StoredUrlsNeverLeadOutOfTheChosenFolder) {
    ChannelId id = NewChannel(u"News");
    // Redirection targets are stored as the server sent them.
    test::StoreRun(*_db, id)
        .Page("http://a.example/", "<a href=\"e1\">e</a><img src=\"e2\">")
        .Redirect("http://a.example/e1", "http://a.example/x./../../../evil")
        .Redirect("http://a.example/e2", "http://a.example/a.b\\..\\..\\c")
        .Object("http://a.example/x./../../../evil", "application/octet-stream", "1")
        .Object("http://a.example/a.b\\..\\..\\c", "application/octet-stream", "2");
    EXPECT_EQ(ExportAndReport(id), "");
    EXPECT_EQ(FilesIn(WorkPath()), (Files{"data", "out"}));
    EXPECT_EQ(FilesIn(OutPath()), Files{"News"});
    // The redirections take 2 and 3, the objects 4 and 5. What follows the last dot of their URLs,
    // /evil and \c, must not be taken for an extension, so the names are bare numbers.
    EXPECT_EQ(FilesIn(OutPath() / "News"), (Files{"00000001.htm", "00000004", "00000005"}));
    EXPECT_EQ(Exported("News", "00000001.htm"), "<a href=\"00000004\">e</a><img src=\"00000005\">");
}

}  // namespace
