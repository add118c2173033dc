/*
 * The constructor points the registry and then the data folder path into one temporary folder, and
 * the helpers turn a bare file name into a path, its bytes or its existence under that folder's
 * data subfolder.
 */
#pragma once
// A fresh registry and data folder for each test of the store.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Shared/src/Channel/ChInfo.h"
#include "Shared/src/Store/DataFolder.h"
#include "TestSupport.h"

namespace test {

class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        // The registry is redirected first, so that setting the path next does not reach the
        // registry of the user.
        UseRegistryIn(_folder);
        Win::ErrorHolder err;
        SetDataFolderPath(DataFolder(), err);
        EXPECT_FALSE(err);
    }

    std::u16string DataFolder() const { return _folder.Wide("data"); }
    std::filesystem::path InData(const std::string& name) const { return _folder.Path() / "data" / name; }
    std::string Bytes(const std::string& name) const { return ReadWholeFile(InData(name)); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(InData(name)); }

    static ChannelInfo Channel(const std::u16string& name, const std::u16string& url = u"http://a.example/") {
        ChannelInfo info;
        info.SetName(name);
        info.SetUrl(url);
        return info;
    }

    TempFolder _folder;
};

}  // namespace test
