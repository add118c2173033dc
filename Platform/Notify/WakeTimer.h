#pragma once
// The wake of the notification agent every minute: a systemd user timer
// where a user service manager answers, else a line in the user's crontab.
// It calls systemctl and crontab from PATH. One caller at a time.

#include <string>

#include "Base/Exception.h"
#include "Platform/Notify/WakeTimerText.h"

namespace Platform {

inline constexpr Win::FixedException kNoWakeService{
    u"WakeTimer::Install: neither a systemd user manager nor crontab can be used"};
inline constexpr Win::FixedException kSystemctlRefused{
    u"WakeTimer: systemctl --user did not do what it was asked"};
inline constexpr Win::FixedException kCrontabRefused{u"WakeTimer: crontab did not take the new table"};

enum class WakeService { eSystemdUser, eCron };

// What RemoveWakeTimer found and removed.
struct RemovedWake {
    bool timer = false;
    bool cronLine = false;
};

// The folder of the user's own systemd units: ConfigHomeFolder()/systemd/user.
std::string UserUnitFolder();

// Installs the wake of "AGENT run" with environment. With a user service
// manager: writes kWakeServiceUnit and kWakeTimerUnit into UserUnitFolder(),
// reloads the manager and enables and starts the timer. Without one: puts
// WakeCronLine in place of any earlier one in the crontab, with the
// session's DISPLAY, WAYLAND_DISPLAY and XDG_RUNTIME_DIR as they are set now
// added to environment, since cron starts the agent outside the session,
// and the programs it starts need them. On success used
// tells which; on failure err holds the unit file's write error,
// kSystemctlRefused, kCrontabRefused or kNoWakeService.
void InstallWakeTimer(const std::string& agentPath, const EnvironmentSettings& environment, WakeService& used,
                      Win::ErrorHolder& err);

// Disables and deletes the timer's units and removes the crontab line,
// whichever are there; removed tells which were. On failure err holds
// kSystemctlRefused or kCrontabRefused; what could be removed is gone.
void RemoveWakeTimer(RemovedWake& removed, Win::ErrorHolder& err);

}  // namespace Platform
