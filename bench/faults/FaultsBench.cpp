// Runs the fault sweeps of tests/faults and reports, for each piece of
// work, the failing calls tried ("points") and how many of them left the
// store intact (and how many of those with part of the new version, where
// a failed crawl is committed), with the calls of a clean run by kind, so that a later
// change can be compared against these figures. Exits with 1 when a point
// was not intact.

#include <cstdio>
#include <string>
#include <vector>

#include "faults/SweepScenarios.h"

namespace {

void Report(const faults::SweepFigures& figures) {
    std::printf("%-22s %6u %6u %7u  ", figures.name.c_str(), figures.points, figures.intact, figures.partial);
    for (const auto& [kind, count] : figures.calls)
        std::printf(" %s=%u", kind.c_str(), count);
    std::printf("\n");
    for (const std::string& problem : figures.problems)
        std::printf("    %s\n", problem.c_str());
}

}  // namespace

int main() {
    std::printf("%-22s %6s %6s %7s   calls of a clean run\n", "sweep", "points", "intact", "partial");
    faults::VersionedSite site;
    std::vector<faults::SweepFigures> sweeps;
    sweeps.push_back(faults::Sweep("synchronization", [&site] {
        return std::make_unique<faults::SyncScenario>(site, faults::Fetch::eEverything);
    }));
    sweeps.push_back(faults::Sweep("sync, commit kanal 1", [&site] {
        return std::make_unique<faults::SyncScenario>(site, faults::Fetch::eEverything,
                                                      faults::FailedCrawl::eCommit);
    }));
    sweeps.push_back(faults::Sweep("sync, new links only", [&site] {
        return std::make_unique<faults::SyncScenario>(site, faults::Fetch::eNewLinksOnly);
    }));
    sweeps.push_back(
        faults::Sweep("settings save", [] { return std::make_unique<faults::SettingsSaveScenario>(); }));
    sweeps.push_back(faults::Sweep("data folder move", [] { return std::make_unique<faults::MoveScenario>(); }));
    sweeps.push_back(faults::Sweep("import", [] { return std::make_unique<faults::ImportScenario>(); }));
    unsigned points = 0, intact = 0;
    for (const faults::SweepFigures& figures : sweeps) {
        Report(figures);
        points += figures.points;
        intact += figures.intact;
    }
    std::printf("%-22s %6u %6u\n", "all", points, intact);
    return points == intact ? 0 : 1;
}
