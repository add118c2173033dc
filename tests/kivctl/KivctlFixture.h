#pragma once
// Runs the built kivctl with a temporary registry and data folder, and
// catches what it prints.

#include <cstdlib>
#include <string>

#include "TestSupport.h"

namespace test {

struct KivctlResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class KivctlFixture {
public:
    KivctlFixture() {
        UseRegistryIn(_folder);
        std::filesystem::create_directories(_folder.Path() / "run");
        std::filesystem::permissions(_folder.Path() / "run", std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", _folder.Narrow("run").c_str(), 1);
        Run("data-folder '" + DataFolder() + "'");
    }

    std::string DataFolder() const { return _folder.Narrow("data"); }
    const TempFolder& Folder() const { return _folder; }

    // words are passed to the shell as written: quote what needs it.
    KivctlResult Run(const std::string& words, const std::string& input = "") const {
        WriteWholeFile(_folder.Path() / "stdin", input);
        std::string command = "'" + ProgramPath("kivctl") + "' " + words + " <'" + _folder.Narrow("stdin") +
                              "' >'" + _folder.Narrow("stdout") + "' 2>'" + _folder.Narrow("stderr") + "'";
        int status = std::system(command.c_str());
        KivctlResult result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadWholeFile(_folder.Path() / "stdout");
        result.err = ReadWholeFile(_folder.Path() / "stderr");
        return result;
    }

private:
    TempFolder _folder;
};

}  // namespace test
