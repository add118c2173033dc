#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "ChildProgram.h"
#include "Platform/Notify/WakeTimerText.h"
#include "TestSupport.h"

namespace {

// Environment variables set for one test and put back after it.
class ScopedEnvironment {
public:
    // A saved nullopt means the name was not set at all, so it is unset again; putting back an
    // empty string would leave a variable that exists.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : _saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        // The first Set of a name alone saves the old value. A test that calls Refuse three times
        // would otherwise put back "enable" instead of what stood there before the test.
        if (!_saved.count(name)) {
            // The text is copied at once, because the setenv below may invalidate the pointer
            // getenv gave.
            const char* old = std::getenv(name.c_str());
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

// Stand-ins for systemctl and crontab, the only programs on PATH: each logs
// how it was called; systemctl fails when its words hold STANDIN_REFUSE;
// crontab keeps the table in the file STANDIN_CRONTAB.
constexpr const char* kSystemctl =
    "#!/bin/sh\n"
    "echo \"systemctl $*\" >> \"$STANDIN_LOG\"\n"
    "case \"$*\" in *\"${STANDIN_REFUSE:-no such words}\"*) exit 1;; esac\n"
    "exit 0\n";
// With -l it prints the table, or fails with a message when the file does not exist, as for a user
// without a crontab. Otherwise the file named by the first argument becomes the whole new table;
// for "-" cat reads standard input instead. cat is called by its full path since PATH does not
// lead to it.
constexpr const char* kCrontab =
    "#!/bin/sh\n"
    "echo \"crontab $*\" >> \"$STANDIN_LOG\"\n"
    "if [ \"$1\" = -l ]; then\n"
    "  [ -f \"$STANDIN_CRONTAB\" ] || { echo \"no crontab for you\" >&2; exit 1; }\n"
    "  exec /bin/cat \"$STANDIN_CRONTAB\"\n"
    "fi\n"
    "exec /bin/cat \"$1\" > \"$STANDIN_CRONTAB\"\n";

class SchedulerInstall : public ::testing::Test {
protected:
    SchedulerInstall() {
        test::UseRegistryIn(_folder);
        std::filesystem::create_directories(_folder.Path() / "bin");
        _environment.Set("PATH", _folder.Narrow("bin"));
        // The user units land below this folder, in systemd/user, so the tests never touch the
        // units of the person running them.
        _environment.Set("XDG_CONFIG_HOME", _folder.Narrow("config"));
        _environment.Set("STANDIN_LOG", _folder.Narrow("log"));
        _environment.Set("STANDIN_CRONTAB", _folder.Narrow("crontab"));
        // While this is unset or empty, the systemctl script looks for "no such words" instead. An
        // empty pattern would match any call and refuse it.
        _environment.Set("STANDIN_REFUSE", std::nullopt);
        // The crontab line carries the session's variables, so they get known values here.
        // WAYLAND_DISPLAY stays unset to show that a missing one is left out of the line.
        _environment.Set("DISPLAY", ":7");
        _environment.Set("WAYLAND_DISPLAY", std::nullopt);
        _environment.Set("XDG_RUNTIME_DIR", "/run/user/4242");
    }
    void StandIn(const std::string& name, const char* script) {
        std::filesystem::path path = _folder.Path() / "bin" / name;
        test::WriteWholeFile(path, script);
        // The search along PATH takes executable files, so without this the script would count as
        // missing.
        chmod(path.c_str(), 0755);
    }
    // The words are looked for anywhere in the arguments joined by blanks: "enable" refuses
    // "--user enable --now larkvale-notify.timer" but lets "--user daemon-reload" pass.
    void Refuse(const std::string& words) { _environment.Set("STANDIN_REFUSE", words); }

    test::ProgramResult Scheduler(const std::string& word) {
        return test::RunProgram("kivctl", {"scheduler", word});
    }
    // The stand-ins' calls since the last look.
    std::string Calls() {
        std::string log = test::ReadWholeFile(_folder.Path() / "log");
        std::filesystem::remove(_folder.Path() / "log");
        return log;
    }
    std::filesystem::path Unit(const std::string& name) const {
        return _folder.Path() / "config/systemd/user" / name;
    }
    std::string Agent() const { return test::ProgramPath("kivnotify"); }
    std::string Registry() const { return _folder.Narrow("registry.sqlite3"); }

    // Declared before _environment and so destroyed after it: the variables are put back while the
    // folder they name still exists.
    test::TempFolder _folder;
    ScopedEnvironment _environment;
};

TEST_F(SchedulerInstall, WritesTheUserUnitsEnablesTheTimerAndRemovesItAgain) {
    StandIn("systemctl", kSystemctl);
    test::ProgramResult install = Scheduler("install");
    EXPECT_EQ(install.exitCode, 0) << install.errors;
    EXPECT_EQ(install.output,
              "Installed the systemd user timer larkvale-notify.timer: " + Agent() + " runs every minute.\n");
    // The order counts: show-environment asks whether a user manager answers, and daemon-reload
    // makes it read the new unit files before the timer in them is enabled.
    EXPECT_EQ(Calls(),
              "systemctl --user show-environment\n"
              "systemctl --user daemon-reload\n"
              "systemctl --user enable --now larkvale-notify.timer\n");
    std::string service =
        "[Unit]\n"
        "Description=Larkvale: start the programs of due notifications\n"
        "\n"
        "[Service]\n"
        "Type=oneshot\n";
    service += "Environment=\"LARKVALE_REGISTRY=" + Registry() + "\"\n";
    service += "ExecStart=\"" + Agent() + "\" run\n";
    // When the agent ends, systemd would by default also kill the programs it started; with
    // "process" they live on.
    service += "KillMode=process\n";
    EXPECT_EQ(test::ReadWholeFile(Unit("larkvale-notify.service")), service);
    // The timer fires at second 0 of each minute. AccuracySec replaces systemd's default of one
    // minute, which could shift a wake by nearly a whole period, and Persistent makes up for a
    // wake missed while the timer was inactive.
    EXPECT_EQ(test::ReadWholeFile(Unit("larkvale-notify.timer")),
              "[Unit]\n"
              "Description=Larkvale: wake the notification agent every minute\n"
              "\n"
              "[Timer]\n"
              "OnCalendar=*-*-* *:*:00\n"
              "AccuracySec=1s\n"
              "Persistent=true\n"
              "\n"
              "[Install]\n"
              "WantedBy=timers.target\n");

    test::ProgramResult remove = Scheduler("remove");
    EXPECT_EQ(remove.exitCode, 0) << remove.errors;
    EXPECT_EQ(remove.output, "Removed the systemd user timer larkvale-notify.timer.\n");
    EXPECT_EQ(Calls(),
              "systemctl --user show-environment\n"
              "systemctl --user disable --now larkvale-notify.timer\n"
              "systemctl --user daemon-reload\n");
    EXPECT_FALSE(std::filesystem::exists(Unit("larkvale-notify.service")));
    EXPECT_FALSE(std::filesystem::exists(Unit("larkvale-notify.timer")));
    // Removing when nothing is installed gets a message of its own instead of claiming a removal.
    EXPECT_EQ(Scheduler("remove").output, "No timer of kivnotify was installed.\n");
}

TEST_F(SchedulerInstall, WithoutAUserManagerOneCrontabLineIsAddedAndRemovedAlone) {
    StandIn("systemctl", kSystemctl);
    StandIn("crontab", kCrontab);
    // systemctl exists but its first question fails, as on a machine without a user manager, so
    // install has to turn to the crontab.
    Refuse("show-environment");
    // The user's own table holds a variable and a line with a comment at its end; neither may be
    // changed or taken for the agent's line.
    std::string before = "MAILTO=me\n0 5 * * * backup # nightly\n";
    test::WriteWholeFile(_folder.Path() / "crontab", before);

    test::ProgramResult install = Scheduler("install");
    EXPECT_EQ(install.exitCode, 0) << install.errors;
    EXPECT_EQ(install.output, "Installed a line in the crontab: " + Agent() + " runs every minute.\n");
    EXPECT_EQ(Scheduler("install").exitCode, 0);
    std::string line = "* * * * * LARKVALE_REGISTRY='" + Registry() +
                       "' DISPLAY=':7' XDG_RUNTIME_DIR='/run/user/4242' '" + Agent() +
                       "' run # larkvale-notify\n";
    EXPECT_EQ(test::ReadWholeFile(_folder.Path() / "crontab"), before + line)
        << "installing twice gives one line";
    EXPECT_FALSE(std::filesystem::exists(Unit("larkvale-notify.timer")));

    test::ProgramResult remove = Scheduler("remove");
    EXPECT_EQ(remove.exitCode, 0) << remove.errors;
    EXPECT_EQ(remove.output, "Removed the line from the crontab.\n");
    EXPECT_EQ(test::ReadWholeFile(_folder.Path() / "crontab"), before);
}

TEST_F(SchedulerInstall, AFirstCrontabIsMadeWhenTheUserHasNone) {
    StandIn("crontab", kCrontab);
    // Here systemctl cannot even be started, and crontab -l fails for want of a table. Install
    // must take that failure as an empty table and not as an error.
    EXPECT_EQ(Scheduler("install").exitCode, 0) << "no systemctl at all";
    std::string table = test::ReadWholeFile(_folder.Path() / "crontab");
    EXPECT_EQ(table.substr(0, 10), "* * * * * ");
    // One line break means that nothing but the new line, such as crontab's "no crontab for you",
    // got into the table.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1);
}

TEST_F(SchedulerInstall, FailuresAreReported) {
    struct Case {
        bool crontab;
        const char* refused;
        std::string error;
    } cases[] = {
        {false, "show-environment",
         "WakeTimer::Install: neither a systemd user manager nor crontab can be used"},
        {false, "enable", "WakeTimer: systemctl --user did not do what it was asked"},
        {true, "show-environment", "WakeTimer: crontab did not take the new table"},
    };
    for (const Case& c : cases) {
        StandIn("systemctl", kSystemctl);
        if (c.crontab)
            StandIn("crontab", "#!/bin/sh\n[ \"$1\" = -l ] && exit 1\nexit 1\n");
        Refuse(c.refused);
        test::ProgramResult install = Scheduler("install");
        EXPECT_EQ(install.exitCode, 1) << c.refused;
        EXPECT_EQ(install.errors, "kivctl scheduler install: " + c.error + "\n");
        // The next case may need crontab to be missing. Removing a file that is not there is no
        // error, so this also holds for cases without one.
        std::filesystem::remove(_folder.Path() / "bin/crontab");
    }
    // A word the scheduler does not know gives 2, apart from the 1 of an install that failed.
    EXPECT_EQ(Scheduler("start").exitCode, 2);
}

TEST(WakeTimerText, QuotesWhatTheServiceManagerAndTheShellWouldReadOtherwise) {
    // One path holds a blank, a percent sign, a dollar, both kinds of quotes and a backslash at
    // the very end, where it could swallow the closing quote.
    std::string path = "/opt/my lv/50%/$HOME/\"q\"/it's\\";
    std::string service = Platform::WakeServiceText(path, {{"LARKVALE_REGISTRY", "/r/$x/100%.db"}});
    // In Environment= a percent sign begins a specifier and is doubled, but a dollar has no
    // meaning there and stays single.
    EXPECT_NE(service.find("\nEnvironment=\"LARKVALE_REGISTRY=/r/$x/100%%.db\"\n"), std::string::npos)
        << service;
    // ExecStart= does expand variables, so here $HOME becomes $$HOME as well; double quotes and
    // the backslash get a backslash before them.
    EXPECT_NE(service.find("\nExecStart=\"/opt/my lv/50%%/$$HOME/\\\"q\\\"/it's\\\\\" run\n"),
              std::string::npos)
        << service;
    // cron turns a bare % into a line break, hence \%. The single quotes keep $, " and the
    // backslash as they are; a single quote in the path closes the quoting, adds an escaped quote
    // and opens it again.
    EXPECT_EQ(Platform::WakeCronLine(path, {{"A", "1%"}}),
              "* * * * * A='1\\%' '/opt/my lv/50\\%/$HOME/\"q\"/it'\\''s\\' run # larkvale-notify");
    // A line goes when it ends with the marker. The last one has more text behind it and stays,
    // gaining the line break it lacked.
    EXPECT_EQ(Platform::CrontabWithoutWake("a\nb # larkvale-notify\nc # larkvale-notify later"),
              "a\nc # larkvale-notify later\n");
}

}  // namespace
