#pragma once
// The texts that wake the notification agent every minute: the systemd user
// units larkvale-notify.service and larkvale-notify.timer, and the crontab
// line that stands for them where there is no user service manager. Pure
// functions.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

inline constexpr const char* kWakeServiceUnit = "larkvale-notify.service";
inline constexpr const char* kWakeTimerUnit = "larkvale-notify.timer";
// Ends the crontab line, so that it is found again.
inline constexpr std::string_view kCronLineMark = " # larkvale-notify";

using EnvironmentSettings = std::vector<std::pair<std::string, std::string>>;

// A oneshot service that runs "AGENT run" with environment; the programs it
// starts run on after it.
std::string WakeServiceText(const std::string& agentPath, const EnvironmentSettings& environment);
// A timer that starts the service at every full minute, and at once after
// a start when a minute passed while the machine was off.
std::string WakeTimerText();

// "* * * * * NAME=VALUE... AGENT run # larkvale-notify", quoted for the shell.
std::string WakeCronLine(const std::string& agentPath, const EnvironmentSettings& environment);
// table without the lines that end with the mark; every other line is kept
// as it is, and a last line without its line feed gets one.
std::string CrontabWithoutWake(std::string_view table);
// CrontabWithoutWake(table) with line appended.
std::string CrontabWithWake(std::string_view table, const std::string& line);

}  // namespace Platform
