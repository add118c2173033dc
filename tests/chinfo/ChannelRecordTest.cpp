/*
 * Pins the binary channel record byte for byte and checks how the reader treats damaged input.
 * KnownChannel and KnownRecord describe the same channel, once as an object and once as
 * hexadecimal text, so a change to one needs the same change in the other. The fixture writes and
 * reads through real files in a temporary folder, and the damage tests patch or cut the known
 * bytes before reading them. Offsets are counted from the end of the record, where the last 53
 * bytes have a fixed layout.
 */
#include <gtest/gtest.h>

#include "ChannelSupport.h"
#include "Shared/src/Channel/ChannelRecord.h"
#include "TestSupport.h"

namespace {

using test::Bytes;

// A channel with every field away from its default, and its record.
ChannelInfo KnownChannel() {
    ChannelInfo info;
    info.SetName(u"N\u00e9");
    info.SetUrl(u"http://a/");
    info.SetFlags(kFlagNotSynchronized, FlagState::eOn);
    info.SetMaxLevel(3);
    // In the record 0 becomes 00000000, 71680 (0x00011800) becomes 00180100, and -1 becomes
    // FFFFFFFF, low byte first.
    info.SetMaxChannelSize(0);
    info.SetMaxImageSize(71680);
    info.SetMaxFileSize(-1);
    info.SetUserName(u"u");
    Week week;
    week.fill(WeekEntry{0, 0, 0});
    week[1] = WeekEntry{1, 8, 5};
    // The two halves of the interval differ, 2 low and 1 high, so swapped words would show up in
    // the byte comparison.
    info.SetExpires(ExpireInfo(ExpireKind::eWeek, 0x0000000100000002, week));
    Platform::DateTime time = test::At(2024, 3, 1, 10, 20, 30, 456).Fields();
    // Set by hand so that the third word of the stored time is 0500: 1 March 2024 was a Friday,
    // day 5 when Sunday is 0.
    time.dayOfWeek = 5;
    info.SetLastSync(SystemTime(time, TimeValidity::eValid));
    return info;
}

// A string field is a 32-bit count of UTF-16 units, terminator included, followed by the units. An
// empty string is therefore a count of 1 and one zero unit, 6 bytes in all.
const char kEmptyPassword[] = "01000000 0000";

// Builds the 129 bytes expected for KnownChannel(). The password field is a parameter so that a
// test can put in one of another length; the fields around it stay the same.
std::string KnownRecord(const std::string& passwordField = kEmptyPassword) {
    return Bytes(
               "03000000 4E00 E900 0000"                                     // name
               "0A000000 6800 7400 7400 7000 3A00 2F00 2F00 6100 2F00 0000"  // url
               "29000080"                                                    // flags
               "03000000 01000000 00000000"                                  // levels
               "00000000 00180100 FFFFFFFF"                                  // sizes
               "02000000 7500 0000") +                                       // user name
           Bytes(passwordField) +
           Bytes(
               "03000000 02000000 01000000"                        // kind, interval low and high words
               "000000 010805 000000 000000 000000 000000 000000"  // week, Sunday first
               "E807 0300 0500 0100 0A00 1400 1E00 C801"           // last sync
               "D84CE15F");                                        // valid
}

class ChannelRecord : public ::testing::Test {
protected:
    void SetUp() override { test::UseRegistryIn(_folder); }

    std::u16string PathOf(const char* name) const { return _folder.Wide(name); }
    std::string BytesOf(const char* name) const { return test::ReadWholeFile(_folder.Path() / name); }
    void Put(const char* name, const std::string& bytes) const {
        test::WriteWholeFile(_folder.Path() / name, bytes);
    }

    // Returns void because ASSERT macros need that. A failed assertion leaves this helper alone,
    // not the calling test. The File is local, so it is gone before the caller looks at the bytes.
    void Write(const ChannelInfo& info, const char* name, Win::ErrorHolder& err) const {
        Win::File file(PathOf(name), Win::FileAccess::eWrite, Win::FileCreation::eCreateAlways,
                       Win::FileShare::eNone);
        ASSERT_FALSE(file.ConstructionError());
        WriteChannelRecord(info, file, err);
    }

    void Read(const char* name, ChannelInfo& info, Win::ErrorHolder& err) const {
        Win::File file(PathOf(name), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting,
                       Win::FileShare::eRead);
        ASSERT_FALSE(file.ConstructionError());
        ReadChannelRecord(file, info, err);
    }

private:
    test::TempFolder _folder;
};

TEST_F(ChannelRecord, WritesEveryFieldInOrderByteForByte) {
    Win::ErrorHolder err;
    Write(KnownChannel(), "known", err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(test::Hex(BytesOf("known")), test::Hex(KnownRecord()));

    // Starts from a default channel, so the differing fields must have come from the file.
    ChannelInfo read;
    Read("known", read, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    test::ExpectSameChannel(read, KnownChannel(), "known channel read back");
}

TEST_F(ChannelRecord, DefaultChannelRoundTrips) {
    Win::ErrorHolder err;
    Write(ChannelInfo(), "default", err);
    ASSERT_FALSE(err);
    // Four empty strings of 6 bytes, seven 32-bit values (flags, three levels, three sizes), 33
    // bytes of expiry rule and 20 of last sync: 105 bytes.
    EXPECT_EQ(BytesOf("default").size(), 4u * 6 + 7 * 4 + 33 + 20);
    // Starts from the known channel, so a field the reader skipped would keep a value such as max
    // level 3 and fail the comparison with the defaults.
    ChannelInfo read = KnownChannel();
    Read("default", read, err);
    ASSERT_FALSE(err);
    test::ExpectSameChannel(read, ChannelInfo(), "default channel read back");
    // A last sync that is not valid is stored as sixteen FF bytes and a marker that differs from
    // the one for valid in KnownRecord().
    EXPECT_EQ(test::Hex(BytesOf("default").substr(BytesOf("default").size() - 20)),
              "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFD5BAAD4B");
}

// Tries each length from 0 to 128 bytes. Even when just the last byte is missing, the name must be
// untouched, so the reader may change the channel only after the whole record has been read.
TEST_F(ChannelRecord, ARecordCutShortAnywhereFailsAndLeavesTheChannel) {
    const std::string record = KnownRecord();
    for (std::size_t length = 0; length < record.size(); ++length) {
        Put("cut", record.substr(0, length));
        ChannelInfo info;
        info.SetName(u"untouched");
        Win::ErrorHolder err;
        Read("cut", info, err);
        ASSERT_TRUE(err) << length;
        EXPECT_EQ(std::u16string(err.Text()), u"File::ReadX: unexpected end of file") << length;
        EXPECT_EQ(info.Name(), u"untouched") << length;
    }
}

TEST_F(ChannelRecord, CorruptedFieldsFailOrReadAsSafeValues) {
    Win::ErrorHolder err;
    ChannelInfo info;
    std::string badBool = KnownRecord();
    // The last four bytes are the validity marker. Zero matches neither of the two stored forms,
    // so the read fails instead of taking it as false.
    badBool.replace(badBool.size() - 4, 4, Bytes("00000000"));
    Put("bad-bool", badBool);
    Read("bad-bool", info, err);
    EXPECT_EQ(std::u16string(err.Text()), u"File::GetBool: failed to read a boolean value (corrupted data)");

    std::string hugeName = KnownRecord();
    // A count of 0x7FFFFFFF units goes far beyond the file, and the reader must report the end of
    // file.
    hugeName.replace(0, 4, Bytes("FFFFFF7F"));
    Put("huge-name", hugeName);
    // Drops the error of the previous read, so that the check below sees the outcome of the next
    // one.
    err.Release();
    Read("huge-name", info, err);
    EXPECT_EQ(std::u16string(err.Text()), u"File::ReadX: unexpected end of file");

    // An expiry kind that no code writes reads as the rule Never.
    std::string unknownKind = KnownRecord();
    // Counts back over the 20 bytes of last sync and the 33 of the expiry rule, whose first field
    // is the kind: 129 - 53 = offset 76.
    std::size_t kindAt = unknownKind.size() - 20 - 33;
    unknownKind.replace(kindAt, 4, Bytes("07000000"));
    Put("unknown-kind", unknownKind);
    err.Release();
    Read("unknown-kind", info, err);
    ASSERT_FALSE(err);
    // The whole rule falls back to the default, although the interval and week bytes after the
    // kind are not zero.
    EXPECT_TRUE(info.Expires() == ExpireInfo());
    EXPECT_EQ(info.MaxImageSize(), 71680);
}

TEST_F(ChannelRecord, PasswordIsStoredProtectedAndClearTextRecordsStillRead) {
    ChannelInfo info = KnownChannel();
    info.SetPassword(u"s3cret");
    Win::ErrorHolder err;
    Write(info, "protected", err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    const std::string stored = BytesOf("protected");
    // Looks for the password as UTF-16 units and, in the next check, as plain characters.
    EXPECT_EQ(stored.find(Bytes("7300 3300 6300 7200 6500 7400")), std::string::npos);
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    ChannelInfo read;
    Read("protected", read, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(read.Password(), u"s3cret");

    // Password fields stored as clear text. Text that is not hexadecimal is taken as it stands,
    // and so is hexadecimal text that cannot be unprotected.
    struct Case {
        const char* field;
        const char16_t* password;
    } cases[] = {
        {"06000000 7000 6C00 6100 6900 6E00 0000", u"plain"},
        {"05000000 4100 4200 4300 4400 0000", u"ABCD"},  // hexadecimal, but does not unprotect
    };
    for (const Case& c : cases) {
        Put("clear", KnownRecord(c.field));
        Read("clear", read, err);
        ASSERT_FALSE(err);
        EXPECT_EQ(read.Password(), c.password);
        EXPECT_EQ(read.Name(), u"N\u00e9");
        // The last sync lies behind the password, so the reader must have taken up exactly the
        // length of the field to find the marker in its place.
        EXPECT_TRUE(read.LastSync().IsValid());
    }
}

}  // namespace
