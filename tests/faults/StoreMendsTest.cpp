#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "Shared/src/Store/SwitchedFile.h"
#include "faults/SweepScenarios.h"

namespace {

using Platform::FileOperation;

std::string SystemTells(int code) {
    return std::string("\n\nThe system tells us:\n") + std::strerror(code);
}

// A store of its own, for calls made by the test.
class Store final : public faults::StoreScenario {
public:
    std::string Run() override { return {}; }

    std::vector<ChannelId> Channels() {
        std::vector<ChannelId> ids;
        for (ChannelEnumerator each(Db().DataFolder()); !each.AtEnd(); each.Next())
            ids.push_back(each.Id());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// A channel whose writer holds its data (a synchronization running) does
// not load; the move used to leave it behind and name the new folder.
TEST(StoreMends, AMoveFailsWhileAChannelCannotBeOpenedAndCarriesItLater) {
    Store store;
    ChannelId one = store.NewChannel(u"one", "http://one.example/");
    store.StoreVersion(one, {{"http://one.example/", "start"}});
    store.NewChannel(u"two", "http://two.example/");
    std::filesystem::create_directory(store.Folder().Path() / "moved");
    std::u16string old = store.Db().DataFolder();
    Win::ErrorHolder err;
    {
        KivDbClient writer(store.Db(), one);
        ASSERT_FALSE(writer.ConstructionError());
        store.Db().MoveData(store.Folder().Wide("moved"), err);
        EXPECT_EQ(Win::ToNarrow(err.Text()),
                  "File::Open: failed to open, create or overwrite a file" + SystemTells(EBUSY));
        EXPECT_EQ(store.Db().DataFolder(), old);
    }
    EXPECT_EQ(store.Channels(), (std::vector<ChannelId>{1, 2}));
    err.Release();
    store.Db().MoveData(store.Folder().Wide("moved"), err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(store.Db().DataFolder(), store.Folder().Wide("moved"));
    EXPECT_EQ(store.Channels(), (std::vector<ChannelId>{1, 2}));
}

// A switch made without its letter would fail every later open with
// "File::ReadX: unexpected end of file".
TEST(StoreMends, ASwitchWhoseLetterCannotBeWrittenGoesAgain) {
    Platform::FileFaultsReset reset;
    test::TempFolder folder;
    Win::ErrorHolder err;
    SwitchedFile pair;
    Platform::InjectFileFault(FileOperation::eWrite, 1, ENOSPC);
    pair.Open(folder.Wide("00000001.data"), MustExist::eNo, err);
    EXPECT_EQ(Win::ToNarrow(err.Text()), "File::Write: failed to write to a file" + SystemTells(ENOSPC));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "00000001.data.sw"));
    err.Release();
    pair.Open(folder.Wide("00000001.data"), MustExist::eNo, err);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_EQ(pair.State(), SwitchState::eB);
}

// A creation whose rename of the switch fails used to go on to the next
// identifier and leave the first one's settings file behind for good.
TEST(StoreMends, ACreationThatFailsAtItsRenamesLeavesTheIdentifierFree) {
    for (FileOperation kind : {FileOperation::eMove, FileOperation::eFolderSync}) {
        for (unsigned nth : {1u, 2u}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " " + std::to_string(nth));
            Platform::FileFaultsReset reset;
            Store store;
            ChannelInfo settings;
            settings.SetName(u"new");
            Win::ErrorHolder err;
            Platform::InjectFileFault(kind, nth, EIO);
            EXPECT_EQ(store.Db().CreateChannel(settings, err), 0u);
            EXPECT_TRUE(err);
            Platform::ResetFileFaults();
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store.Folder().Path() / "data"),
                                    std::filesystem::directory_iterator()),
                      0);
            err.Release();
            EXPECT_EQ(store.Db().CreateChannel(settings, err), 1u);
            EXPECT_FALSE(err);
        }
    }
}

}  // namespace
