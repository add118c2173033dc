#pragma once
// The built kivctl run to its end with a temporary registry, runtime folder
// and data folder, catching what it prints.

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "TestSupport.h"

namespace test {

class KivctlFixture {
public:
    KivctlFixture() {
        UseRegistryIn(_folder);
        std::filesystem::create_directories(_folder.Path() / "run");
        std::filesystem::permissions(_folder.Path() / "run", std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", _folder.Narrow("run").c_str(), 1);
        Run({"data-folder", DataFolder()});
    }

    std::string DataFolder() const { return _folder.Narrow("data"); }
    const TempFolder& Folder() const { return _folder; }

    // Runs kivctl with args and input as its standard input; start can send
    // its output to a file.
    ProgramResult Run(std::vector<std::string> args, const std::string& input = "",
                      const ChildStart& start = {}) const {
        return RunProgram("kivctl", std::move(args), start, input);
    }

private:
    TempFolder _folder;
};

}  // namespace test
