// This build installed into a temporary prefix, as a user or a packager
// installs it, and its installed programs at work: every program, Kivaph,
// the help page and the pictures under the prefix, the started programs in
// bin/, a synchronization of a site on 127.0.0.1 and a kiv: read with the
// installed kivctl, and kivbrowser registering the installed Kivaph.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ChildProgram.h"
#include "Shared/src/Protocol/ProtocolRegistration.h"
#include "TestSupport.h"
#include "WinLib2/Text.h"

namespace {

namespace fs = std::filesystem;

const char* const kPrograms[] = {"kiv", "kivstarter", "kivbrowser", "kivctl", "kivnotify"};

bool Built(const std::string& name) {
    return fs::exists(test::ProgramPath(name));
}

// A prefix with this build installed into it, and the registry, the data
// home and the runtime folder of its programs beside it, for this process
// and the programs it starts.
class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseRegistryIn(_folder);
        fs::create_directories(_folder.Path() / "run");
        fs::permissions(_folder.Path() / "run", fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", _folder.Narrow("run").c_str(), 1);
        setenv("XDG_CACHE_HOME", _folder.Narrow("cache").c_str(), 1);
        auto installed = test::RunProgram(KIV_CMAKE, {"--install", KIV_BUILD_DIR, "--prefix", Prefix()});
        ASSERT_EQ(installed.exitCode, 0) << installed.output << installed.errors;
    }

    std::string Prefix() const { return _folder.Narrow("prefix"); }
    std::string Bin(const std::string& name) const { return Prefix() + "/bin/" + name; }
    std::string ProgramFolder() const { return Prefix() + "/lib/larkvale"; }

    test::ProgramResult Kivctl(std::vector<std::string> args) const {
        return test::RunProgram(Bin("kivctl"), std::move(args));
    }

    test::TempFolder _folder;
};

bool IsExecutableFile(const std::string& path) {
    return fs::is_regular_file(path) && access(path.c_str(), X_OK) == 0;
}

TEST_F(Installed, EveryProgramLivesInOneFolderAndThoseStartedByNameAreInBin) {
    for (const char* program : kPrograms) {
        if (!Built(program))
            continue;
        SCOPED_TRACE(program);
        EXPECT_TRUE(IsExecutableFile(ProgramFolder() + "/" + program));
        EXPECT_TRUE(IsExecutableFile(Bin(program)));
        EXPECT_EQ(fs::canonical(Bin(program)), fs::canonical(ProgramFolder() + "/" + program))
            << "it finds the others beside the installed program";
    }
    EXPECT_TRUE(fs::is_regular_file(ProgramFolder() + "/libkivaph.so"));
    EXPECT_EQ(test::ReadWholeFile(ProgramFolder() + "/Kiv.htm"),
              test::ReadWholeFile(std::string(KIV_SOURCE_DIR) + "/resources/Kiv.htm"));
    for (const char* file : {"share/applications/larkvale-kiv.desktop", "share/applications/larkvale-kivstarter.desktop",
                             "share/icons/hicolor/48x48/apps/larkvale-kiv.png",
                             "share/icons/hicolor/48x48/apps/larkvale-kivstarter.png"})
        EXPECT_TRUE(fs::is_regular_file(Prefix() + "/" + file)) << file;
    EXPECT_FALSE(fs::exists(Bin("libkivaph.so")));
    EXPECT_FALSE(fs::exists(Bin("Kiv.htm")));
}

// A site of two pages and a picture on 127.0.0.1.
class TwoPageSite {
public:
    TwoPageSite() {
        _server.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                "<html><body><h1>Quay</h1><a href=\"/tides.html\">Tides</a><img src=\"/gull.gif\"></body></html>",
                "text/html");
        });
        _server.Get("/tides.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body><p>High water at six.</p></body></html>", "text/html");
        });
        _server.Get("/gull.gif", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string("GIF87a\1\0\1\0\0\0\0;", 13), "image/gif");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _serving = std::thread([this] { _server.listen_after_bind(); });
    }
    ~TwoPageSite() { Stop(); }
    void Stop() {
        _server.stop();
        if (_serving.joinable())
            _serving.join();
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(_port); }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _serving;
};

TEST_F(Installed, KivctlSynchronizesIntoTheUsersDataFolderAndReadsThroughTheInstalledKivaph) {
    TwoPageSite site;
    ASSERT_EQ(Kivctl({"add", "http://" + site.Host() + "/", "Quay"}).exitCode, 0);
    auto synchronized = Kivctl({"sync", "1"});
    ASSERT_EQ(synchronized.exitCode, 0) << synchronized.output << synchronized.errors;
    EXPECT_NE(synchronized.output.find("00000001  Quay  ok"), std::string::npos) << synchronized.output;
    site.Stop();

    std::string dataFolder = _folder.Narrow("share") + "/larkvale/KivData";
    EXPECT_EQ(Kivctl({"data-folder"}).output, dataFolder + "\n");
    EXPECT_TRUE(fs::exists(dataFolder + "/00000001.data.sw"));

    auto page = Kivctl({"get", "kiv:/00000001/" + site.Host() + "/tides.html"});
    EXPECT_EQ(page.exitCode, 0) << page.errors;
    EXPECT_NE(page.output.find("High water at six."), std::string::npos) << page.output;
    auto picture = Kivctl({"get", "kiv:/00000001/" + site.Host() + "/gull.gif"});
    EXPECT_EQ(picture.output, std::string("GIF87a\1\0\1\0\0\0\0;", 13));
    EXPECT_NE(picture.errors.find("type: image/gif"), std::string::npos) << picture.errors;
}

TEST_F(Installed, KivbrowserRegistersTheInstalledKivaph) {
    if (!Built("kivbrowser"))
        GTEST_SKIP() << "kivbrowser is not built";
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<std::string> args{"kiv:index"};
    if (geteuid() == 0)
        args.insert(args.begin(), "--no-sandbox");
    test::ChildProgram browser(Bin("kivbrowser"), args, test::ChildPipes{},
                               test::ChildStart{.ownGroup = true});
    ProtocolRegistration registration;
    auto deadline = std::chrono::steady_clock::now() + test::kChildBound;
    while (!FindProtocolRegistration(kKivScheme, registration) && std::chrono::steady_clock::now() < deadline &&
           !browser.Exited())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    browser.Signal(SIGTERM);
    browser.Finish();
    ASSERT_TRUE(FindProtocolRegistration(kKivScheme, registration)) << "kivbrowser registered nothing";
    EXPECT_EQ(Win::ToNarrow(registration.libraryPath), fs::canonical(ProgramFolder()).string() + "/libkivaph.so");
}

}  // namespace
