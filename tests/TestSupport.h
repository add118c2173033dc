#pragma once
// Small helpers shared by the test binaries: a temporary folder that removes
// itself, whole-file reads and writes, the path of a built program, and
// whether the address or thread sanitizer is on.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "WinLib2/Text.h"

namespace test {

// Yes when the test binary is built with the address sanitizer, whose
// allocator reports exhaustion itself.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Yes when the test binary is built with the thread sanitizer, which also
// reserves address space far beyond what a test's limit leaves.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif
#else
inline constexpr bool kThreadSanitizer = false;
#endif

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "larkvale-test-XXXXXX").string();
        _path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string Narrow(const std::string& name = "") const {
        return name.empty() ? _path.string() : (_path / name).string();
    }
    std::u16string Wide(const std::string& name = "") const { return Win::ToWide(Narrow(name)); }

private:
    std::filesystem::path _path;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A built program of this project (build/bin/NAME).
inline std::string ProgramPath(const std::string& name) {
#ifdef KIV_BIN_DIR
    return std::string(KIV_BIN_DIR) + "/" + name;
#else
    return name;
#endif
}

// Points the registry at a fresh database in folder for this process and
// the processes it starts, and the default data folder into folder too, so
// that no test touches the user's own.
inline void UseRegistryIn(const TempFolder& folder) {
    setenv("LARKVALE_REGISTRY", folder.Narrow("registry.sqlite3").c_str(), 1);
    setenv("XDG_DATA_HOME", folder.Narrow("share").c_str(), 1);
}

}  // namespace test
