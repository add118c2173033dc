/*
 * Drives Win::SimpleKey against a SQLite database in a temporary folder and checks both what the
 * key answers and which rows lie underneath. The fixture points the registry at its own folder
 * before a test body runs. A test then creates a key, which makes the database, and may open the
 * same file through test::RawRegistry to plant, read or delete rows behind the key's back. Two
 * tests move the location through the environment while the process runs, so a change there has to
 * take effect at the next use. The death test needs no database and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Platform/Base/Assert.h"
#include "Platform/MessageBox/MessageBox.h"
#include "RawRegistry.h"
#include "TestSupport.h"
#include "WinLib2/Registry.h"

namespace {

constexpr std::uint32_t kRoot = Win::Registry::kLocalMachine;

class SimpleKeyTest : public ::testing::Test {
protected:
    // The body may use _folder although it is declared further down, because members are
    // constructed before the constructor body starts.
    SimpleKeyTest() { test::UseRegistryIn(_folder); }

    // The database as another program sees it; open it after the product
    // has made it.
    test::RawRegistry Raw() const { return test::RawRegistry(_folder.Narrow("registry.sqlite3")); }

    test::TempFolder _folder;
};

// Appending one char at a time keeps zero bytes, at which a string built from a plain literal
// would end. The cast keeps the low eight bits, so 0xE4 is stored as the byte E4 even where char
// is signed.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

// One stored value and what the three queries must say about it. The fields text and number count
// only when isText or isNumber is true; otherwise the test expects the caller's variable to be
// left as it was.
struct QueryCase {
    const char* what;
    int type;
    std::string data;
    bool isText;
    std::u16string text;
    bool isNumber;
    std::uint32_t number;
    bool isTwoBytes;  // QueryBytes with size 2
};

TEST_F(SimpleKeyTest, QueriesAnswerByTypeAndSize) {
    // Text is UTF-16 with the low byte first: E4 00 is U+00E4, and 3D D8 00 DE is the surrogate
    // pair D83D DE00, which makes U+1F600. A closing zero unit is dropped if present but not
    // required, and an odd last byte is ignored, so 61 00 62 gives "a". Numbers need exactly 4
    // bytes and are read low byte first for both number types, so 00 00 00 2A gives 0x2A000000.
    const QueryCase cases[] = {
        {"text", 1, Bytes({'a', 0, 'b', 0, 0, 0}), true, u"ab", false, 0, false},
        {"expand text", 2, Bytes({'%', 0, 'x', 0, 0, 0}), true, u"%x", false, 0, false},
        {"text without zero", 1, Bytes({'a', 0, 'b', 0}), true, u"ab", false, 0, false},
        {"empty text", 1, "", true, u"", false, 0, false},
        {"text of 4 bytes", 1, Bytes({'a', 0, 0, 0}), true, u"a", false, 0, false},
        {"text with odd last byte", 1, Bytes({'a', 0, 'b'}), true, u"a", false, 0, false},
        {"non-ASCII text", 1, Bytes({0xE4, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}), true, u"\u00E4\U0001F600",
         false, 0, false},
        {"number", 4, Bytes({0x01, 0x02, 0x03, 0x04}), false, u"", true, 0x04030201, false},
        {"big-endian number taken as stored", 5, Bytes({0, 0, 0, 0x2A}), false, u"", true, 0x2A000000, false},
        {"number of 3 bytes", 4, Bytes({1, 2, 3}), false, u"", false, 0, false},
        {"number of 5 bytes", 4, Bytes({1, 2, 3, 4, 5}), false, u"", false, 0, false},
        {"2-byte binary", 3, Bytes({7, 8}), false, u"", false, 0, true},
        {"4-byte binary is not a number", 3, Bytes({1, 0, 0, 0}), false, u"", false, 0, false},
        {"multi-string", 7, Bytes({'a', 0, 0, 0, 0, 0}), false, u"", false, 0, false},
    };
    Win::SimpleKey key;
    ASSERT_EQ(key.Create(kRoot, u"Software\\Test"), Win::KeyCreation::eCreated);
    test::RawRegistry raw = Raw();
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share the name "v", so this insert has to take the place of the previous
        // round's value. The key stays open meanwhile, so its queries must read the database again
        // and not answer from memory.
        ASSERT_TRUE(raw.InsertValue(kRoot, "Software\\Test", "v", c.type, c.data));
        // The start values show whether a refused query wrote to its output. They also tell "empty
        // text", which succeeds and clears the string, from a refusal, which leaves "unchanged" in
        // it.
        std::u16string text = u"unchanged";
        std::uint32_t number = 0xDEADBEEF;
        char two[2] = {0, 0};
        EXPECT_EQ(key.QueryText(u"v", text), c.isText);
        EXPECT_EQ(text, c.isText ? c.text : u"unchanged");
        EXPECT_EQ(key.QueryNumber(u"v", number), c.isNumber);
        EXPECT_EQ(number, c.isNumber ? c.number : 0xDEADBEEF);
        // The size has to match exactly: the 4-byte binary value is refused for a 2-byte request
        // and not cut short.
        EXPECT_EQ(key.QueryBytes(u"v", two, 2), c.isTwoBytes);
        if (c.isTwoBytes) {
            EXPECT_EQ(std::string(two, 2), c.data);
        }
    }
}

TEST_F(SimpleKeyTest, MissingValuesAndKeysAnswerNo) {
    Win::SimpleKey key;
    ASSERT_EQ(key.Create(kRoot, u"Software\\Test"), Win::KeyCreation::eCreated);
    std::u16string text;
    std::uint32_t number = 0;
    char byte = 0;
    EXPECT_FALSE(key.QueryText(u"missing", text));
    EXPECT_FALSE(key.QueryNumber(u"missing", number));
    EXPECT_FALSE(key.QueryBytes(u"missing", &byte, 1));

    Win::SimpleKey other;
    EXPECT_FALSE(other.Open(kRoot, u"Software\\Missing"));
    // A failed Open must leave the object closed, not half attached to a key.
    EXPECT_FALSE(other.IsOpen());
    // The path exists under kRoot alone. The two roots are separate trees, so the other one must
    // not find it.
    EXPECT_FALSE(other.Open(Win::Registry::kCurrentUser, u"Software\\Test"));
}

TEST_F(SimpleKeyTest, SetValuesStoreThePlatformsBytes) {
    Win::SimpleKey key;
    ASSERT_EQ(key.Create(kRoot, u"Software\\Brindle\\Kiv"), Win::KeyCreation::eCreated);
    ASSERT_TRUE(key.SetText(u"Data Folder", u"/d\u00E4"));
    ASSERT_TRUE(key.SetText(u"Empty", u""));
    ASSERT_TRUE(key.SetNumber(u"TimeOut", 0x11223344));
    ASSERT_TRUE(key.SetBytes(u"Order Data", "\x01\x00\xFF", 3));
    // A null pointer is accepted together with length 0 and still makes a value, which the table
    // below finds as type 3 with no data.
    ASSERT_TRUE(key.SetBytes(u"No Bytes", nullptr, 0));

    test::RawRegistry raw = Raw();
    const std::string path = "Software\\Brindle\\Kiv";
    // Text is stored with its closing 16-bit zero, so the empty text takes 2 bytes and not 0. The
    // number 0x11223344 lies as 44 33 22 11, and binary data is stored as given, zero bytes
    // included.
    struct {
        const char* name;
        int type;
        std::string data;
    } expected[] = {
        {"Data Folder", 1, Bytes({'/', 0, 'd', 0, 0xE4, 0, 0, 0})},
        {"Empty", 1, Bytes({0, 0})},
        {"TimeOut", 4, Bytes({0x44, 0x33, 0x22, 0x11})},
        {"Order Data", 3, Bytes({0x01, 0x00, 0xFF})},
        {"No Bytes", 3, ""},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        std::optional<test::StoredValue> stored = raw.Value(kRoot, path, e.name);
        // Has to be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->type, e.type);
        EXPECT_EQ(stored->data, e.data);
    }
    std::uint32_t number = 0;
    EXPECT_TRUE(key.QueryNumber(u"TimeOut", number));
    EXPECT_EQ(number, 0x11223344u);
    // The result alone tells a value without bytes from a missing one: size 0 matches the empty
    // data, and the null buffer is not needed.
    EXPECT_TRUE(key.QueryBytes(u"No Bytes", nullptr, 0));
}

TEST_F(SimpleKeyTest, CreateMakesMissingParentsAndTellsCreatedFromOpened) {
    Win::SimpleKey key;
    // The backslashes at both ends count for nothing. The list below shows three keys and none
    // with an empty name.
    EXPECT_EQ(key.Create(kRoot, u"\\Software\\Brindle\\Kiv\\"), Win::KeyCreation::eCreated);
    EXPECT_TRUE(key.IsOpen());
    EXPECT_EQ(Raw().KeyPaths(kRoot),
              (std::vector<std::string>{"Software", "Software\\Brindle", "Software\\Brindle\\Kiv"}));

    // The same key without the outer backslashes is found again, so both spellings name one key.
    EXPECT_EQ(key.Create(kRoot, u"Software\\Brindle\\Kiv"), Win::KeyCreation::eOpened);
    // The answer is about the last key of the path: its three parents exist already, yet the
    // result is eCreated because Sub is new.
    EXPECT_EQ(key.Create(kRoot, u"Software\\Brindle\\Kiv\\Sub"), Win::KeyCreation::eCreated);
    Win::SimpleKey parent;
    EXPECT_TRUE(parent.Open(kRoot, u"Software\\Brindle"));
    // Doubled backslashes inside a path are treated like one.
    EXPECT_TRUE(parent.Open(kRoot, u"Software\\\\Brindle\\"));
    EXPECT_TRUE(Raw().KeyPaths(Win::Registry::kCurrentUser).empty());
}

TEST_F(SimpleKeyTest, LetterCaseOfKeysAndNamesIsIgnored) {
    Win::SimpleKey key;
    ASSERT_EQ(key.Create(kRoot, u"Software\\Brindle\\Kiv"), Win::KeyCreation::eCreated);
    ASSERT_TRUE(key.SetText(u"Data Folder", u"first"));

    Win::SimpleKey same;
    EXPECT_EQ(same.Create(kRoot, u"SOFTWARE\\brindle\\KIV"), Win::KeyCreation::eOpened);
    std::u16string text;
    EXPECT_TRUE(same.QueryText(u"DATA folder", text));
    EXPECT_EQ(text, u"first");
    // Writes through the second object with a third spelling. The first object must then read
    // "second", so both share one row and neither holds its own copy.
    ASSERT_TRUE(same.SetText(u"data FOLDER", u"second"));
    EXPECT_TRUE(key.QueryText(u"Data Folder", text));
    EXPECT_EQ(text, u"second");

    test::RawRegistry raw = Raw();
    // Three keys are Software, Brindle and Kiv. A spelling that was taken for a new name would
    // raise this count or the next one.
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM keys"), 3);
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM reg_values"), 1);
}

TEST_F(SimpleKeyTest, SettingAValueOnADeletedKeyAnswersNo) {
    Win::SimpleKey key;
    ASSERT_EQ(key.Create(kRoot, u"Software\\Gone"), Win::KeyCreation::eCreated);
    ASSERT_TRUE(key.SetNumber(u"before", 1));
    test::RawRegistry raw = Raw();
    // Deletes the key while the object above still refers to it, as another process could do at
    // any moment.
    ASSERT_TRUE(raw.DeleteKey(kRoot, "Software\\Gone"));

    EXPECT_FALSE(key.SetText(u"after", u"x"));
    EXPECT_FALSE(key.SetNumber(u"after", 2));
    EXPECT_FALSE(key.SetBytes(u"after", "x", 1));
    std::uint32_t number = 0;
    EXPECT_FALSE(key.QueryNumber(u"before", number));
    // A refusal alone is not enough: the failed calls must not leave rows that belong to no key.
    // The query looks at the whole table, so it would find them under whatever key they were
    // filed.
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM reg_values WHERE name = 'after'"), 0);
}

TEST_F(SimpleKeyTest, DatabaseUsesWriteAheadLogging) {
    Win::SimpleKey key;
    ASSERT_EQ(key.Create(kRoot, u"Software"), Win::KeyCreation::eCreated);
    // SQLite records write-ahead logging in the database file itself, so this separate connection
    // sees the mode the product chose.
    EXPECT_EQ(Raw().Text("PRAGMA journal_mode"), "wal");
}

TEST_F(SimpleKeyTest, FollowsTheDatabaseNamedByTheEnvironment) {
    Win::SimpleKey key;
    ASSERT_EQ(key.Create(kRoot, u"Software\\Test"), Win::KeyCreation::eCreated);
    ASSERT_TRUE(key.SetNumber(u"n", 7));
    {
        test::TempFolder other;
        test::UseRegistryIn(other);
        Win::SimpleKey fresh;
        // The key exists in the first database only, so finding it here would mean the change of
        // folder was missed. The next line shows that even a failed Open makes the database file.
        EXPECT_FALSE(fresh.Open(kRoot, u"Software\\Test"));
        EXPECT_TRUE(std::filesystem::exists(other.Path() / "registry.sqlite3"));
    }
    // The environment has to name the first folder again before key is used. That key was created
    // before the switch and must work on without being opened anew.
    test::UseRegistryIn(_folder);
    std::uint32_t number = 0;
    EXPECT_TRUE(key.QueryNumber(u"n", number));
    EXPECT_EQ(number, 7u);
}

TEST_F(SimpleKeyTest, DefaultLocationIsTheUsersConfigFolder) {
    // Copied into a string at once, because the pointer from getenv may no longer hold the old
    // value after the setenv below.
    std::string home = getenv("HOME") ? getenv("HOME") : "";
    // Takes away the explicit location, so that the default one comes into play.
    unsetenv("LARKVALE_REGISTRY");
    setenv("HOME", _folder.Narrow("home").c_str(), 1);
    // An unset, empty or relative XDG_CONFIG_HOME falls back to .config under HOME; an absolute
    // one is used as it is. In both cases "larkvale" is added.
    struct {
        bool configHomeSet;
        std::string configHome;
        std::filesystem::path folder;
    } cases[] = {
        {false, "", _folder.Path() / "home" / ".config" / "larkvale"},
        {true, "relative/ignored", _folder.Path() / "home" / ".config" / "larkvale"},
        {true, "", _folder.Path() / "home" / ".config" / "larkvale"},
        {true, _folder.Narrow("config"), _folder.Path() / "config" / "larkvale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Three of the cases share one folder. Without this, a database left by an earlier round
        // would satisfy the check for the file.
        std::filesystem::remove_all(c.folder);
        if (c.configHomeSet)
            setenv("XDG_CONFIG_HOME", c.configHome.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        Win::SimpleKey key;
        EXPECT_EQ(key.Create(kRoot, u"Software"), Win::KeyCreation::eCreated);
        EXPECT_TRUE(std::filesystem::exists(c.folder / "registry.sqlite3"));
        // The new folder must be open to its owner alone, mode 0700, whatever the default would
        // allow.
        EXPECT_EQ(std::filesystem::status(c.folder).permissions(), std::filesystem::perms::owner_all);
    }
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", home.c_str(), 1);
}

TEST(SimpleKeyDeathTest, UsingAKeyThatIsNotOpenIsABrokenInvariant) {
    // Answers the assertion's message at once, so that nobody has to press a button. EXPECT_EXIT
    // runs its statement in a child process, so the exit ends the child and the test goes on.
    Platform::SetMessageShower(
        [](const Platform::MessageRequest&) { return Platform::MessageAnswer::eCancel; });
    Win::SimpleKey key;
    std::u16string text;
    EXPECT_EXIT(key.QueryText(u"x", text), ::testing::ExitedWithCode(Platform::kAssertionExitCode), "");
    EXPECT_EXIT(key.SetNumber(u"x", 1), ::testing::ExitedWithCode(Platform::kAssertionExitCode), "");
    // The shower outlives this test unless it is taken out here.
    Platform::SetMessageShower(nullptr);
}

}  // namespace
