/*
 * Sets up and removes the periodic start of the agent, through systemd units or a crontab line.
 * InstallWakeTimer probes for a user service manager and uses cron only when none answers, whereas
 * RemoveWakeTimer clears up both. Unit files are written before systemctl is told about them, and
 * crontab tables travel through scratch files because the helper program reads and writes files by
 * name.
 */
#include "Platform/Notify/WakeTimer.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "Platform/Base/SystemError.h"
#include "Platform/Files/HomeFolder.h"
#include "Platform/Notify/HelperProgram.h"

namespace Platform {
namespace {

// A file of our own in the temporary folder, removed with the object.
class ScratchFile {
public:
    ScratchFile() {
        // A relative TMPDIR is ignored in favour of /tmp, since its meaning would depend on the
        // current folder.
        const char* folder = std::getenv("TMPDIR");
        std::string pattern =
            std::string(folder && folder[0] == '/' ? folder : "/tmp") + "/larkvale-cron-XXXXXX";
        // mkstemp creates the file and writes the chosen name into pattern. The descriptor is not
        // needed, as later users open the file by its path.
        int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            close(fd);
            _path = pattern;
        }
    }
    ~ScratchFile() {
        if (!_path.empty())
            unlink(_path.c_str());
    }
    // A copy would delete the file while the other object still names it.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Empty when no file could be made.
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

bool Systemctl(std::vector<std::string> arguments, HelperErrors errors = HelperErrors::eShown) {
    arguments.insert(arguments.begin(), "--user");
    return RunHelperProgram({"systemctl", std::move(arguments), {}, errors}) == 0;
}

// show-environment needs an answer from the running manager, so it also fails where systemctl is
// installed but no user manager runs. That is an ordinary outcome, hence the hidden errors.
bool HasUserServiceManager() {
    return Systemctl({"show-environment"}, HelperErrors::eHidden);
}

std::string UnitPath(const char* unit) {
    return UserUnitFolder() + "/" + unit;
}

// Writes text as the file at path, through a file beside it that takes its place.
bool WriteWholeFile(const std::string& path, const std::string& text) {
    std::string partial = path + ".partial";
    {
        // The stream's block closes the file before the rename. Flushing first lets the check
        // catch a full disk, and then the file at path stays as it was.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out)
            return false;
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void InstallUnits(const std::string& agentPath, const EnvironmentSettings& environment,
                  Win::ErrorHolder& err) {
    std::error_code ignored;
    // A failure here needs no handling of its own, because writing the unit files then fails and
    // is reported.
    std::filesystem::create_directories(UserUnitFolder(), ignored);
    if (!WriteWholeFile(UnitPath(kWakeServiceUnit), WakeServiceText(agentPath, environment)) ||
        !WriteWholeFile(UnitPath(kWakeTimerUnit), WakeTimerText())) {
        RaiseSystemError(err, u"WakeTimer::Install: failed to write the timer's unit files");
        return;
    }
    // The manager must reload before it can be relied on to know the new files. "--now" starts the
    // timer at once instead of at the next login.
    if (!Systemctl({"daemon-reload"}) || !Systemctl({"enable", "--now", kWakeTimerUnit}))
        Win::RaiseFixedError(err, kSystemctlRefused);
}

// The user's crontab; an empty table when there is none. Nothing when
// crontab cannot be run at all.
std::optional<std::string> ReadCrontab() {
    ScratchFile listing;
    if (listing.Path().empty())
        return std::nullopt;
    int code = RunHelperProgram({"crontab", {"-l"}, listing.Path(), HelperErrors::eHidden});
    // crontab -l ends with a code other than 0 when the user has no table, so such a code gives an
    // empty table, while a helper that did not run gives nothing.
    if (code == kHelperNotRun)
        return std::nullopt;
    return code == 0 ? ReadWholeFile(listing.Path()) : std::string();
}

// environment with the session's variables that are set now.
EnvironmentSettings WithSession(EnvironmentSettings environment) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        if (const char* value = std::getenv(name); value && *value)
            environment.emplace_back(name, value);
    return environment;
}

bool WriteCrontab(const std::string& table) {
    ScratchFile file;
    return !file.Path().empty() && WriteWholeFile(file.Path(), table) &&
           RunHelperProgram({"crontab", {file.Path()}}) == 0;
}

void RemoveUnits(bool& removed, Win::ErrorHolder& err) {
    std::error_code ignored;
    bool present = std::filesystem::exists(UnitPath(kWakeTimerUnit), ignored) ||
                   std::filesystem::exists(UnitPath(kWakeServiceUnit), ignored);
    if (!present)
        return;
    // Without a running manager the files are still deleted, but there is nobody to disable the
    // timer or reload.
    bool manager = HasUserServiceManager();
    // Disabling comes before deleting because systemctl reads the unit file to find what enabling
    // had set up. A refusal is noted, and the deletion goes on.
    if (manager && !Systemctl({"disable", "--now", kWakeTimerUnit}))
        Win::RaiseFixedError(err, kSystemctlRefused);
    std::filesystem::remove(UnitPath(kWakeTimerUnit), ignored);
    std::filesystem::remove(UnitPath(kWakeServiceUnit), ignored);
    removed = true;
    // The check of err keeps an earlier refusal from being raised over.
    if (manager && !Systemctl({"daemon-reload"}) && !err)
        Win::RaiseFixedError(err, kSystemctlRefused);
}

void RemoveCronLine(bool& removed, Win::ErrorHolder& err) {
    std::optional<std::string> table = ReadCrontab();
    // Where crontab cannot be run there is no line to take out, so this is not an error.
    if (!table)
        return;
    std::string kept = CrontabWithoutWake(*table);
    if (kept.size() == table->size())
        return;
    if (!WriteCrontab(kept)) {
        Win::RaiseFixedError(err, kCrontabRefused);
        return;
    }
    removed = true;
}

}  // namespace

std::string UserUnitFolder() {
    return ConfigHomeFolder() + "/systemd/user";
}

void InstallWakeTimer(const std::string& agentPath, const EnvironmentSettings& environment, WakeService& used,
                      Win::ErrorHolder& err) {
    if (HasUserServiceManager()) {
        used = WakeService::eSystemdUser;
        InstallUnits(agentPath, environment, err);
        return;
    }
    used = WakeService::eCron;
    std::optional<std::string> table = ReadCrontab();
    if (!table) {
        Win::RaiseFixedError(err, kNoWakeService);
        return;
    }
    // Any earlier wake line is dropped as the new one is added, so installing again does not make
    // the agent start twice a minute.
    if (!WriteCrontab(CrontabWithWake(*table, WakeCronLine(agentPath, WithSession(environment)))))
        Win::RaiseFixedError(err, kCrontabRefused);
}

void RemoveWakeTimer(RemovedWake& removed, Win::ErrorHolder& err) {
    removed = RemovedWake{};
    RemoveUnits(removed.timer, err);
    // A separate holder lets the cron part run whatever happened to the units. Its error is passed
    // on only if the units gave none.
    Win::ErrorHolder cronErr;
    RemoveCronLine(removed.cronLine, cronErr);
    if (!err)
        cronErr.HandOut(err);
}

}  // namespace Platform
