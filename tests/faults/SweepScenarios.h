#pragma once
// The four pieces of work whose file calls the sweeps fail: a
// synchronization of a small channel from a site on 127.0.0.1, a settings
// save, a move of the data folder and an import of a ".kiv" file. Each
// scenario has a registry and a data folder of its own in a fresh
// temporary folder holding the previous version. Free of the test
// framework, so that the benchmark runs the same sweeps.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Kiv/src/Sync/RunReports.h"
#include "Kiv/src/Sync/SynchronizationRun.h"
#include "Shared/src/Channel/ChannelTextFile.h"
#include "Shared/src/Store/ChannelEnumerator.h"
#include "Shared/src/Store/DataFolder.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "Shared/src/Store/KivDb_ObjStm.h"
#include "TestSupport.h"
#include "WinLib2/Registry.h"
#include "WinLib2/Text.h"
#include "crawler/TestSite.h"
#include "faults/FaultSweep.h"

namespace faults {

// A registry and a data folder "data" in a temporary folder of its own.
class StoreScenario : public Scenario {
public:
    StoreScenario() {
        test::UseRegistryIn(_folder);
        Win::ErrorHolder err;
        SetDataFolderPath(_folder.Wide("data"), err);
        _db = std::make_unique<KivDb>();
    }

    // The data folder (below the temporary folder) and, for every channel
    // that the catalogue lists, its settings and each of the named objects
    // as the object reader hands it out.
    std::string Snapshot() override {
        std::string folder = Win::ToNarrow(_db->DataFolder());
        std::string text = "folder " + folder.substr(_folder.Narrow().size()) + "\n";
        std::vector<std::pair<ChannelId, ChannelInfo>> channels;
        for (ChannelEnumerator each(_db->DataFolder()); !each.AtEnd(); each.Next())
            channels.emplace_back(each.Id(), each.Settings());
        std::sort(channels.begin(), channels.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [id, settings] : channels) {
            text += "channel " + std::to_string(id) + " " + Win::ToNarrow(settings.Name()) + " " +
                    Win::ToNarrow(settings.Url()) + " level " + std::to_string(settings.MaxLevel()) + "\n";
            for (const std::string& name : _objectNames)
                text += "  " + name + ": " + ObjectText(id, name) + "\n";
        }
        return text;
    }

    // The drafts in the data folder and the settings there without a switch.
    std::string Leftovers() override {
        std::string left;
        std::filesystem::path folder = Win::ToNarrow(_db->DataFolder());
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            bool draft = name.find(".new-") != std::string::npos;
            bool orphan = name.find(".info.") == 8 && !name.ends_with(".sw") &&
                          !std::filesystem::exists(folder / (name.substr(0, 13) + ".sw"));
            if (draft || orphan)
                left += name + "\n";
        }
        return left;
    }

    KivDb& Db() { return *_db; }
    const test::TempFolder& Folder() const { return _folder; }

    ChannelId NewChannel(const std::u16string& name, const std::string& url) {
        ChannelInfo info;
        info.SetName(name);
        info.SetUrl(Win::ToWide(url));
        Win::ErrorHolder err;
        return _db->CreateChannel(info, err);
    }

    // Stores the objects as one run would and commits them.
    void StoreVersion(ChannelId id, const std::vector<std::pair<std::string, std::string>>& objects) {
        KivDbClient writer(*_db, id);
        Win::ErrorHolder err;
        for (const auto& [url, body] : objects) {
            if (url.ends_with(".html") || url.ends_with("/"))
                writer.StorePage(url, "", body.data(), static_cast<std::uint32_t>(body.size()), err);
            else
                writer.StoreObject(url, "", "image/gif", body.data(), static_cast<std::uint32_t>(body.size()), err);
        }
        writer.Commit(err);
    }

protected:
    std::string ObjectText(ChannelId id, const std::string& name) {
        ObjStm object(*_db, id, name);
        if (object.Error())
            return Win::ToNarrow(object.Error().Text());
        if (object.Redirected())
            return "-> " + object.RedirectTarget();
        std::string bytes;
        char buffer[4096];
        Win::ErrorHolder err;
        while (std::uint32_t got = object.Read(buffer, sizeof buffer, err))
            bytes.append(buffer, got);
        return object.ContentType() + " " + bytes + (err ? " " + Win::ToNarrow(err.Text()) : "");
    }

    static void SetNumber(const char16_t* name, std::uint32_t value) {
        Win::SimpleKey key;
        key.Create(Win::Registry::kLocalMachine, Win::kKivKey);
        key.SetNumber(name, value);
    }

    test::TempFolder _folder;
    std::unique_ptr<KivDb> _db;
    std::vector<std::string> _objectNames;
};

// A site of a start page, a page and a picture, in two versions: the
// second changes every body and adds a page.
class VersionedSite {
public:
    void Serve(int version) {
        std::string v = std::to_string(version);
        std::string extra = version > 1 ? "<a href=\"/c.html\">c</a>" : "";
        _site.Set("/", test::Page("<a href=\"/a.html\">a</a><img src=\"/p.gif\">" + extra + "start " + v));
        _site.Set("/a.html", test::Page("page a " + v));
        _site.Set("/p.gif", test::Object("image/gif", "GIF87a " + v));
        _site.Set("/c.html", version > 1 ? test::Page("page c " + v) : test::Page("gone"));
    }
    std::string Url(const std::string& path) const { return _site.Url(path); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const char* path : {"/", "/a.html", "/p.gif", "/c.html"}) {
            std::string url = Url(path);
            names.push_back(url.substr(url.find("//") + 2));
        }
        return names;
    }

private:
    test::TestSite _site;
};

class QuietReports final : public RunReports {
public:
    void ChannelStarted(std::size_t) override {}
    std::unique_ptr<ProgressReceiver> MakeProgress(std::size_t) override { return nullptr; }
    void ChannelFinished(std::size_t, const Win::ErrorHolder&, std::uint32_t) override {}
    void RunEnded() override {}
};

enum class Fetch { eEverything, eNewLinksOnly };
// "Commit kanal": 0 keeps the previous content after a failed crawl, 1 (the
// default) commits what the crawl had.
enum class FailedCrawl { eKeepPrevious = 0, eCommit = 1 };

// (a) A synchronization run of one channel, through the engine on a thread
// of its own as the dialog runs it. "TimeOut" is short, so that a run that
// hangs ends. With new links only (from level 0) the objects below the
// start page are copied over from the previous version.
class SyncScenario final : public StoreScenario {
public:
    SyncScenario(VersionedSite& site, Fetch fetch, FailedCrawl failedCrawl = FailedCrawl::eKeepPrevious)
        : _site(site), _failedCrawl(failedCrawl) {
        SetNumber(u"Commit kanal", static_cast<std::uint32_t>(failedCrawl));
        SetNumber(u"TimeOut", 20);
        _objectNames = site.Names();
        _site.Serve(1);
        _id = NewChannel(u"sync", _site.Url("/"));
        if (fetch == Fetch::eNewLinksOnly)
            OnlyNewLinks();
        Run();
        _site.Serve(2);
    }

    std::string Run() override {
        RunRequest request;
        request.db = _db.get();
        request.channels = {_id};
        QuietReports reports;
        SynchronizationRun run(request, reports);
        Win::ErrorHolder err;
        run.LoadChannels(err);
        if (err)
            return Win::ToNarrow(err.Text());
        std::thread thread([&run] { run.Run(); });
        thread.join();
        run.RecordChannelStates();
        return Win::ToNarrow(run.Result(0).Text());
    }

    bool CommitsFailedWork() const override { return _failedCrawl == FailedCrawl::eCommit; }

private:
    void OnlyNewLinks() {
        ChannelInfo settings;
        Win::ErrorHolder err;
        _db->LoadChannel(_id, settings, err);
        settings.SetFlags(kFlagNewLinksOnly, FlagState::eOn);
        settings.SetNewLinksOnlyLevel(0);
        _db->SaveChannel(_id, settings, err);
    }

    VersionedSite& _site;
    FailedCrawl _failedCrawl;
    ChannelId _id = 0;
};

// (b) A settings save: a second channel's settings replace the first's.
class SettingsSaveScenario final : public StoreScenario {
public:
    SettingsSaveScenario() {
        _objectNames = {"host.example/", "host.example/p.gif"};
        _id = NewChannel(u"before", "http://host.example/");
        StoreVersion(_id, {{"http://host.example/", "start"}, {"http://host.example/p.gif", "GIF87a"}});
    }

    std::string Run() override {
        ChannelInfo settings;
        settings.SetName(u"after");
        settings.SetUrl(u"http://other.example/");
        settings.SetMaxLevel(7);
        Win::ErrorHolder err;
        _db->SaveChannel(_id, settings, err);
        return Win::ToNarrow(err.Text());
    }

private:
    ChannelId _id = 0;
};

// (c) A move of the data folder with two channels, one with data, one
// without, into a folder that exists.
class MoveScenario final : public StoreScenario {
public:
    MoveScenario() {
        _objectNames = {"one.example/", "one.example/p.gif"};
        ChannelId one = NewChannel(u"one", "http://one.example/");
        StoreVersion(one, {{"http://one.example/", "start one"}, {"http://one.example/p.gif", "GIF87a one"}});
        NewChannel(u"two", "http://two.example/");
        std::filesystem::create_directory(_folder.Path() / "moved");
    }

    std::string Run() override {
        Win::ErrorHolder err;
        _db->MoveData(_folder.Wide("moved"), err);
        return Win::ToNarrow(err.Text());
    }
};

// (d) An import of a ".kiv" file beside a channel that is there already.
class ImportScenario final : public StoreScenario {
public:
    ImportScenario() {
        _objectNames = {"one.example/"};
        ChannelId one = NewChannel(u"one", "http://one.example/");
        StoreVersion(one, {{"http://one.example/", "start one"}});
        ChannelInfo settings;
        settings.SetName(u"imported");
        settings.SetUrl(u"http://imported.example/");
        settings.SetMaxLevel(3);
        Win::ErrorHolder err;
        WriteChannelTextFile(settings, _folder.Wide("imported.kiv"), err);
    }

    std::string Run() override {
        ChannelInfo settings;
        Win::ErrorHolder err;
        ReadChannelTextFile(_folder.Wide("imported.kiv"), settings, err);
        if (!err)
            _db->CreateChannel(settings, err);
        return Win::ToNarrow(err.Text());
    }
};

}  // namespace faults
