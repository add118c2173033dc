#pragma once
// The store that a reading test synchronizes a site of its own into: the
// registry, the data folder, the window-message folder, the browser's
// cache home and the data home lie in one temporary folder, set for this process and the
// programs it starts. kivctl runs that fail say what went wrong.

#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "TestSupport.h"

namespace e2e {

class SiteStore {
public:
    SiteStore() {
        setenv("LARKVALE_REGISTRY", _folder.Narrow("registry.sqlite3").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", _folder.Narrow().c_str(), 1);
        setenv("XDG_CACHE_HOME", _folder.Narrow("cache").c_str(), 1);
        setenv("XDG_DATA_HOME", _folder.Narrow("share").c_str(), 1);
    }

    // Sets the data folder, adds a channel called name for startUrl and
    // synchronizes it, with syncWords after its identifier. Yes when every
    // step succeeded; else the problem tells which did not.
    bool AddAndSynchronize(const std::string& startUrl, const std::string& name,
                           const std::vector<std::string>& syncWords = {}) {
        std::string added;
        if (!Kivctl({"data-folder", _folder.Narrow("data")}) || !Kivctl({"add", startUrl, name}, &added))
            return false;
        _id = added.substr(0, added.find('\n'));
        std::vector<std::string> sync = {"sync", _id};
        sync.insert(sync.end(), syncWords.begin(), syncWords.end());
        return Kivctl(sync);
    }

    // Runs kivctl; yes when it ended with exit code 0, else the problem is set.
    bool Kivctl(const std::vector<std::string>& args, std::string* output = nullptr) {
        test::ProgramResult run = test::RunProgram("kivctl", args);
        if (output)
            *output = run.output;
        if (run.exitCode == 0)
            return true;
        _problem = "kivctl " + args[0] + " ended with " + std::to_string(run.exitCode) + ":\n" + run.output +
                   run.errors;
        return false;
    }

    void SetProblem(std::string problem) { _problem = std::move(problem); }
    // Empty when every step succeeded, else what went wrong.
    const std::string& Problem() const { return _problem; }
    // The channel's identifier as kiv: URLs write it ("00000001").
    const std::string& Id() const { return _id; }
    const test::TempFolder& Folder() const { return _folder; }

private:
    test::TempFolder _folder;
    std::string _problem;
    std::string _id;
};

}  // namespace e2e
