#pragma once
// Helpers of the store's fuzz targets: one private folder per fuzzing
// process, removed when the process ends, with the registry (and so the
// data-protection key) pointed into it, and the input written to a file
// there before each run.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "WinLib2/Text.h"

namespace fuzz {

class ScratchFolder {
public:
    static ScratchFolder& Get() {
        static ScratchFolder folder;
        return folder;
    }

    // Writes bytes to the file name of the folder and gives its path.
    std::u16string Write(const std::string& name, std::string_view bytes) const {
        std::filesystem::path path = _path / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Win::ToWide(path.string());
    }
    std::u16string Wide(const std::string& name) const { return Win::ToWide((_path / name).string()); }

private:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "larkvale-fuzz-XXXXXX").string();
        _path = mkdtemp(pattern.data());
        setenv("LARKVALE_REGISTRY", (_path / "registry.sqlite3").c_str(), 1);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Get()._path, ignored);
        });
    }

    std::filesystem::path _path;
};

}  // namespace fuzz
