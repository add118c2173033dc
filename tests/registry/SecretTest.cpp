/*
 * Tests secret protection at two levels: Win functions that turn text into hex digits, and
 * Platform functions that seal raw bytes. Both rely on the file protect.key in the folder chosen
 * by UseRegistryIn, which is made by the first protecting call. Unprotecting text hands back its
 * input when it cannot be opened, while the byte functions report failure. Most tests therefore
 * protect something first, then alter the text, the key file or the folder and look at what is
 * refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "Platform/Protect/DataProtection.h"
#include "TestSupport.h"
#include "WinLib2/Secret.h"

namespace {

namespace fs = std::filesystem;

// Each test starts in an empty folder, without a key.
class SecretTest : public ::testing::Test {
protected:
    SecretTest() { test::UseRegistryIn(_folder); }

    fs::path KeyFile() const { return _folder.Path() / "protect.key"; }

    test::TempFolder _folder;
};

bool IsUpperHex(const std::u16string& text) {
    for (char16_t c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    // Empty text passes the loop but is not accepted, nor is an odd number of digits, which could
    // not be whole bytes.
    return !text.empty() && text.size() % 2 == 0;
}

TEST_F(SecretTest, ProtectedFormIsUpperCaseHexThatUnprotects) {
    // Covers one unit, letters outside ASCII, a surrogate pair, a secret that itself looks like
    // hex, a long one and a lone zero character.
    const std::u16string secrets[] = {u"a",
                                      u"p\u00E4ssw\u00F6rd",
                                      u"\U0001F600 smile",
                                      u"0123456789ABCDEF",
                                      std::u16string(1000, u'x'),
                                      std::u16string(1, u'\0')};
    // For the secret "a" the length works out as (24 + 16 + 2) * 2 = 84 digits.
    for (const std::u16string& secret : secrets) {
        std::u16string stored = Win::ProtectSecret(secret);
        EXPECT_TRUE(IsUpperHex(stored));
        // nonce, tag and the secret's UTF-16LE units, two digits a byte
        EXPECT_EQ(stored.size(), (24 + 16 + 2 * secret.size()) * 2);
        EXPECT_EQ(stored.find(secret), std::u16string::npos);
        EXPECT_EQ(Win::UnprotectSecret(stored), secret);
        EXPECT_NE(Win::ProtectSecret(secret), stored);  // a fresh nonce each time
    }
    // Empty text stays empty both ways, with no nonce or tag, unlike empty input to ProtectBytes.
    EXPECT_EQ(Win::ProtectSecret(u""), u"");
    EXPECT_EQ(Win::UnprotectSecret(u""), u"");
}

TEST_F(SecretTest, KeyFileIsMadeOnceWithOwnerOnlyAccess) {
    std::u16string stored = Win::ProtectSecret(u"secret");
    ASSERT_TRUE(fs::exists(KeyFile()));
    EXPECT_EQ(fs::file_size(KeyFile()), 32u);
    EXPECT_EQ(fs::status(KeyFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    std::string key = test::ReadWholeFile(KeyFile());
    Win::ProtectSecret(u"again");
    EXPECT_EQ(test::ReadWholeFile(KeyFile()), key);
    // The key is the one entry in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(_folder.Path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST_F(SecretTest, TextsThatDoNotUnprotectAreTheSecretItself) {
    std::u16string sealed = Win::ProtectSecret(u"hunter2");
    std::u16string damaged = sealed;
    // Swaps one digit for a different one. The text is still hex of the right length, so only
    // authentication can reject it.
    damaged[60] = damaged[60] == u'0' ? u'1' : u'0';
    std::u16string lowerCase = sealed;
    for (char16_t& c : lowerCase)
        if (c >= u'A' && c <= u'F')
            c = static_cast<char16_t>(c - u'A' + u'a');
    // The sealed text has (24 + 16 + 14) * 2 = 108 digits. Cut to 78 it is 39 bytes, one short of
    // nonce and tag; cut to 79 it has an odd digit count; with "00" added it is one byte too long.
    const std::u16string clearTexts[] = {
        u"hunter2",     u"ABCDEF",
        u"ABC",         u"http://user:pw@proxy:8080",
        damaged,        sealed.substr(0, 78),
        sealed + u"00", sealed.substr(0, 79),
    };
    for (const std::u16string& text : clearTexts)
        EXPECT_EQ(Win::UnprotectSecret(text), text);
    // Lower-case digits are accepted on reading although they are never produced.
    EXPECT_EQ(Win::UnprotectSecret(lowerCase), u"hunter2");
}

TEST_F(SecretTest, WithoutAKeyFileNothingUnprotectsAndNoneIsMade) {
    std::u16string sealed = Win::ProtectSecret(u"hunter2");
    fs::remove(KeyFile());
    // The text comes back as it is, and this reading call must not make a key, as the next line
    // checks.
    EXPECT_EQ(Win::UnprotectSecret(sealed), sealed);
    EXPECT_FALSE(fs::exists(KeyFile()));
    EXPECT_NE(Win::UnprotectSecret(Win::ProtectSecret(u"new")), u"") << "a new key is made for protecting";
}

TEST_F(SecretTest, UntrustedKeyFilesAreRefusedAndLeftAlone) {
    // In the first three cases the 32 bytes are a usable key and only the mode is wrong; in the
    // others the mode is right and only the length is wrong.
    struct BadKey {
        const char* what;
        std::string bytes;
        fs::perms mode;
    } cases[] = {
        {"readable by the group", std::string(32, 'k'),
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
        {"readable by others", std::string(32, 'k'),
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read},
        {"read-only", std::string(32, 'k'), fs::perms::owner_read},
        {"too short", std::string(31, 'k'), fs::perms::owner_read | fs::perms::owner_write},
        {"too long", std::string(33, 'k'), fs::perms::owner_read | fs::perms::owner_write},
        {"empty", "", fs::perms::owner_read | fs::perms::owner_write},
    };
    for (const BadKey& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(KeyFile());
        // Starts each round with a good key and seals with it, so that the later refusals can be
        // put down to the change made below. Where the bytes stay the same, sealed would still
        // open if the mode were ignored.
        test::WriteWholeFile(KeyFile(), std::string(32, 'k'));
        fs::permissions(KeyFile(), fs::perms::owner_read | fs::perms::owner_write);
        std::string sealed;
        ASSERT_TRUE(Platform::ProtectBytes("plain", sealed));

        // Written while the file still has owner write access; the mode under test, which may be
        // read-only, is set afterwards.
        test::WriteWholeFile(KeyFile(), c.bytes);
        fs::permissions(KeyFile(), c.mode);
        std::string plain;
        EXPECT_FALSE(Platform::UnprotectBytes(sealed, plain));
        EXPECT_FALSE(Platform::ProtectBytes("plain", sealed));
        std::u16string stored = u"unchanged";
        // On failure the output argument keeps its old value, whereas ProtectSecret below has only
        // its return value to report with and gives empty text.
        EXPECT_FALSE(Win::TryProtectSecret(u"secret", stored));
        EXPECT_EQ(stored, u"unchanged");
        EXPECT_EQ(Win::ProtectSecret(u"secret"), u"") << "never in the clear";
        EXPECT_EQ(test::ReadWholeFile(KeyFile()), c.bytes);
        EXPECT_EQ(fs::status(KeyFile()).permissions(), c.mode);
        fs::permissions(KeyFile(), fs::perms::owner_all);
    }
}

TEST_F(SecretTest, KeyFileThatIsNoRegularFileIsRefused) {
    test::WriteWholeFile(_folder.Path() / "real.key", std::string(32, 'k'));
    fs::permissions(_folder.Path() / "real.key", fs::perms::owner_read | fs::perms::owner_write);
    // The target would be accepted as a key by its size and mode, so it is the link that causes
    // the refusal. Removing KeyFile() afterwards removes the link, not the target.
    fs::create_symlink(_folder.Path() / "real.key", KeyFile());
    std::string sealed;
    EXPECT_FALSE(Platform::ProtectBytes("plain", sealed));
    fs::remove(KeyFile());

    // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
    // here.
    ASSERT_EQ(mkfifo(KeyFile().c_str(), 0600), 0);
    EXPECT_FALSE(Platform::ProtectBytes("plain", sealed)) << "and does not hang";
    fs::remove(KeyFile());

    fs::create_directory(KeyFile());
    // The same mode as a good key file, so the refusal cannot be due to the permissions.
    fs::permissions(KeyFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(Platform::ProtectBytes("plain", sealed));
}

TEST_F(SecretTest, SealedBytesThatAreShortOrForeignDoNotOpen) {
    std::string sealed;
    ASSERT_TRUE(Platform::ProtectBytes("", sealed));
    // Nonce and tag alone: 24 + 16 + 0.
    EXPECT_EQ(sealed.size(), 40u);
    std::string plain = "unchanged";
    EXPECT_TRUE(Platform::UnprotectBytes(sealed, plain));
    EXPECT_EQ(plain, "");
    plain = "unchanged";
    // One byte less than nonce and tag need. Neither failure may touch plain.
    EXPECT_FALSE(Platform::UnprotectBytes(sealed.substr(0, 39), plain));
    EXPECT_FALSE(Platform::UnprotectBytes("", plain));
    EXPECT_EQ(plain, "unchanged");

    test::TempFolder other;
    // The new folder has no key file, so what was sealed under the first folder cannot be opened
    // from here.
    test::UseRegistryIn(other);
    EXPECT_FALSE(Platform::UnprotectBytes(sealed, plain)) << "another user's key";
}

// Peers protect at the same moment on a folder without a key; all of them
// must have used the one key that the parent then finds.
TEST_F(SecretTest, ProcessesCreatingTheKeyAtOnceAgreeOnIt) {
    constexpr int kPeers = 6;
    constexpr auto kPeerBound = std::chrono::seconds(120);
    // This file is created only after all six peers have been started, which releases them
    // together.
    std::string go = _folder.Narrow("go");
    std::vector<std::unique_ptr<test::ChildProgram>> peers;
    for (int p = 0; p < kPeers; ++p)
        peers.push_back(std::make_unique<test::ChildProgram>(
            "registry_Peer",
            std::vector<std::string>{"wait-for", go, "protect", "secret " + std::to_string(p),
                                     _folder.Narrow("out" + std::to_string(p))},
            test::ChildPipes{}));
    test::WriteWholeFile(go, "");
    for (auto& peer : peers)
        EXPECT_EQ(peer->Finish(kPeerBound), 0);
    // The parent has protected nothing itself, so the key it reads came from a peer. A peer that
    // sealed with a key that was then replaced would show up here, as its text would come back
    // unchanged.
    for (int p = 0; p < kPeers; ++p) {
        std::u16string stored =
            Win::ToWide(test::ReadWholeFile(_folder.Path() / ("out" + std::to_string(p))));
        EXPECT_TRUE(IsUpperHex(stored));
        EXPECT_EQ(Win::UnprotectSecret(stored), u"secret " + Win::DecimalTextW(p));
    }
}

}  // namespace
