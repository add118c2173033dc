/*
 * Checks the catalogue of channels kept in the data folder: where the folder lies, how identifiers
 * are given out, and how settings and data survive saves, failures, clearing, deletion and moves.
 * Most tests build a state by writing or removing files directly, call KivDb or the enumerator,
 * and then look at the folder again. Settings and data each consist of files a and b and a
 * one-byte switch, where B selects a and s selects b. Creation and enumeration also clean up, so
 * calling them changes the very files a test has laid out, and the order of steps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DataFileBytes.h"
#include "Platform/Files/FaultInjection.h"
#include "Platform/Files/FolderLock.h"
#include "Shared/src/Channel/ChannelRecord.h"
#include "Shared/src/Store/ChannelEnumerator.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/SwitchedFile.h"
#include "Shared/src/Store/StoreErrors.h"
#include "StoreFixture.h"
#include "WinLib2/File.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"

namespace {

using Catalogue = test::StoreTest;

// Reads the registry directly instead of through the store, so a test can tell a value that was
// written from one merely computed. A missing key or value gives an empty string.
std::u16string RegistryDataFolder() {
    Win::SimpleKey key;
    std::u16string folder;
    if (key.Open(Win::Registry::kLocalMachine, Win::kKivKey))
        key.QueryText(u"Data Folder", folder);
    return folder;
}

// Holds copies of what the enumerator shows for one channel, which stay usable after it has moved
// on.
struct Found {
    ChannelId id;
    std::u16string name;
    std::uint32_t dataSize;
};

// Channels that cannot be loaded are left out without an error, so callers judge by the count.
std::vector<Found> Enumerate(const KivDb& db) {
    std::vector<Found> found;
    for (ChannelEnumerator channels(db.DataFolder()); !channels.AtEnd(); channels.Next())
        found.push_back({channels.Id(), channels.Settings().Name(), channels.DataSize()});
    // A folder lists its files in no fixed order; sorting lets tests address channels by position.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.id < b.id; });
    return found;
}

// Sets or (with null) unsets an environment variable until the end of the scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        // The old value is copied before the variable changes, because setenv and unsetenv may
        // invalidate the pointer from getenv. An empty value is kept apart from an unset variable,
        // which leaves _old without a value.
        if (const char* old = std::getenv(name))
            _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolderDefault, IsKivDataInTheUsersDataHomeWrittenAtOnce) {
    struct Case {
        const char* dataHome;  // XDG_DATA_HOME, null when unset
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/user data", "/srv/user data/larkvale/KivData"},
        {nullptr, "/home/reader/.local/share/larkvale/KivData"},
        {"relative/share", "/home/reader/.local/share/larkvale/KivData"},  // relative homes are ignored
        {"", "/home/reader/.local/share/larkvale/KivData"},
    };
    // Set once for all cases, while XDG_DATA_HOME is put back at the end of each round.
    ScopedVariable home("HOME", "/home/reader");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
        // A fresh registry for each case, since the first call writes the folder it chose and a
        // later case would otherwise read that back.
        test::TempFolder folder;
        test::UseRegistryIn(folder);
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        std::u16string expected = Win::ToWide(c.expected);
        EXPECT_EQ(DataFolderPath(), expected);
        // Asking for the path is enough to store it; no store object has been constructed.
        EXPECT_EQ(RegistryDataFolder(), expected);
        Win::SimpleKey key;
        ASSERT_TRUE(key.Open(Win::Registry::kLocalMachine, Win::kKivKey));
        // The key now exists with an empty value, and the default has to be worked out again.
        key.SetText(u"Data Folder", u"");
        EXPECT_EQ(DataFolderPath(), expected) << "an empty value counts as missing";
    }
}

TEST_F(Catalogue, ConstructionCreatesTheDataFolderPartByPart) {
    Win::ErrorHolder err;
    // The path is set before construction, because it is the constructor that creates the folders.
    SetDataFolderPath(_folder.Wide("a/b/c/"), err);
    KivDb db;
    EXPECT_FALSE(db.ConstructionError());
    EXPECT_TRUE(std::filesystem::is_directory(_folder.Path() / "a/b/c"));

    // No folder can be created below a plain file, so construction has to report the failure.
    test::WriteWholeFile(_folder.Path() / "plain", "a file in the way");
    SetDataFolderPath(_folder.Wide("plain/data"), err);
    KivDb blocked;
    EXPECT_EQ(std::u16string(blocked.ConstructionError().Text()), kDataFolderNotCreated.Text());
}

TEST_F(Catalogue, TheNextIdentifierFillsTheFirstGap) {
    KivDb db;
    EXPECT_EQ(db.NewChannelId(), 1u);
    // A settings switch alone is enough to occupy an identifier. With 1 and 3 taken the answer is
    // 2, not 4.
    test::WriteWholeFile(InData("00000001.info.sw"), "B");
    test::WriteWholeFile(InData("00000003.info.sw"), "B");
    // Asking reserves nothing; an identifier stays free until files for it exist.
    EXPECT_EQ(db.NewChannelId(), 2u);
}

// The names in the data folder that creations leave only when they are
// killed: drafts, settings without their switch, empty switches.
std::vector<std::string> Unfinished(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with("0000"))
            continue;  // not a channel's
        // Cuts the last extension: 00000002.info.b gives 00000002.info, whose switch is
        // 00000002.info.sw.
        std::string base = name.substr(0, name.find_last_of('.'));
        // Looking at b is enough for creations, because a new channel's settings go to b and its
        // switch then becomes s.
        bool orphan = name.ends_with(".info.b") && !std::filesystem::exists(folder / (base + ".sw"));
        // The name is tested first, so the size is read only for switches. A draft such as
        // 00000002.info.sw.new-8899aabbccddeeff does not end in .sw and is caught by the next
        // condition instead.
        bool empty = name.ends_with(".sw") && std::filesystem::file_size(entry.path()) == 0;
        if (name.find(".new-") != std::string::npos || orphan || empty)
            found.push_back(name);
    }
    // Sorted, so that two listings can be compared as a whole.
    std::sort(found.begin(), found.end());
    return found;
}

// What killed creators leave: channel 2's settings renamed into place
// without the switch that would have followed, drafts of both and of a data
// switch, and (from the time before switches were made whole) channel 3's
// empty settings switch. The next creation removes it all and takes their
// identifiers; channels and files that are not the store's stay.
TEST_F(Catalogue, ACreationRemovesWhatKilledCreatorsLeftAndReusesTheirIdentifiers) {
    Win::ErrorHolder err;
    KivDb db;
    for (const char16_t* name : {u"one", u"two", u"three", u"four"})
        db.CreateChannel(Channel(name), err);
    ASSERT_FALSE(err);
    // Leaves 00000002.info.b without its switch, which is the first of the five leftovers.
    std::filesystem::remove(InData("00000002.info.sw"));
    test::WriteWholeFile(InData("00000002.info.b.new-0011223344556677"), "KI\x01\x01 half");
    test::WriteWholeFile(InData("00000002.info.sw.new-8899aabbccddeeff"), "s");
    std::filesystem::remove(InData("00000003.info.b"));
    test::WriteWholeFile(InData("00000003.info.sw"), "");
    // A draft beside channel 1, which is otherwise complete: the draft has to go and the channel
    // has to stay.
    test::WriteWholeFile(InData("00000001.data.sw.new-0123456789abcdef"), "B");
    test::WriteWholeFile(InData("notes.new-1"), "not the store's");
    // The orphaned settings of channel 2, its two drafts, the empty switch of channel 3 and the
    // draft of channel 1. The notes file does not count.
    ASSERT_EQ(Unfinished(InData("")).size(), 5u);
    EXPECT_EQ(Enumerate(db).size(), 2u) << "neither half-made channel is listed";

    // Both gaps are filled in order, 2 and then 3, although channel 4 exists.
    EXPECT_EQ(db.CreateChannel(Channel(u"two again"), err), 2u);
    EXPECT_EQ(db.CreateChannel(Channel(u"three again"), err), 3u);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(Unfinished(InData("")), std::vector<std::string>{});
    EXPECT_TRUE(Exists("notes.new-1"));
    std::vector<Found> found = Enumerate(db);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].name, u"one");
    EXPECT_EQ(found[1].name, u"two again");
    EXPECT_EQ(found[2].name, u"three again");
    EXPECT_EQ(found[3].name, u"four");
}

// A writer of drafts that still runs holds the data folder's lock shared
// (here the test, standing for another process): nothing is removed while
// it does, and the creation takes an identifier that nothing blocks. An
// empty switch that someone holds stays too.
TEST_F(Catalogue, WhatALiveCreatorHasInHandStays) {
    Win::ErrorHolder err;
    KivDb db;
    test::WriteWholeFile(InData("00000001.info.b"), "KI\x01\x01 being made");
    test::WriteWholeFile(InData("00000001.info.sw.new-0011223344556677"), "s");
    test::WriteWholeFile(InData("00000002.info.sw"), "");
    // Taken as a list rather than a count, to show later that the very same files remain.
    std::vector<std::string> inHand = Unfinished(InData(""));
    ASSERT_EQ(inHand.size(), 3u);
    {
        Platform::FolderLock creating;
        ASSERT_TRUE(creating.TakeShared(Win::ToNarrow(DataFolder())));
        // 1 is blocked by its settings file and 2 by its empty switch, so the first free
        // identifier is 3.
        EXPECT_EQ(db.CreateChannel(Channel(u"beside it"), err), 3u);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
        EXPECT_EQ(Unfinished(InData("")), inHand);
    }
    {
        // Opened without sharing, which stands for a process still working on this switch. The
        // folder lock has been released by now, so channel 1's leftovers may be removed.
        Win::File held(Win::ToWide(InData("00000002.info.sw").string()), Win::FileAccess::eReadWrite,
                       Win::FileCreation::eOpenExisting, Win::FileShare::eNone);
        ASSERT_FALSE(held.ConstructionError());
        EXPECT_EQ(db.CreateChannel(Channel(u"first gap"), err), 1u);
        EXPECT_EQ(Unfinished(InData("")), std::vector<std::string>{"00000002.info.sw"});
    }
    // With the switch closed, its file can be removed and identifier 2 becomes available.
    EXPECT_EQ(db.CreateChannel(Channel(u"second gap"), err), 2u);
    EXPECT_EQ(Unfinished(InData("")), std::vector<std::string>{});
    EXPECT_EQ(Enumerate(db).size(), 3u);
}

// A data switch left empty by a process killed while making it, before
// switches were made whole, counts as missing: the channel has no data yet,
// gets its letter, and is synchronized as usual.
TEST_F(Catalogue, AnEmptyDataSwitchMeansNoDataYet) {
    Win::ErrorHolder err;
    KivDb db;
    ChannelId id = db.CreateChannel(Channel(u"c"), err);
    test::WriteWholeFile(InData("00000001.data.sw"), "");
    // Once the switch is made with B, this file would be the one it selects, so it has to be
    // deleted or its five bytes would pass for channel data.
    test::WriteWholeFile(InData("00000001.data.a"), "stale");
    // Asking for the size is what repairs the switch; the result is 0 and not an error.
    EXPECT_EQ(db.DataSize(id, err), 0u);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(Bytes("00000001.data.sw"), "B");
    EXPECT_FALSE(Exists("00000001.data.a"));
    ASSERT_EQ(Enumerate(db).size(), 1u);
}

TEST_F(Catalogue, EachSaveFlipsTheSwitchAndLeavesOneVersion) {
    Win::ErrorHolder err;
    KivDb db;
    ChannelId id = db.CreateChannel(Channel(u"first"), err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    ASSERT_EQ(id, 1u);
    // Creation writes b and leaves s, the first save writes a and leaves B, and the second returns
    // to b and s.
    const char* expected[] = {"s", "B", "s"};
    for (int save = 0; save < 3; ++save) {
        // The first round saves nothing and checks what the creation left.
        if (save > 0)
            db.SaveChannel(id, Channel(u"save " + Win::DecimalTextW(save)), err);
        ASSERT_FALSE(err);
        std::string letter = Bytes("00000001.info.sw");
        EXPECT_EQ(letter, expected[save]);
        std::string current = letter == "B" ? "00000001.info.a" : "00000001.info.b";
        std::string other = letter == "B" ? "00000001.info.b" : "00000001.info.a";
        EXPECT_TRUE(Exists(current));
        // The replaced version is removed by the save itself, not by a later cleanup.
        EXPECT_FALSE(Exists(other));
        EXPECT_EQ(Bytes(current).substr(0, 4), "KI\x01\x01");
    }
    ChannelInfo loaded;
    db.LoadChannel(id, loaded, err);
    EXPECT_FALSE(err);
    EXPECT_EQ(loaded.Name(), u"save 2");
}

// A save flushes the new settings first, then the switch, whose old letter
// is written back when its flush fails.
TEST_F(Catalogue, ASaveWhoseSwitchFlushFailsKeepsTheOldSettings) {
    Win::ErrorHolder err;
    KivDb db;
    ChannelId id = db.CreateChannel(Channel(u"old"), err);
    ASSERT_FALSE(err);
    {
        Platform::FileFaultsReset reset;
        // Armed after the creation. The 2 passes over the flush of the new settings and hits the
        // one of the switch.
        Platform::InjectFileFault(Platform::FileOperation::eFlush, 2, ENOSPC);
        db.SaveChannel(id, Channel(u"new"), err);
    }
    EXPECT_EQ(std::u16string(err.Text()),
              u"File::Flush: failed to flush file buffers\n\nThe system tells us:\nNo space left on device");
    // The letter from the creation; B here would select the new settings instead.
    EXPECT_EQ(Bytes("00000001.info.sw"), "s");
    err.Release();
    ChannelInfo loaded;
    db.LoadChannel(id, loaded, err);
    EXPECT_FALSE(err);
    EXPECT_EQ(loaded.Name(), u"old");
}

TEST_F(Catalogue, LoadingChecksTheSettingsMagic) {
    Win::ErrorHolder err;
    KivDb db;
    ChannelId id = db.CreateChannel(Channel(u"c"), err);
    std::string good = Bytes("00000001.info.b");

    std::string wrong = good;
    // Changes the start from KI to KD, the mark of a data file, and leaves everything else as it
    // was.
    wrong[1] = 'D';
    test::WriteWholeFile(InData("00000001.info.b"), wrong);
    ChannelInfo loaded = Channel(u"unchanged");
    db.LoadChannel(id, loaded, err);
    EXPECT_EQ(std::u16string(err.Text()), kUnexpectedDataFormat.Text());
    // A full header with the wrong mark gets the file deleted, and the caller's object keeps its
    // old contents.
    EXPECT_FALSE(Exists("00000001.info.b"));
    EXPECT_EQ(loaded.Name(), u"unchanged");
    err.Release();

    // The switch still says s, so writing b again makes it current. Two bytes are fewer than the
    // four of the header, which is reported as an unexpected end and not as a wrong format.
    test::WriteWholeFile(InData("00000001.info.b"), "KI");
    db.LoadChannel(id, loaded, err);
    EXPECT_EQ(std::u16string(err.Text()), u"File::ReadX: unexpected end of file");
    EXPECT_TRUE(Exists("00000001.info.b")) << "a short file is left alone";
    err.Release();

    // No channel 7 was created, so the load already fails at the switch.
    db.LoadChannel(7, loaded, err);
    EXPECT_EQ(std::u16string(err.Text()), kSwitchFileNotFound.Text());
}

TEST_F(Catalogue, EnumerationYieldsOnlyChannelsThatLoad) {
    Win::ErrorHolder err;
    KivDb db;
    for (const char16_t* name : {u"one", u"two", u"three", u"four"})
        db.CreateChannel(Channel(name), err);
    ASSERT_FALSE(err);
    // Gives each channel one condition: 1 has valid data, 2 an unknown switch letter, 3 no data
    // switch and 4 extra bytes behind its data. The last file has no channel number in its name.
    test::WriteWholeFile(InData("00000001.data.sw"), "B");
    test::WriteWholeFile(InData("00000001.data.a"), test::BuildDataFile({}).bytes);
    test::WriteWholeFile(InData("00000002.info.sw"), "x");
    std::filesystem::remove(InData("00000003.data.sw"));
    test::WriteWholeFile(InData("00000004.data.sw"), "s");
    test::WriteWholeFile(InData("00000004.data.b"), test::BuildDataFile({}).bytes + "junk");
    test::WriteWholeFile(InData("notachannel.info.sw"), "B");

    std::vector<Found> found = Enumerate(db);
    // Channels 2 and 4 are skipped without stopping the enumeration; 3 stays, because a missing
    // data switch only means no data.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].id, 1u);
    EXPECT_EQ(found[0].name, u"one");
    // A data file without objects takes 24 bytes.
    EXPECT_EQ(found[0].dataSize, 24u);
    EXPECT_EQ(found[1].id, 3u);
    EXPECT_EQ(found[1].dataSize, 0u);
    // Enumerating writes to the folder as well: it makes the missing switch here and deletes the
    // damaged file below.
    EXPECT_EQ(Bytes("00000003.data.sw"), "B") << "a missing data switch is made";
    EXPECT_FALSE(Exists("00000004.data.b")) << "a damaged data file is deleted";
    EXPECT_EQ(db.DataSize(3, err), 0u);
    EXPECT_EQ(db.DataSize(1, err), 24u);
}

// An object reader holds the data switch shared; an enumeration beside it
// (the index page served while a page is) still sees the channel and its
// size, and a reader beside an enumeration is not turned away either. A
// writer's hold still keeps both out.
TEST_F(Catalogue, EnumerationAndObjectReadersShareTheDataSwitch) {
    Win::ErrorHolder err;
    KivDb db;
    ChannelId id = db.CreateChannel(Channel(u"read"), err);
    ASSERT_FALSE(err);
    test::WriteWholeFile(InData("00000001.data.sw"), "B");
    test::WriteWholeFile(InData("00000001.data.a"), test::BuildDataFile({}).bytes);
    {
        // Stays open to the end of the block, so both the enumeration and DataSize run beside it.
        SwitchedFile reader;
        reader.OpenToRead(db.DataBase(id), err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
        std::vector<Found> found = Enumerate(db);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].dataSize, 24u);
        EXPECT_EQ(db.DataSize(id, err), 24u);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    }
    // Opened only after the shared reader has been closed at the end of the block above.
    SwitchedFile writer;
    writer.Open(db.DataBase(id), MustExist::eYes, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    // A channel whose data switch is held by a writer is left out of the list rather than shown
    // without a size.
    EXPECT_TRUE(Enumerate(db).empty());
    SwitchedFile reader;
    reader.OpenToRead(db.DataBase(id), err);
    EXPECT_TRUE(err);
}

TEST_F(Catalogue, ClearingMarksTheChannelAndDropsItsData) {
    Win::ErrorHolder err;
    KivDb db;
    ChannelId id = db.CreateChannel(Channel(u"c"), err);
    test::WriteWholeFile(InData("00000001.data.sw"), "B");
    test::WriteWholeFile(InData("00000001.data.a"), test::BuildDataFile({}).bytes);
    // The file that the switch does not select has to be removed too, or it would remain as a
    // leftover.
    test::WriteWholeFile(InData("00000001.data.b"), "stale");
    db.ClearChannel(id, err);
    ASSERT_FALSE(err);
    EXPECT_FALSE(Exists("00000001.data.a"));
    EXPECT_FALSE(Exists("00000001.data.b"));
    // The switch stays and keeps its letter, although neither data file is left.
    EXPECT_EQ(Bytes("00000001.data.sw"), "B");
    ChannelInfo loaded;
    db.LoadChannel(id, loaded, err);
    // Clearing is also recorded in the settings, so it is still known after a new load.
    EXPECT_TRUE(loaded.HasFlags(kFlagNotSynchronized));
}

TEST_F(Catalogue, DeletingRemovesEveryFileOfTheChannel) {
    Win::ErrorHolder err;
    KivDb db;
    ChannelId id = db.CreateChannel(Channel(u"c"), err);
    db.CreateChannel(Channel(u"other"), err);
    test::WriteWholeFile(InData("00000001.data.sw"), "s");
    test::WriteWholeFile(InData("00000001.data.b"), test::BuildDataFile({}).bytes);
    db.DeleteChannel(id, err);
    ASSERT_FALSE(err);
    // All six names a channel can use, including those this channel never had.
    for (const char* name : {"00000001.info.a", "00000001.info.b", "00000001.info.sw", "00000001.data.a",
                             "00000001.data.b", "00000001.data.sw"})
        EXPECT_FALSE(Exists(name)) << name;
    EXPECT_TRUE(Exists("00000002.info.sw"));
    EXPECT_EQ(db.NewChannelId(), 1u) << "identifiers of deleted channels are reused";
}

TEST_F(Catalogue, MovingCopiesEveryChannelThenSwitchesFolders) {
    Win::ErrorHolder err;
    KivDb db;
    db.CreateChannel(Channel(u"with data"), err);
    db.CreateChannel(Channel(u"without"), err);
    std::string data = test::BuildDataFile({{"a/x", test::RedirectRecord("a/y")}}).bytes;
    test::WriteWholeFile(InData("00000001.data.sw"), "B");
    test::WriteWholeFile(InData("00000001.data.a"), data);
    // The target has to exist before the move, which does not create it.
    std::filesystem::create_directory(_folder.Path() / "moved");

    db.MoveData(_folder.Wide("moved"), err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(RegistryDataFolder(), _folder.Wide("moved"));
    // The same object works on the new folder from here on, without being constructed again.
    EXPECT_EQ(db.DataFolder(), _folder.Wide("moved"));
    std::vector<Found> found = Enumerate(db);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, u"with data");
    EXPECT_EQ(found[0].dataSize, data.size());
    EXPECT_EQ(found[1].dataSize, 0u);
    // The data was in a and arrives in b: the copy is written as the first version of a new pair.
    // The bytes are identical.
    EXPECT_EQ(test::ReadWholeFile(_folder.Path() / "moved/00000001.data.b"), data);
    EXPECT_FALSE(std::filesystem::exists(_folder.Path() / "moved/00000001.data.a"));
    // The old folder itself remains, but none of the channels' files do.
    EXPECT_TRUE(std::filesystem::is_empty(_folder.Path() / "data"));
}

TEST_F(Catalogue, MovingToTheSameFolderDoesNothing) {
    Win::ErrorHolder err;
    KivDb db;
    db.CreateChannel(Channel(u"c"), err);
    // A trailing slash and a difference in case do not make another folder. Treating these as a
    // real move would copy the channels onto themselves and then delete them.
    for (const std::u16string& same : {_folder.Wide("data/"), _folder.Wide("DATA"), _folder.Wide("Data/")}) {
        db.MoveData(same, err);
        EXPECT_FALSE(err);
        // The registry keeps the spelling it had, not the one passed in.
        EXPECT_EQ(RegistryDataFolder(), DataFolder());
        EXPECT_TRUE(Exists("00000001.info.b"));
    }
    // Trailing slashes are ignored even when nothing else is left, while a path that merely begins
    // with the other one is different.
    EXPECT_TRUE(IsSameDataFolder(u"", u"/"));
    EXPECT_FALSE(IsSameDataFolder(u"/data", u"/data2"));
}

TEST_F(Catalogue, AFailedMoveLeavesTheOldFolderNamedAndWhole) {
    Win::ErrorHolder err;
    KivDb db;
    db.CreateChannel(Channel(u"c"), err);
    std::string before = Bytes("00000001.info.b");
    // The target does not exist, so the move fails when it tries to create a file there.
    db.MoveData(_folder.Wide("missing/folder"), err);
    EXPECT_EQ(std::u16string(err.Text()).rfind(u"File::Open: failed to open, create or overwrite a file", 0),
              0u);
    // The registry still names the old folder, and the settings and their switch are unchanged, so
    // the channel can be used as before.
    EXPECT_EQ(RegistryDataFolder(), DataFolder());
    EXPECT_EQ(Bytes("00000001.info.b"), before);
    EXPECT_EQ(Bytes("00000001.info.sw"), "s");
}

}  // namespace
