/*
 * Puts channel data files together by hand, opens single objects in them with ObjStm and checks
 * the size, type, redirect target or error it gives. The reader settles at construction whether
 * the object can be served, so the tests look at Error() first and then draw the bytes with Read,
 * which goes on from where the last call ended. As no real writer takes part, the files can also
 * hold unfinished, damaged and wrongly compressed objects.
 */
#include <gtest/gtest.h>

#include "HandMadeStore.h"
#include "HandlerLibrary.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_ObjStm.h"
#include "TestSupport.h"
#include "WinLib2/Text.h"

namespace kivaph_test {
namespace {

// The tests that name files directly spell this id out as 0000002A, so the two have to change
// together.
constexpr std::uint32_t kChannel = 0x2A;

// Readers of the test binary's store, whose data folder starts empty.
class ObjStmReader : public ::testing::Test {
protected:
    void SetUp() override { HandlerSetting::Get().EmptyStore(); }
    const KivDb& Db() const { return _db; }
    static std::filesystem::path Folder() { return HandlerSetting::Get().DataFolder(); }
    static void Store(const HandMadeDataFile& file) { WriteChannelData(Folder(), kChannel, file.Bytes()); }

    KivDb _db;
};

// Returns a copy of the text, so the reader passed in can be a temporary that ends with the
// statement.
std::string ErrorText(const ObjStm& reader) {
    return Win::ToNarrow(reader.Error().Text());
}

TEST_F(ObjStmReader, ReadsAnObjectInPiecesUpToItsSize) {
    std::string image(1000, 'i');
    Store(HandMadeDataFile().Object("site.test/a.gif", "image/gif", image));
    ObjStm reader(Db(), kChannel, "site.test/a.gif");
    ASSERT_FALSE(reader.Error()) << ErrorText(reader);
    EXPECT_FALSE(reader.Redirected());
    EXPECT_EQ(reader.ContentType(), "image/gif");
    EXPECT_EQ(reader.Size(), 1000u);
    char buffer[512];
    Win::ErrorHolder err;
    // The 1000 bytes come through the 512-byte buffer as 512, then 488, then 0. Reaching the end
    // is no error: err stays unset.
    EXPECT_EQ(reader.Read(buffer, sizeof buffer, err), 512u);
    EXPECT_EQ(reader.Read(buffer, sizeof buffer, err), 488u);
    EXPECT_EQ(std::string(buffer, 488), std::string(488, 'i'));
    EXPECT_EQ(reader.Read(buffer, sizeof buffer, err), 0u);
    EXPECT_FALSE(err);
}

TEST_F(ObjStmReader, AnEmptyPageHasSizeZero) {
    // An empty object differs from a missing one: it opens without an error and still has its
    // type.
    Store(HandMadeDataFile().Object("site.test/", "text/html", ""));
    ObjStm reader(Db(), kChannel, "site.test/");
    ASSERT_FALSE(reader.Error()) << ErrorText(reader);
    EXPECT_EQ(reader.ContentType(), "text/html");
    EXPECT_EQ(reader.Size(), 0u);
    char buffer[16];
    Win::ErrorHolder err;
    EXPECT_EQ(reader.Read(buffer, sizeof buffer, err), 0u);
    EXPECT_FALSE(err);
}

TEST_F(ObjStmReader, ARedirectGivesItsTarget) {
    Store(HandMadeDataFile().Redirect("site.test/x", "site.test/y"));
    ObjStm reader(Db(), kChannel, "site.test/x");
    ASSERT_FALSE(reader.Error()) << ErrorText(reader);
    EXPECT_TRUE(reader.Redirected());
    EXPECT_EQ(reader.RedirectTarget(), "site.test/y");
}

TEST_F(ObjStmReader, EveryMissingCaseIsObjectNotFound) {
    Store(HandMadeDataFile()
              .Object("site.test/a", "text/plain", "a")
              .Unfinished("site.test/half")
              .Status("site.test/odd", 302)
              .Redirect("site.test/empty", ""));
    struct Case {
        ChannelId id;
        const char* name;
    };
    // From the top: no name, a name not stored, an unfinished object, an entry with just a status,
    // a redirect to nothing, and then a good name under ids that have no data file, including 0
    // and 0xFFFFFFFF. They share one error text, so a caller cannot tell them apart.
    const Case cases[] = {{kChannel, ""},
                          {kChannel, "site.test/b"},
                          {kChannel, "site.test/half"},
                          {kChannel, "site.test/odd"},
                          {kChannel, "site.test/empty"},
                          {0x2B, "site.test/a"},
                          {0, "site.test/a"},
                          {0xFFFFFFFF, "site.test/a"}};
    for (const Case& c : cases) {
        ObjStm reader(Db(), c.id, c.name);
        EXPECT_EQ(ErrorText(reader), "Object not found") << c.id << " " << c.name;
        EXPECT_FALSE(reader.Redirected());
        EXPECT_EQ(reader.Size(), 0u);
    }
    // A data pair without its current file.
    test::WriteWholeFile(Folder() / "0000002A.data.sw", "s");
    // The switch now selects the b file, which was never written. The a file still holds
    // site.test/a but must not be served in its place.
    EXPECT_EQ(ErrorText(ObjStm(Db(), kChannel, "site.test/a")), "Object not found");
}

TEST_F(ObjStmReader, ADamagedFileIsReportedOnceAndDeleted) {
    std::string file = HandMadeDataFile().Object("site.test/a", "text/plain", "a").Bytes();
    std::string trailer = file;
    // One changed byte is enough, and its place decides the error: the last byte gives the
    // corrupted file, the second byte the unexpected format.
    trailer[trailer.size() - 1] = '!';
    std::string magic = file;
    magic[1] = 'X';
    std::string page = HandMadeDataFile().Object("site.test/a", "text/plain", "a").Bytes();
    struct Case {
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {{trailer, "Data file is corrupted"}, {magic, "Unexpected data format"}};
    for (const Case& c : cases) {
        // Written anew for each case, because the reader deletes the file when it finds the
        // damage. The first open reports the damage, and the second finds no file and says only
        // that the object is missing.
        WriteChannelData(Folder(), kChannel, c.bytes);
        EXPECT_EQ(ErrorText(ObjStm(Db(), kChannel, "site.test/a")), c.error);
        EXPECT_FALSE(std::filesystem::exists(DataFileA(Folder(), kChannel)));
        EXPECT_EQ(ErrorText(ObjStm(Db(), kChannel, "site.test/a")), "Object not found");
    }
}

TEST_F(ObjStmReader, APageThatDoesNotUncompressFails) {
    std::string page = "<p>a page</p>";
    std::string compressed = CompressedPage(page);
    // The number is the size stated for the page. It fits the 21 plain bytes, which are no
    // compressed stream, while 1000 and 0x7FFFFFFF lie far above the 13 bytes that the good stream
    // yields. The error must come at construction, before any Read.
    Store(HandMadeDataFile()
              .Stored("site.test/plain", "text/html", 21, "not compressed at all")
              .Stored("site.test/short", "text/html", 1000, compressed)
              .Stored("site.test/huge", "text/html", 0x7FFFFFFF, compressed));
    for (const char* name : {"site.test/plain", "site.test/short", "site.test/huge"})
        EXPECT_EQ(ErrorText(ObjStm(Db(), kChannel, name)), "Failed to uncompress data") << name;
}

TEST_F(ObjStmReader, ReadingGoesOnFromTheOldFileAfterANewVersionIsCommitted) {
    Store(HandMadeDataFile().Object("site.test/a", "text/plain", std::string(300, 'o')));
    ObjStm reader(Db(), kChannel, "site.test/a");
    ASSERT_FALSE(reader.Error()) << ErrorText(reader);
    // A writer commits a new version to N.b and removes the old one.
    test::WriteWholeFile(Folder() / "0000002A.data.b",
                         HandMadeDataFile().Object("site.test/a", "text/plain", "new").Bytes());
    // The switch turns only after the b file is complete and before the a file goes, so it does
    // not select a missing or half-written file at any point.
    test::WriteWholeFile(Folder() / "0000002A.data.sw", "s");
    // Removing a file takes away its name; the reader above still has it open and can read it to
    // the end.
    std::filesystem::remove(DataFileA(Folder(), kChannel));
    char buffer[400];
    Win::ErrorHolder err;
    // The buffer has room for 400 bytes, so a count of 300 shows that the read ended with the old
    // object.
    EXPECT_EQ(reader.Read(buffer, sizeof buffer, err), 300u);
    EXPECT_EQ(std::string(buffer, 300), std::string(300, 'o'));
    ObjStm next(Db(), kChannel, "site.test/a");
    EXPECT_EQ(next.Size(), 3u);
}

}  // namespace
}  // namespace kivaph_test
