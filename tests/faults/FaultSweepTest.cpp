/*
 * Sweeps each scenario from SweepScenarios.h for failing file calls, then checks the folder flush
 * of a commit directly on a SwitchedFile. Each sweep test hands faults::Sweep a label and a
 * factory, and the figures that come back go through one shared check. The synchronization tests
 * keep their VersionedSite outside the factory, because the scenarios hold only a reference to it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "Shared/src/Store/SwitchedFile.h"
#include "faults/SweepScenarios.h"

namespace {

using Platform::FileOperation;

// Runs a sweep and tells its figures; every failing call leaves an intact store.
void ExpectEveryFaultLeavesAnIntactStore(const faults::SweepFigures& figures) {
    std::string calls;
    for (const auto& [kind, count] : figures.calls)
        calls += " " + kind + "=" + std::to_string(count);
    // Printed on success too, so that a passing run still shows how many calls it covered.
    std::printf("%s: %u points, %u intact (%u with part of the new version); calls:%s\n", figures.name.c_str(),
                figures.points, figures.intact, figures.partial, calls.c_str());
    for (const std::string& problem : figures.problems)
        ADD_FAILURE() << problem;
    EXPECT_EQ(figures.problemCount, 0u);
    // Without this a sweep that found no calls would pass, as 0 intact equals 0 points.
    EXPECT_GT(figures.points, 0u);
    EXPECT_EQ(figures.intact, figures.points);
}

TEST(FaultSweep, EveryFailingCallDuringASynchronization) {
    faults::VersionedSite site;
    // The site can serve several scenarios in turn: each constructor goes back to version 1, runs
    // once to store it, then switches to version 2.
    ExpectEveryFaultLeavesAnIntactStore(faults::Sweep("synchronization", [&site] {
        return std::make_unique<faults::SyncScenario>(site, faults::Fetch::eEverything);
    }));
}

// As a user has it: a failed crawl commits what it had.
TEST(FaultSweep, EveryFailingCallDuringASynchronizationThatCommitsFailedCrawls) {
    faults::VersionedSite site;
    ExpectEveryFaultLeavesAnIntactStore(faults::Sweep("sync, commit kanal 1", [&site] {
        // eCommit also makes CommitsFailedWork() return true.
        return std::make_unique<faults::SyncScenario>(site, faults::Fetch::eEverything,
                                                      faults::FailedCrawl::eCommit);
    }));
}

TEST(FaultSweep, EveryFailingCallDuringASynchronizationThatCopiesThePreviousVersion) {
    faults::VersionedSite site;
    ExpectEveryFaultLeavesAnIntactStore(faults::Sweep("sync, new links only", [&site] {
        return std::make_unique<faults::SyncScenario>(site, faults::Fetch::eNewLinksOnly);
    }));
}

TEST(FaultSweep, EveryFailingCallDuringASettingsSave) {
    ExpectEveryFaultLeavesAnIntactStore(
        faults::Sweep("settings save", [] { return std::make_unique<faults::SettingsSaveScenario>(); }));
}

TEST(FaultSweep, EveryFailingCallDuringAMoveOfTheDataFolder) {
    // The first line of a snapshot names the data folder, so the states before and after the move
    // differ even though the channels are the same.
    ExpectEveryFaultLeavesAnIntactStore(
        faults::Sweep("data folder move", [] { return std::make_unique<faults::MoveScenario>(); }));
}

TEST(FaultSweep, EveryFailingCallDuringAnImport) {
    ExpectEveryFaultLeavesAnIntactStore(
        faults::Sweep("import", [] { return std::make_unique<faults::ImportScenario>(); }));
}

// The folder's entries are flushed before the switch names the new file;
// when that fails the commit fails and the switch still names the old one.
TEST(FolderSync, ACommitFlushesTheFolderFirstAndFailsWhenThatFails) {
    Platform::FileFaultsReset reset;
    test::TempFolder folder;
    Win::ErrorHolder err;
    SwitchedFile pair;
    pair.Open(folder.Wide("00000001.data"), MustExist::eNo, err);
    ASSERT_FALSE(err);

    // Counting starts after Open, so the one folder flush expected below is the commit's own.
    Platform::StartCountingFileCalls();
    pair.Commit(err);
    ASSERT_FALSE(err);
    EXPECT_EQ(Platform::CountedFileCalls(FileOperation::eFolderSync), 1u);
    EXPECT_EQ(test::ReadWholeFile(folder.Path() / "00000001.data.sw"), "s");

    Platform::InjectFileFault(FileOperation::eFolderSync, 1, EIO);
    // Both faults stand at once. Were the switch written before the flush, the error would carry
    // the text for ENOSPC instead of EIO.
    Platform::InjectFileFault(FileOperation::eWrite, 1, ENOSPC);
    pair.Commit(err);
    EXPECT_EQ(std::u16string(err.Text()),
              u"File::SyncFolderEntry: failed to flush a folder's entries\n\nThe system tells us:\nInput/output error");
    // The count runs on from the first commit, whose write of the letter is the 1; the second
    // commit adds none.
    EXPECT_EQ(Platform::CountedFileCalls(FileOperation::eWrite), 1u) << "the switch is not written";
    EXPECT_EQ(pair.State(), SwitchState::eS);
    EXPECT_EQ(test::ReadWholeFile(folder.Path() / "00000001.data.sw"), "s");
}

}  // namespace
