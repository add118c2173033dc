#pragma once
// Fails every file call of a piece of work in turn and checks what is left.
// A scenario makes a fresh store holding a previous version; its work (a
// synchronization, a settings save, a move, an import) is run once with
// the calls counted, and then, for each kind of call and each call of that
// kind, on a fresh scenario with that call failing: with ENOSPC from then on
// (a disk that stays full) and with EIO once (a device that fails once).
// After each failed run the store must show the previous version or the
// new one, complete (or, where the work commits what it had, the new one
// with objects missing but none damaged), the error must be the file call's
// own message with the system's text, and the next run without faults must
// succeed and leave nothing that a whole run does not.
// Used by the tests and by the benchmark that reports the figures; free of
// the test framework. One thread.

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Files/FaultInjection.h"

namespace faults {

using Platform::FileOperation;

class Scenario {
public:
    virtual ~Scenario() = default;
    // The work; gives its error text, "" for success.
    virtual std::string Run() = 0;
    // What a reader sees of the store, the same for equal stores of fresh
    // scenarios: a line per channel and per object.
    virtual std::string Snapshot() = 0;
    // Whether a failed run may make part of the new version current (a
    // synchronization that commits a failed crawl, as "Commit kanal" 1
    // does): the new version with some objects missing.
    virtual bool CommitsFailedWork() const { return false; }
    // What the store holds that a whole run never leaves (drafts, settings
    // without a switch), one name a line; "" when there is nothing.
    virtual std::string Leftovers() { return ""; }
};

using ScenarioMaker = std::function<std::unique_ptr<Scenario>()>;

struct OperationKind {
    FileOperation kind;
    const char* name;
    // The messages that a failure of this kind of call may be reported with.
    std::vector<std::string> messages;
};

inline const std::vector<OperationKind>& OperationKinds() {
    static const std::vector<OperationKind> kinds = {
        {FileOperation::eOpen, "open",
         {"File::Open: failed to open, create or overwrite a file", "File::Copy: failed to copy a file"}},
        {FileOperation::eWrite, "write", {"File::Write: failed to write to a file", "File::Copy: failed to copy a file"}},
        {FileOperation::eFlush, "flush", {"File::Flush: failed to flush file buffers", "File::Copy: failed to copy a file"}},
        {FileOperation::eSetEndOfFile, "set end of file", {"File::SetEndOfFile: failed to set end of file"}},
        {FileOperation::eMove, "rename", {"File::Move: failed to move a file"}},
        {FileOperation::eDelete, "delete", {"File::Delete: failed to delete a file"}},
        {FileOperation::eFolderSync, "folder sync",
         {"File::SyncFolderEntry: failed to flush a folder's entries", "File::Copy: failed to copy a file"}},
    };
    return kinds;
}

struct FaultKind {
    int code;
    Platform::FaultSpan span;
    const char* name;
};

inline const FaultKind kFaultKinds[] = {
    {ENOSPC, Platform::FaultSpan::eFromThenOn, "ENOSPC from then on"},
    {EIO, Platform::FaultSpan::eOnce, "EIO once"},
};

struct SweepFigures {
    std::string name;
    unsigned points = 0;  // failing calls tried
    unsigned intact = 0;  // of them, runs after which every check held
    unsigned partial = 0;  // of those, runs that left part of the new version current
    std::vector<std::pair<std::string, unsigned>> calls;  // a clean run's calls by kind
    std::vector<std::string> problems;                    // the first few, described
    unsigned problemCount = 0;
};

// Whether error is one of the kind's messages followed by the system's text for code.
inline bool ReportsFault(const std::string& error, const OperationKind& kind, int code) {
    std::string tail = std::string("\n\nThe system tells us:\n") + std::strerror(code);
    for (const std::string& message : kind.messages)
        if (error == message + tail)
            return true;
    return false;
}

class Sweeper {
public:
    Sweeper(std::string name, ScenarioMaker make) : _make(std::move(make)) { _figures.name = std::move(name); }

    SweepFigures Sweep() {
        if (!TakeReferences())
            return _figures;
        std::vector<unsigned> counts = CountCalls();
        const std::vector<OperationKind>& kinds = OperationKinds();
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            _figures.calls.emplace_back(kinds[k].name, counts[k]);
            for (const FaultKind& fault : kFaultKinds)
                for (unsigned nth = 1; nth <= counts[k]; ++nth)
                    Attempt(kinds[k], fault, nth);
        }
        return _figures;
    }

private:
    // The store before the work, after it, and after it twice, from clean runs.
    bool TakeReferences() {
        std::unique_ptr<Scenario> scenario = _make();
        _before = scenario->Snapshot();
        std::string error = scenario->Run();
        _after = scenario->Snapshot();
        std::string again = scenario->Run();
        _afterTwice = scenario->Snapshot();
        if (!error.empty() || !again.empty() || _after == _before) {
            Problem("a clean run fails or changes nothing: " + error + again);
            return false;
        }
        return true;
    }

    std::vector<unsigned> CountCalls() {
        std::unique_ptr<Scenario> scenario = _make();
        Platform::StartCountingFileCalls();
        scenario->Run();
        std::vector<unsigned> counts;
        for (const OperationKind& kind : OperationKinds())
            counts.push_back(Platform::CountedFileCalls(kind.kind));
        Platform::ResetFileFaults();
        return counts;
    }

    void Attempt(const OperationKind& kind, const FaultKind& fault, unsigned nth) {
        std::unique_ptr<Scenario> scenario = _make();
        Platform::InjectFileFault(kind.kind, nth, fault.code, fault.span);
        std::string error = scenario->Run();
        Platform::ResetFileFaults();
        ++_figures.points;
        std::string where = std::string(kind.name) + " call " + std::to_string(nth) + ", " + fault.name + ": ";
        if (!error.empty() && !ReportsFault(error, kind, fault.code))
            return Problem(where + "reported \"" + error + "\"");
        std::string left = scenario->Snapshot();
        bool old = left == _before && !error.empty();
        bool part = !error.empty() && scenario->CommitsFailedWork() && IsPartOfTheNew(left);
        if (!old && !part && left != _after)
            return Problem(where + (error.empty() ? "succeeded" : "failed") + " and left\n" + left);
        std::string next = scenario->Run();
        if (!next.empty())
            return Problem(where + "the next run failed: " + next);
        if (scenario->Snapshot() != (old || part ? _after : _afterTwice))
            return Problem(where + "the next run left\n" + scenario->Snapshot());
        if (std::string left = scenario->Leftovers(); !left.empty())
            return Problem(where + "the next run left behind\n" + left);
        ++_figures.intact;
        _figures.partial += part && left != _after ? 1 : 0;
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            end = end == std::string::npos ? text.size() : end;
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    // Every line as after a clean run, except objects that are not found.
    bool IsPartOfTheNew(const std::string& left) const {
        std::vector<std::string> lines = Lines(left), whole = Lines(_after);
        if (lines.size() != whole.size())
            return false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::size_t colon = whole[i].find(": ");
            bool missing = colon != std::string::npos && lines[i] == whole[i].substr(0, colon) + ": Object not found";
            if (lines[i] != whole[i] && !missing)
                return false;
        }
        return true;
    }

    void Problem(const std::string& text) {
        if (++_figures.problemCount <= 12)
            _figures.problems.push_back(_figures.name + ": " + text);
    }

    ScenarioMaker _make;
    SweepFigures _figures;
    std::string _before, _after, _afterTwice;
};

inline SweepFigures Sweep(std::string name, ScenarioMaker make) {
    return Sweeper(std::move(name), std::move(make)).Sweep();
}

}  // namespace faults
