// Kiv's main window as a person uses it: the list after start-up, the
// commands of the menu and the tool buttons with their questions and
// failure boxes, the order they save, and the command line.
#include <gtest/gtest.h>

#include <mutex>

#include "Kiv/src/App/CommandIds.h"
#include "Kiv/src/Dialogs/ChInfoDlg.h"
#include "Kiv/src/ListView/TableView.h"
#include "KivWindowFixture.h"
#include "Platform/Registry/RegistryValue.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/PopupMenuAnswerer.h"
#include "WinLib2/Window/Shell.h"

namespace test {
namespace {

using Platform::MessageAnswer;

// Drives Kiv's window by calling the controller with command ids and compares the list's cells,
// the recorded boxes and the order bytes in the registry. Tests that need channels put them in the
// store before Open, because the list is loaded then. Answers to questions must be queued before
// the command that asks; with an empty queue a Yes/No question gets No. Dialog steps are likewise
// set before the command, since the dialog runs inside it.
class MainWindowTest : public KivWindowTest {
protected:
    // Handles what the command posted before returning, so that a check on the next line sees the
    // finished state.
    void Command(MainController& kiv, int id) {
        kiv.OnCommand(id, false);
        Settle();
    }
    // Text 0 is the name, 1 the size such as "0.00 B" and 2 the status mark.
    std::u16string Cell(MainController& kiv, int row, int textIndex) {
        return kiv.Rows().List()->TextOf(row, textIndex);
    }
    std::vector<std::u16string> Names(MainController& kiv) {
        std::vector<std::u16string> names;
        for (int row = 0; row < kiv.Rows().Count(); ++row)
            names.push_back(Cell(kiv, row, 0));
        return names;
    }
    // Changes the stored channel, not a row of an open list, so call it before Open. The settings
    // are loaded first so that the save changes nothing but this flag. A failed ASSERT here ends
    // the helper, not the test that called it.
    void MarkFailed(ChannelId id, bool failed) {
        KivDb db;
        ChannelInfo settings;
        Win::ErrorHolder err;
        db.LoadChannel(id, settings, err);
        settings.SetFlags(kFlagNotSynchronized, failed ? FlagState::eOn : FlagState::eOff);
        db.SaveChannel(id, settings, err);
        ASSERT_FALSE(err);
    }
    // The raw order as saved: a count, and four bytes for each channel id. Two channels give 8
    // bytes.
    std::vector<std::uint8_t> OrderData() {
        Win::SimpleKey key;
        EXPECT_TRUE(key.Open(Win::Registry::kLocalMachine, Win::kKivKey));
        std::uint32_t count = 0;
        EXPECT_TRUE(key.QueryNumber(u"Order Count", count));
        std::vector<std::uint8_t> bytes(count * 4);
        // With a count of 0 the vector is empty and there is no buffer to read into, so the data
        // is not asked for.
        if (count) {
            EXPECT_TRUE(key.QueryBytes(u"Order Data", bytes.data(), bytes.size()));
        }
        return bytes;
    }
    // Puts the ids together from the low byte up: 01 02 00 00 is 1 + 2 * 256 = 513.
    std::vector<ChannelId> SavedOrder() {
        std::vector<std::uint8_t> bytes = OrderData();
        std::vector<ChannelId> ids;
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
            ids.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<ChannelId>(bytes[i + 3]) << 24);
        return ids;
    }
};

TEST_F(MainWindowTest, StartsWithTheStoredChannelsInTheSavedOrderWithTheirStatus) {
    ChannelId a = AddStoredChannel(u"Alpha");
    ChannelId b = AddStoredChannel(u"Beta");
    // A newly stored channel counts as not synchronized. Clearing the flag on Alpha alone makes
    // the two rows show different marks.
    MarkFailed(a, false);
    MainController& kiv = Open();
    ASSERT_EQ(kiv.Rows().Count(), 2);
    EXPECT_EQ(Names(kiv), (std::vector<std::u16string>{u"Alpha", u"Beta"}));
    EXPECT_EQ(Cell(kiv, 0, 1), u"0.00 B");
    EXPECT_EQ(Cell(kiv, 0, 2), u" \u221A");
    EXPECT_EQ(Cell(kiv, 1, 2), u" !");
    EXPECT_EQ(kiv.Rows().IdAt(1), b);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Window().Text(), u"Larkvale");
}

TEST_F(MainWindowTest, AnEmptyStoreGetsTheTwoDefaultChannels) {
    MainController& kiv = Open();
    EXPECT_EQ(Names(kiv), (std::vector<std::u16string>{u"BBC", u"CNN"}));
    EXPECT_EQ(Cell(kiv, 0, 2), u" !");
    // The default channels are saved with an order of their own, not just shown.
    EXPECT_EQ(SavedOrder().size(), 2u);
}

TEST_F(MainWindowTest, ClearAndDeleteAskAboutCheckedOrSelectedChannels) {
    for (const char16_t* name : {u"A", u"B", u"C"})
        AddStoredChannel(name);
    MainController& kiv = Open();

    Command(kiv, kCmdClearChannels);  // nothing checked, nothing selected: no question
    EXPECT_TRUE(boxes.empty());

    kiv.Rows().SetChecked(0, true);
    // No answer is queued, so the question gets No and the channel keeps its check mark.
    Command(kiv, kCmdClearChannels);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Clear");
    EXPECT_EQ(boxes[0].text, u"Are you sure you want to clear 1 checked channel?");
    EXPECT_EQ(boxes[0].icon, Platform::MessageIcon::eQuestion);

    // Row 0 is still checked from the refused clear, so the question now counts 2 and uses the
    // plural.
    kiv.Rows().SetChecked(2, true);
    Command(kiv, kCmdDeleteChannels);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, u"Delete channels");
    EXPECT_EQ(boxes[1].text, u"Are you sure you want to delete 2 checked channels?");
    EXPECT_EQ(kiv.Rows().Count(), 3);  // answered No

    // Rows 0 and 2 stayed checked after the No. This time A and C go, and the saved order shrinks
    // to B's id.
    answers.push_back(MessageAnswer::eYes);
    Command(kiv, kCmdDeleteChannels);
    EXPECT_EQ(Names(kiv), (std::vector<std::u16string>{u"B"}));
    EXPECT_EQ(SavedOrder(), (std::vector<ChannelId>{kiv.Rows().IdAt(0)}));
}

TEST_F(MainWindowTest, ClearingRefreshesTheStatusColumn) {
    ChannelId a = AddStoredChannel(u"A");
    // Starts the channel as synchronized; otherwise it would show " !" before the clear too, and
    // the test would prove nothing.
    MarkFailed(a, false);
    MainController& kiv = Open();
    EXPECT_EQ(Cell(kiv, 0, 2), u" \u221A");
    kiv.Rows().SetChecked(0, true);
    answers.push_back(MessageAnswer::eYes);
    Command(kiv, kCmdClearChannels);
    EXPECT_EQ(Cell(kiv, 0, 2), u" !");
    EXPECT_EQ(Cell(kiv, 0, 1), u"0.00 B");
}

TEST_F(MainWindowTest, SortsAndReverseAreSavedAsTheOrder) {
    // Stored out of alphabetical order, so that the sorted order differs from both the stored
    // order and the order of creation.
    ChannelId c = AddStoredChannel(u"charlie");
    ChannelId a = AddStoredChannel(u"Alpha");
    ChannelId b = AddStoredChannel(u"bravo");
    MainController& kiv = Open();
    Command(kiv, kCmdSortByName);
    EXPECT_EQ(Names(kiv), (std::vector<std::u16string>{u"Alpha", u"bravo", u"charlie"}));
    EXPECT_EQ(SavedOrder(), (std::vector<ChannelId>{a, b, c}));
    Command(kiv, kCmdSortReverse);
    EXPECT_EQ(Names(kiv), (std::vector<std::u16string>{u"charlie", u"bravo", u"Alpha"}));
    EXPECT_EQ(SavedOrder(), (std::vector<ChannelId>{c, b, a}));
    // Checks the bytes themselves, without SavedOrder's decoding: 3 ids of 4 bytes make 12, and
    // the first byte is the low byte of the first id.
    std::vector<std::uint8_t> bytes = OrderData();
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(bytes[0], static_cast<std::uint8_t>(c));
}

TEST_F(MainWindowTest, MoveUpOnTheFirstRowAndDownOnTheLastDoNothing) {
    ChannelId a = AddStoredChannel(u"A");
    ChannelId b = AddStoredChannel(u"B");
    MainController& kiv = Open();
    TableView& list = *kiv.Rows().List();
    list.OnKeyDown(Win::kVkDown, 0);  // selects the first row
    ASSERT_EQ(list.SelectedRow(), 0);
    Command(kiv, kCmdMoveUp);
    EXPECT_EQ(SavedOrder(), (std::vector<ChannelId>{a, b}));
    // A moves from row 0 to row 1 and the selection goes with it, so the next Move down acts on
    // the last row.
    Command(kiv, kCmdMoveDown);
    EXPECT_EQ(Names(kiv), (std::vector<std::u16string>{u"B", u"A"}));
    EXPECT_EQ(SavedOrder(), (std::vector<ChannelId>{b, a}));
    EXPECT_EQ(list.SelectedRow(), 1);
    Command(kiv, kCmdMoveDown);
    EXPECT_EQ(SavedOrder(), (std::vector<ChannelId>{b, a}));
}

TEST_F(MainWindowTest, TheProgramsCommandLineIsActedOnAfterTheListIsLoaded) {
    AddStoredChannel(u"A");
    // -1 tells a chooser that never opened from one that opened over an empty list, which would
    // give 0.
    int rowsWhenShown = -1;
    // Set before Open, because the command line is acted on while Open runs. For the same reason
    // the step uses Opened(): Open has not returned the controller yet.
    WhenDialogRuns([&](Win::Dow chooser) {  // the Synchronize command's chooser
        rowsWhenShown = Opened()->Rows().Count();
        chooser.Post(Win::kWmClose);
    });
    // The word is matched whatever its case, while CommandLine() keeps the spelling given.
    MainController& kiv = Open(u"sYNC");
    EXPECT_EQ(rowsWhenShown, 1);
    EXPECT_EQ(kiv.CommandLine(), u"sYNC");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, FailuresShowTheCommandsCaptionAndSentence) {
    AddStoredChannel(u"A");
    MainController& kiv = Open();
    kiv.Rows().SetChecked(0, true);
    std::filesystem::path file = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "not-a-folder";
    WriteWholeFile(file, "x");
    // The folder dialog answers a folder that is a file by now.
    WhenDialogRuns([&](Win::Dow dialog) {
        // ChooseFolder only posts OK. The folder is there while the tree is opened along its path,
        // and is replaced by a file before the dialog handles OK, so the export is what fails.
        std::filesystem::create_directories(file.parent_path() / "becomes-a-file");
        ChooseFolder(dialog, file.parent_path() / "becomes-a-file");
        std::filesystem::remove(file.parent_path() / "becomes-a-file");
        WriteWholeFile(file.parent_path() / "becomes-a-file", "x");
    });
    Command(kiv, kCmdExportSettings);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Export");
    // rfind from position 0 can match only at the start, so this compares the beginning and leaves
    // the reason after the blank line open.
    EXPECT_EQ(boxes[0].text.rfind(u"Failed to export channel settings\n\n", 0), 0u);
    EXPECT_EQ(boxes[0].icon, Platform::MessageIcon::eWarning);
}

TEST_F(MainWindowTest, NewChannelTakesTheSettingsDialogsResultAndAsksAboutADuplicateName) {
    AddStoredChannel(u"Site");
    MainController& kiv = Open();
    std::filesystem::path file = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "site.kiv";
    // The name equals the stored channel's but the address differs, so the question depends on the
    // name alone.
    WriteWholeFile(file, "KivChannelInfo10\r\nname: Site\r\nurl: http://127.0.0.1:9/other/\r\n");
    Win::SetFileDialogAnswerer([&](std::u16string_view, std::vector<std::u16string>& answer) {
        answer = {Win::ToWide(file.string())};
        return true;
    });
    // OK is posted, not sent, so the dialog handles it after the click has imported the file and
    // this step has returned.
    auto importAndOk = [](Win::Dow dialog) {
        Win::Button(dialog.Child(kImportSettingsId).Handle()).Click();
        Win::Dow(dialog).Post(Win::kWmCommand, Win::kIdOk);
    };
    WhenDialogRuns(importAndOk);
    Command(kiv, kCmdNewChannel);  // the duplicate question is answered No
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"New channel");
    EXPECT_EQ(boxes[0].text, u"Channel \"Site\" already exists.\n\nDo you wish to add new channel anyway?");
    EXPECT_EQ(kiv.Rows().Count(), 1);

    answers.push_back(MessageAnswer::eYes);
    // A step serves one dialog, so it is set again for the second command.
    WhenDialogRuns(importAndOk);
    Command(kiv, kCmdNewChannel);
    Win::SetFileDialogAnswerer(nullptr);
    ASSERT_EQ(kiv.Rows().Count(), 2);
    EXPECT_EQ(Cell(kiv, 1, 0), u"Site");
    EXPECT_EQ(Cell(kiv, 1, 2), u" !");
    // Reads the new channel back from the store, to show that the imported address was saved and
    // not only listed.
    KivDb db;
    ChannelInfo added;
    Win::ErrorHolder err;
    db.LoadChannel(kiv.Rows().IdAt(1), added, err);
    EXPECT_EQ(added.Url(), u"http://127.0.0.1:9/other/");
    EXPECT_EQ(kiv.Busy(), 0u);
}

}  // namespace
}  // namespace test
