/*
 * Builds the texts of the systemd units and the crontab line, and edits a crontab table held in
 * memory. Values from outside are quoted for the program that will read them. A wake line is
 * recognized by the mark at its end, which WakeCronLine writes and CrontabWithoutWake looks for.
 */
#include "Platform/Notify/WakeTimerText.h"

namespace Platform {
namespace {

// A word of a unit file in double quotes: backslashes, quotes and line feeds escaped,
// "%" doubled against specifiers, and "$" doubled where variables expand.
enum class Expansion { eVariables, eNone };

std::string UnitQuoted(std::string_view word, Expansion expansion) {
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '\n') {
            // A raw line feed would end the setting in the middle of the word.
            quoted += "\\n";
            continue;
        }
        if (c == '\\' || c == '"')
            quoted += '\\';
        else if (c == '%')
            quoted += '%';
        else if (c == '$' && expansion == Expansion::eVariables)
            quoted += '$';
        quoted += c;
    }
    return quoted + "\"";
}

// A word in single quotes for the shell that cron starts, with "%" escaped
// from cron, which would make it a line end.
std::string CronQuoted(std::string_view word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else if (c == '%')
            quoted += "\\%";
        else
            quoted += c;
    }
    return quoted + "'";
}

bool IsWakeLine(std::string_view line) {
    // The size is compared first because the unsigned subtraction would wrap on a shorter line and
    // substr would throw. Only the end counts, so a line with another agent path or environment is
    // found too.
    return line.size() >= kCronLineMark.size() &&
           line.substr(line.size() - kCronLineMark.size()) == kCronLineMark;
}

}  // namespace

std::string WakeServiceText(const std::string& agentPath, const EnvironmentSettings& environment) {
    std::string text =
        "[Unit]\n"
        "Description=Larkvale: start the programs of due notifications\n"
        "\n"
        "[Service]\n"
        "Type=oneshot\n";
    for (const auto& [name, value] : environment)
        text += "Environment=" + UnitQuoted(name + "=" + value, Expansion::eNone) + "\n";
    text += "ExecStart=" + UnitQuoted(agentPath, Expansion::eVariables) + " run\n";
    // Stopping the service then kills only its main process, so programs the agent started can
    // live on after it ends.
    text += "KillMode=process\n";
    return text;
}

// It names no service, and systemd then starts the one of the same name, so the two unit names may
// differ only in their suffix. AccuracySec is set because its default of one minute could delay a
// wake by that long.
std::string WakeTimerText() {
    return "[Unit]\n"
           "Description=Larkvale: wake the notification agent every minute\n"
           "\n"
           "[Timer]\n"
           "OnCalendar=*-*-* *:*:00\n"
           "AccuracySec=1s\n"
           "Persistent=true\n"
           "\n"
           "[Install]\n"
           "WantedBy=timers.target\n";
}

// For A=b and the agent /x the line is * * * * * A='b' '/x' run, followed by the mark. The
// assignments apply to this one command.
std::string WakeCronLine(const std::string& agentPath, const EnvironmentSettings& environment) {
    std::string line = "* * * * *";
    for (const auto& [name, value] : environment)
        line += " " + name + "=" + CronQuoted(value);
    return line + " " + CronQuoted(agentPath) + " run" + std::string(kCronLineMark);
}

std::string CrontabWithoutWake(std::string_view table) {
    std::string kept;
    while (!table.empty()) {
        std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        // A last line without a line feed leaves an empty rest, which ends the loop. It gets its
        // line feed below, so "a\nb" comes back as "a\nb\n".
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        if (!IsWakeLine(line))
            kept.append(line).append("\n");
    }
    return kept;
}

std::string CrontabWithWake(std::string_view table, const std::string& line) {
    // The kept table is empty or ends in a line feed, so the new line cannot run into the one
    // before it.
    return CrontabWithoutWake(table) + line + "\n";
}

}  // namespace Platform
