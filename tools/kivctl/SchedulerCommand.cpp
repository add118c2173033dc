// kivctl scheduler install|remove: the wake of kivnotify every minute.

#include <cstdio>

#include "Platform/Notify/WakeTimer.h"
#include "Platform/Process/ProgramNames.h"
#include "Platform/Registry/RegistryLocation.h"
#include "WinLib2/Text.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/Output.h"

namespace kivctl {
namespace {

// Registers the wake and tells the user which service took it, the systemd user timer or the
// crontab.
int Install() {
    std::string agent = Win::ToNarrow(Platform::LocateProgram(u"kivnotify"));
    // The agent reads the notifications beside this registry, whatever the
    // environment of the service manager or cron says.
    Platform::EnvironmentSettings environment{{"LARKVALE_REGISTRY", Platform::RegistryDatabasePath()}};
    // Only a starting value: the message below follows what used holds after the call.
    Platform::WakeService used = Platform::WakeService::eCron;
    Win::ErrorHolder err;
    Platform::InstallWakeTimer(agent, environment, used, err);
    if (err)
        return ReportError("kivctl scheduler install", err);
    if (used == Platform::WakeService::eSystemdUser)
        std::printf("Installed the systemd user timer %s: %s runs every minute.\n", Platform::kWakeTimerUnit,
                    agent.c_str());
    else
        std::printf("Installed a line in the crontab: %s runs every minute.\n", agent.c_str());
    return eSuccess;
}

// Reports each removal before looking at the error, because one of the two wakes may be gone
// although the call failed.
int Remove() {
    Platform::RemovedWake removed;
    Win::ErrorHolder err;
    Platform::RemoveWakeTimer(removed, err);
    if (removed.timer)
        std::printf("Removed the systemd user timer %s.\n", Platform::kWakeTimerUnit);
    if (removed.cronLine)
        std::printf("Removed the line from the crontab.\n");
    if (err)
        return ReportError("kivctl scheduler remove", err);
    // Finding nothing to remove is no failure, so a second remove also ends with eSuccess.
    if (!removed.timer && !removed.cronLine)
        std::printf("No timer of kivnotify was installed.\n");
    return eSuccess;
}

}  // namespace

// Takes exactly one word; none, an unknown one or an extra one shows the usage and touches no
// timer.
int RunScheduler(const Words& words) {
    if (words.size() == 1 && words[0] == "install")
        return Install();
    if (words.size() == 1 && words[0] == "remove")
        return Remove();
    return ShowUsage("scheduler");
}

}  // namespace kivctl
