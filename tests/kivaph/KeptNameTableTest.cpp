// A store's object readers keep a channel's name table between reads and
// share the data switch with each other; what they serve must still follow
// the switch and every commit.

#include <gtest/gtest.h>

#include "HandlerLibrary.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "Shared/src/Store/KivDb_ObjStm.h"
#include "Shared/src/Store/SwitchedFile.h"
#include "StoreBuilder.h"
#include "WinLib2/Text.h"

namespace kivaph_test {
namespace {

constexpr ChannelId kChannel = 0x31;

class KeptNameTable : public ::testing::Test {
protected:
    void SetUp() override {
        HandlerSetting::Get().EmptyStore();
        SaveChannel(_db, kChannel, u"Kept", u"http://site.test/");
    }
    void StoreVersion(const std::string& text) {
        ChannelWriter(_db, kChannel)
            .Object("http://site.test/a.txt", "text/plain", text)
            .Page("http://site.test/p.html", "<p>" + text + "</p>")
            .Commit();
    }
    // The object's bytes, or the reader's error.
    std::string Served(const char* name) {
        ObjStm reader(_db, kChannel, name);
        if (reader.Error())
            return Win::ToNarrow(reader.Error().Text());
        std::string bytes(reader.Size(), '\0');
        Win::ErrorHolder err;
        reader.Read(bytes.data(), reader.Size(), err);
        return bytes;
    }

    KivDb _db;
};

TEST_F(KeptNameTable, AWriterHoldingTheSwitchMakesTheNextReadNotFound) {
    StoreVersion("one");
    ASSERT_EQ(Served("site.test/a.txt"), "one");
    {
        KivDbClient writer(_db, kChannel);
        ASSERT_FALSE(writer.ConstructionError()) << Win::ToNarrow(writer.ConstructionError().Text());
        EXPECT_EQ(Served("site.test/a.txt"), "Object not found");
        EXPECT_EQ(Served("site.test/p.html"), "Object not found");
    }
    EXPECT_EQ(Served("site.test/a.txt"), "one");
}

// After one commit the other file of the pair is current; after two the
// same letter names a file written anew.
TEST_F(KeptNameTable, EveryCommitBetweenTwoReadsIsSeenByTheSecond) {
    StoreVersion("first version");
    ASSERT_EQ(Served("site.test/a.txt"), "first version");
    ASSERT_EQ(Served("site.test/p.html"), "<p>first version</p>");
    StoreVersion("second");
    EXPECT_EQ(Served("site.test/a.txt"), "second");
    EXPECT_EQ(Served("site.test/p.html"), "<p>second</p>");
    StoreVersion("third");
    StoreVersion("fourth version");
    EXPECT_EQ(Served("site.test/a.txt"), "fourth version");
    EXPECT_EQ(Served("site.test/p.html"), "<p>fourth version</p>");
    // Two versions with other names, the second under the same letter as
    // the file read last: the old names are gone.
    ChannelWriter(_db, kChannel).Object("http://site.test/c.txt", "text/plain", "c").Commit();
    ChannelWriter(_db, kChannel).Object("http://site.test/b.txt", "text/plain", "b").Commit();
    EXPECT_EQ(Served("site.test/a.txt"), "Object not found");
    EXPECT_EQ(Served("site.test/b.txt"), "b");
}

// Readers on several threads at once each open the switch while the others
// hold it; only a writer is kept out.
TEST_F(KeptNameTable, AReaderHoldingTheSwitchLetsReadersInAndKeepsWritersOut) {
    StoreVersion("one");
    SwitchedFile other;
    Win::ErrorHolder err;
    other.OpenToRead(_db.DataBase(kChannel), err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(Served("site.test/a.txt"), "one");
    KivDbClient writer(_db, kChannel);
    EXPECT_TRUE(writer.ConstructionError());
}

}  // namespace
}  // namespace kivaph_test
