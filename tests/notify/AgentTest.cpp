/*
 * Runs the real kivnotify program as a child process and checks its output, its exit code and what
 * it leaves in the database. A test stores notifications or registrations through the platform
 * calls, runs the agent, and then waits for the files that the recorder program writes for each
 * start. The agent and the test share the temporary folder, so what one writes the other reads.
 * Exit code 0 means success, 1 a failure at work and 2 a command line that was refused.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ChildProgram.h"
#include "NotifyFixture.h"

namespace {

using test::Local;

// The agent's tests: a program that records how it was started stands for Kiv.
class Agent : public test::NotifyTest {
protected:
    Agent() {
        // The folder must exist before Started looks into it, as directory_iterator throws on a
        // missing one. The variable goes into this process's environment, from which child
        // processes inherit by default.
        std::filesystem::create_directory(_folder.Path() / "started");
        setenv("LARKVALE_TEST_OUTPUT", _folder.Narrow("started").c_str(), 1);
    }
    // The environment belongs to the whole process, so the variable would otherwise outlast this
    // test and point later ones at its folder.
    ~Agent() override { unsetenv("LARKVALE_TEST_OUTPUT"); }

    static std::u16string Recorder() { return Win::ToWide(test::ProgramPath("notify_RecordArguments")); }

    static test::ProgramResult RunAgent(std::vector<std::string> args) {
        return test::RunProgram("kivnotify", std::move(args));
    }

    // What the recorder wrote once count programs have, sorted; the test
    // fails when they do not within the bound.
    std::vector<std::string> Started(std::size_t count) const {
        // The recorder runs in a process of its own and may still be writing when the agent has
        // ended, hence the polling. The steady clock keeps the bound right when the system time is
        // changed.
        auto deadline = std::chrono::steady_clock::now() + test::kChildBound;
        std::vector<std::string> records;
        while (std::chrono::steady_clock::now() < deadline) {
            // Each pass reads the whole folder again, so records of the pass before would be
            // counted twice.
            records.clear();
            for (const auto& entry : std::filesystem::directory_iterator(_folder.Path() / "started"))
                if (entry.path().extension() == ".txt")
                    records.push_back(test::ReadWholeFile(entry.path()));
            // More records than expected also end the wait; the comparison after the loop then
            // reports them.
            if (records.size() >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(records.size(), count) << "programs started";
        // Directory order is unspecified, so sorting makes the result comparable.
        std::sort(records.begin(), records.end());
        return records;
    }
};

TEST_F(Agent, StartsEachDueProgramWithItsArgumentsAsOneWordAndRemovesIt) {
    // The first start equals --now and is due, the second is one second later and must stay, and
    // the third is years old and has no arguments.
    Set(Recorder(), u"AutoSync \"Morning news\"", Local(2026, 12, 24, 7, 0, 0));
    Set(Recorder(), u"AutoSync \"Later\"", Local(2026, 12, 24, 7, 0, 1));
    Set(Recorder(), u"", Local(2004, 3, 1, 8, 0, 0));

    test::ProgramResult run = RunAgent({"run", "--now", "2026-12-24 07:00:00"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::string recorder = Win::ToNarrow(Recorder());
    EXPECT_EQ(run.output, "started " + recorder + "\nstarted " + recorder + " AutoSync \"Morning news\"\n")
        << "earliest first; the one whose time passed while nobody woke the agent fires too";
    // A record holds the argument count and then the arguments. The count of 1 shows that the
    // space and the quotes did not split the text.
    EXPECT_EQ(Started(2), (std::vector<std::string>{"0\n", "1\nAutoSync \"Morning news\"\n"}));
    EXPECT_EQ(Pending(), std::vector<std::string>{"2026-12-24 07:00:01|" + recorder + "|AutoSync \"Later\""});
}

TEST_F(Agent, TheSyncEndEventStartsTheRegisteredProgramsAndKeepsThemRegistered) {
    ASSERT_TRUE(Platform::RunAppAtEvent(Recorder(), Platform::NotificationEvent::eSyncEnd));
    test::ProgramResult run = RunAgent({"event", "sync-end"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Started(1), std::vector<std::string>{"1\nAppRunAfterSync\n"});
    std::vector<std::u16string> registered;
    ASSERT_TRUE(Platform::ApplicationsAtEvent(Platform::NotificationEvent::eSyncEnd, registered));
    EXPECT_EQ(registered.size(), 1u);
    EXPECT_TRUE(Pending().empty()) << "an event starts no time notification";
}

TEST_F(Agent, AProgramThatCannotStartIsReportedAndTheOthersStillStart) {
    // The program that fails has the earlier start, so the agent meets it first and the second
    // start proves that it went on.
    Set(u"/nonexistent/kiv", u"AutoSync \"A\"", Local(2004, 1, 1));
    Set(Recorder(), u"AutoSync \"B\"", Local(2004, 1, 2));
    test::ProgramResult run = RunAgent({"run", "--now", "2004-01-03 00:00:00"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(
                  "kivnotify: /nonexistent/kiv AutoSync \"A\": Process::Start: failed to start a program"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(Started(1), std::vector<std::string>{"1\nAutoSync \"B\"\n"});
    EXPECT_TRUE(Pending().empty()) << "a fired notification is gone, started or not";
}

TEST_F(Agent, ADamagedDatabaseIsReportedAndLeftAsItIs) {
    test::WriteWholeFile(DatabasePath(), "damaged");
    // The first element names its type because nested braces alone give the loop nothing to deduce
    // from.
    for (std::vector<std::string> args : {std::vector<std::string>{"run"}, {"event", "sync-end"}, {"list"}}) {
        test::ProgramResult run = RunAgent(args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_EQ(run.errors, "kivnotify: cannot use the notification database " + DatabasePath() + "\n");
    }
    EXPECT_EQ(test::ReadWholeFile(DatabasePath()), "damaged");
}

TEST_F(Agent, ListsWhatIsPendingAndRegistered) {
    Set(u"/opt/lv/kiv", u"AutoSync \"A\"", Local(2030, 1, 1, 8));
    ASSERT_TRUE(Platform::RunAppAtEvent(u"/opt/lv/kiv", Platform::NotificationEvent::eSyncEnd));
    test::ProgramResult run = RunAgent({"list"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The leading 1 is the handle, the first one given in a fresh database. Registrations follow
    // the notifications and have no handle or time.
    EXPECT_EQ(run.output, "1\t2030-01-01 08:00:00\t/opt/lv/kiv\tAutoSync \"A\"\nsync-end\t/opt/lv/kiv\n");
}

TEST_F(Agent, RefusesWordsItDoesNotKnow) {
    for (std::vector<std::string> args : {std::vector<std::string>{},
                                          {"run", "--now", "31.4.2004"},
                                          {"run", "now"},
                                          {"event", "sync-start"},
                                          {"start"}}) {
        test::ProgramResult run = RunAgent(args);
        // back() is undefined on an empty vector, and the first case has no words at all.
        EXPECT_EQ(run.exitCode, 2) << (args.empty() ? "" : args.back());
        EXPECT_NE(run.errors.find("kivnotify"), std::string::npos);
    }
}

}  // namespace
