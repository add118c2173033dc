// The handler keeps the data folder it read while the registry is
// unchanged; a change by another process must show in the very next request.

#include <gtest/gtest.h>

#include <filesystem>

#include "ChildProgram.h"
#include "HandMadeStore.h"
#include "HandlerLibrary.h"
#include "ProtocolDriver.h"

namespace kivaph_test {
namespace {

constexpr std::uint32_t kChannel = 0x2B;

class DataFolderChange : public ::testing::Test {
protected:
    void SetUp() override { HandlerSetting::Get().EmptyStore(); }
    void TearDown() override { ChangeDataFolderElsewhere(HandlerSetting::Get().DataFolder()); }

    static std::string Served() {
        return Fetch(HandlerSetting::Get().Library().getClassObject, u"kiv:/0000002B/site.test/a.txt").bytes;
    }
    // Written by a process of its own, as Kiv or kivctl would.
    static void ChangeDataFolderElsewhere(const std::filesystem::path& folder) {
        EXPECT_EQ(test::ChildProgram("kivaph_SetDataFolder", {folder.string()}, test::ChildPipes{})
                      .Finish(test::kChildBound),
                  0);
    }
};

TEST_F(DataFolderChange, ByAnotherProcessIsSeenByTheNextRequest) {
    std::filesystem::path other = HandlerSetting::Get().DataFolder() / "other";
    std::filesystem::create_directory(other);
    WriteChannelData(HandlerSetting::Get().DataFolder(), kChannel,
                     HandMadeDataFile().Object("site.test/a.txt", "text/plain", "first folder").Bytes());
    WriteChannelData(other, kChannel,
                     HandMadeDataFile().Object("site.test/a.txt", "text/plain", "second folder").Bytes());
    ASSERT_EQ(Served(), "first folder");
    ASSERT_EQ(Served(), "first folder");

    ChangeDataFolderElsewhere(other);
    EXPECT_EQ(Served(), "second folder");
    EXPECT_EQ(Served(), "second folder");

    ChangeDataFolderElsewhere(HandlerSetting::Get().DataFolder());
    EXPECT_EQ(Served(), "first folder");
}

}  // namespace
}  // namespace kivaph_test
