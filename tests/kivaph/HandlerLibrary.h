#pragma once
// The real libkivaph.so of the build, loaded once for the whole test binary
// after the registry (LARKVALE_REGISTRY) and the window-message folder
// (XDG_RUNTIME_DIR) were pointed into a temporary folder whose "KivData"
// folder is the store's data folder.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Com/ServerExports.h"
#include "TestSupport.h"
#include "WinLib2/Registry.h"

namespace kivaph_test {

using DllRegisterServerFunction = HRESULT (*)();

class HandlerLibrary {
public:
    // Loads path; the environment must be set up already. The library stays
    // in the process after the close, as it does in a browser (its unique
    // symbols pin it), so that its never-destroyed singletons stay reachable.
    explicit HandlerLibrary(const std::string& path) {
        _handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (_handle == nullptr) {
            ADD_FAILURE() << "cannot load " << path << ": " << dlerror();
            return;
        }
        getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(_handle, kDllGetClassObjectName));
        canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(_handle, kDllCanUnloadNowName));
        registerServer = reinterpret_cast<DllRegisterServerFunction>(dlsym(_handle, "DllRegisterServer"));
    }
    ~HandlerLibrary() {
        if (_handle != nullptr)
            dlclose(_handle);
    }
    HandlerLibrary(const HandlerLibrary&) = delete;
    HandlerLibrary& operator=(const HandlerLibrary&) = delete;

    bool Loaded() const { return getClassObject && canUnloadNow && registerServer; }

    DllGetClassObjectFunction getClassObject = nullptr;
    DllCanUnloadNowFunction canUnloadNow = nullptr;
    DllRegisterServerFunction registerServer = nullptr;

private:
    void* _handle = nullptr;
};

// The test binary's one setting: its temporary registry, data folder and
// message folder, and the library loaded over them.
class HandlerSetting : public ::testing::Environment {
public:
    static HandlerSetting& Get() { return *_current; }

    void SetUp() override {
        _current = this;
        _folder = std::make_unique<test::TempFolder>();
        test::UseRegistryIn(*_folder);
        setenv("XDG_RUNTIME_DIR", _folder->Narrow().c_str(), 1);
        std::filesystem::create_directory(DataFolder());
        Win::SimpleKey key;
        ASSERT_NE(key.Create(Win::Registry::kLocalMachine, Win::kKivKey), Win::KeyCreation::eFailed);
        ASSERT_TRUE(key.SetText(u"Data Folder", Win::ToWide(DataFolder().string())));
        _library = std::make_unique<HandlerLibrary>(test::ProgramPath("libkivaph.so"));
        ASSERT_TRUE(_library->Loaded());
    }
    void TearDown() override {
        _library.reset();
        _folder.reset();
    }

    HandlerLibrary& Library() { return *_library; }
    const test::TempFolder& Folder() const { return *_folder; }
    std::filesystem::path DataFolder() const { return _folder->Path() / "KivData"; }

    // Removes every file of the data folder and the channel order.
    void EmptyStore() {
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
            std::filesystem::remove_all(entry.path());
        Win::SimpleKey key;
        if (key.Open(Win::Registry::kLocalMachine, Win::kKivKey))
            key.SetNumber(u"Order Count", 0);
    }

private:
    static inline HandlerSetting* _current = nullptr;
    std::unique_ptr<test::TempFolder> _folder;
    std::unique_ptr<HandlerLibrary> _library;
};

}  // namespace kivaph_test
