// A packager's build: a Release configure of the sources, where a compiler
// may warn that the test command's compiler does not (GCC 12 at -O3 on
// joined strings), still builds; the test command's builds keep warnings
// as errors.

#include <gtest/gtest.h>

#include <string>

#include "ChildProgram.h"
#include "TestSupport.h"

namespace {

// The compile line of source in the build folder's compile_commands.json.
std::string CompileLineOf(const std::string& buildFolder, const std::string& source) {
    std::string commands = test::ReadWholeFile(buildFolder + "/compile_commands.json");
    std::size_t at = commands.find("\"file\": \"" + source + "\"");
    if (at == std::string::npos)
        return {};
    std::size_t start = commands.rfind('{', at);
    return commands.substr(start, at - start);
}

test::ProgramResult Configure(const std::string& buildFolder, const std::string& warningsAsErrors) {
    return test::RunProgram(KIV_CMAKE, {"-S", KIV_SOURCE_DIR, "-B", buildFolder, "-G", KIV_GENERATOR,
                                        "-DCMAKE_BUILD_TYPE=Release", "-DKIV_QT=OFF", "-DKIV_BENCH=OFF",
                                        warningsAsErrors});
}

TEST(PackagerBuild, AReleaseBuildTreatsNoWarningAsErrorUnlessAsked) {
    if (std::string(KIV_GENERATOR) != "Ninja")
        GTEST_SKIP() << "the object file is named as Ninja names it";
    test::TempFolder folder;
    std::string build = folder.Narrow("build");
    const std::string source = std::string(KIV_SOURCE_DIR) + "/Shared/src/Channel/ChannelText.cpp";

    auto configured = Configure(build, "-UKIV_WERROR");
    ASSERT_EQ(configured.exitCode, 0) << configured.errors;
    std::string line = CompileLineOf(build, source);
    ASSERT_NE(line.find("-O3"), std::string::npos) << line;
    EXPECT_EQ(line.find("-Werror"), std::string::npos) << line;
    auto built = test::RunProgram(
        KIV_CMAKE, {"--build", build, "--target", "CMakeFiles/kivshared.dir/Shared/src/Channel/ChannelText.cpp.o"});
    EXPECT_EQ(built.exitCode, 0) << built.output << built.errors;

    auto strict = Configure(build, "-DKIV_WERROR=ON");
    ASSERT_EQ(strict.exitCode, 0) << strict.errors;
    EXPECT_NE(CompileLineOf(build, source).find("-Werror"), std::string::npos) << "as the test command builds";
}

}  // namespace
