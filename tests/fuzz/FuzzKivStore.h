#pragma once
// The store and the kiv: handler that the kiv: targets ask: a temporary
// folder with its own registry, one channel with pages, a picture, a chain
// and a cycle of redirections, and a copy of the real libkivaph.so in a
// folder of its own, so that Kiv is neither running nor startable.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "Platform/Process/ModulePath.h"
#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Protocol/ProtocolRegistration.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"

namespace fuzz {

inline constexpr ChannelId kChannel = 0x2A;

inline void MakeStore(const std::filesystem::path& dataFolder) {
    Win::SimpleKey key;
    Require(key.Create(Win::Registry::kLocalMachine, Win::kKivKey) != Win::KeyCreation::eFailed,
            "registry key");
    Require(key.SetText(u"Data Folder", Win::ToWide(dataFolder.string())), "data folder value");
    const unsigned char order[] = {5, 0, 0, 0, kChannel, 0, 0, 0};
    Require(key.SetNumber(u"Order Count", 2) && key.SetBytes(u"Order Data", order, sizeof order), "order");

    KivDb db;
    Win::ErrorHolder err;
    ChannelInfo info;
    info.SetName(u"Zpr\u00E1vy <&>");
    info.SetUrl(u"http://news.site.test/");
    db.SaveChannel(kChannel, info, err);
    Require(!err, "channel settings");
    info.SetName(u"Never synchronized");
    db.SaveChannel(5, info, err);
    Require(!err, "channel settings");

    const std::string page =
        "<html><head><base href='http://news.site.test/dir/'></head><body><a href=/a.html>a</a>"
        "<img src='http://news.site.test/i.gif'><a href=../up.html>up</a><a href='//cdn.test/x'>x</a>"
        "<script>if (a<b) x.src = '/y';</script><a href='mailto:x'>m</a></body></html>";
    const std::string picture = "GIF87a" + std::string(200, '\x01');
    KivDbClient writer(db, kChannel);
    Require(!writer.ConstructionError(), "writer");
    auto stored = [&err](const char* what) { Require(!err, what); };
    writer.StorePage("http://news.site.test/index.html", "", page.data(), std::uint32_t(page.size()), err);
    stored("a page");
    writer.StorePage("http://news.site.test/dir/p.html?q=1", "", page.data(), 40, err);
    stored("a cut page");
    writer.StorePage("http://news.site.test/empty.html", "", "", 0, err);
    stored("an empty page");
    writer.StoreObject("http://news.site.test/i.gif", "", "image/gif", picture.data(),
                       std::uint32_t(picture.size()), err);
    stored("a picture");
    const char* redirections[][2] = {{"http://news.site.test/", "http://news.site.test/index.html"},
                                     {"http://news.site.test/a", "http://news.site.test/b"},
                                     {"http://news.site.test/b", "http://news.site.test/a"},
                                     {"http://news.site.test/self", "http://news.site.test/self"}};
    for (const auto& redirection : redirections) {
        writer.StoreRedirect(redirection[0], redirection[1], err);
        stored("a redirection");
    }
    writer.Commit(err);
    stored("the commit");
}

// Makes a temporary folder with the registry and the store, points the
// process at it and copies the handler library there; gives the folder,
// which is removed at exit, and sets library to the copy's path.
inline std::filesystem::path MakeKivFolder(const char* name, std::filesystem::path& library) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    Require(mkdtemp(pattern.data()) != nullptr, "temporary folder");
    static std::filesystem::path folder;
    folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    setenv("LARKVALE_REGISTRY", (folder / "registry.sqlite3").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    std::filesystem::create_directory(folder / "KivData");
    std::filesystem::create_directory(folder / "lib");
    MakeStore(folder / "KivData");
    std::filesystem::path original =
        Win::ToNarrow(Platform::ExecutableFolder()) + "/" + Win::ToNarrow(kKivaphLibraryName);
    library = folder / "lib" / original.filename();
    std::filesystem::copy_file(original, library);
    return folder;
}

}  // namespace fuzz
