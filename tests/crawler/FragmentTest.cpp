// Links that name places in one object (fragments): the object is fetched
// and stored once, under its URL without the fragment, and the pages read
// back (served by the store, or exported) still name the places.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CrawlFixture.h"
#include "Kiv/src/Export/ExportChannel.h"
#include "Shared/src/Store/KivDb_ObjStm.h"
#include "Shared/src/Url/ChannelPrefix.h"
#include "TestSite.h"

namespace {

using test::NameOf;
using test::Page;

class Fragments : public test::CrawlTest {
protected:
    // The page as the store serves it for reading.
    std::string Served(ChannelId id, const std::string& url) {
        // An object that fails to open gives an empty string and a test failure; otherwise the
        // buffer is made as large as the object and then cut to the count that Read returns.
        ObjStm object(*_db, id, NameOf(url));
        EXPECT_FALSE(object.Error()) << Win::ToNarrow(object.Error().Text());
        std::string bytes(object.Size(), '\0');
        Win::ErrorHolder err;
        bytes.resize(object.Error() ? 0 : object.Read(bytes.data(), object.Size(), err));
        EXPECT_FALSE(err);
        return bytes;
    }

    test::TestSite _site;
};

TEST_F(Fragments, TwoFragmentsOfOneUrlAreOneRequestAndOneNameAndStayInThePages) {
    const std::string abs = _site.Url("/abs.html");
    // Four links name two objects: two differ only in the fragment, and two spell the other object
    // relatively, with and without one.
    const std::string start = "<a href=\"" + abs + "#f1\">1</a><a href=\"" + abs + "#f2\">2</a>" +
                              "<a href=\"rel.html#f3\">3</a><a href=\"rel.html\">4</a>";
    _site.Set("/", Page(start));
    _site.Set("/abs.html", Page("<p id=f1>one</p><p id=f2>two</p>"));
    _site.Set("/rel.html", Page("<p id=f3>three</p>"));
    ChannelId id = NewChannel(_site.Url("/"), u"Places");
    // The start URL has a fragment too, yet the server must see a plain "/" and the store must
    // hold the name without it.
    EXPECT_EQ(Crawl(id, Settings(_site.Url("/#top"))), "");

    EXPECT_EQ(_site.Requests(), (std::vector<std::string>{"/", "/abs.html", "/rel.html"}));
    test::StoredChannel stored = Stored(id);
    EXPECT_EQ(stored.names, (std::vector<std::string>{NameOf(_site.Url("/")), NameOf(abs),
                                                      NameOf(_site.Url("/rel.html"))}));

    // Served pages name an absolute link by channel prefix and stored name, with the fragment put
    // back behind it; relative links stay as the page wrote them.
    std::string prefixed = ChannelPrefix(id) + NameOf(abs);
    EXPECT_EQ(Served(id, _site.Url("/")),
              "<a href=\"" + prefixed + "#f1\">1</a><a href=\"" + prefixed +
                  "#f2\">2</a><a href=\"rel.html#f3\">3</a><a href=\"rel.html\">4</a>");

    Win::ErrorHolder err;
    ExportChannel(*_db, id, _folder.Wide("out"), err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    // Exported files are numbered in the order of the stored names, so abs.html is 2 and rel.html
    // is 3. Unlike in the served page, relative links are rewritten here as well, since the files
    // have new names.
    EXPECT_EQ(test::ReadWholeFile(_folder.Path() / "out" / "Places" / "00000001.htm"),
              "<a href=\"00000002.htm#f1\">1</a><a href=\"00000002.htm#f2\">2</a>"
              "<a href=\"00000003.htm#f3\">3</a><a href=\"00000003.htm\">4</a>");
}

}  // namespace
