// What the store gives out for a fixed site, kept as digests: the pages as
// they are served (their links rewritten for reading inside the store) and
// the files of an export. Faster ways of reading and scanning must leave
// every byte as it was.

#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "FixedSite.h"
#include "Kiv/src/Export/ExportChannel.h"
#include "Shared/src/Store/KivDb_ObjStm.h"
#include "Shared/src/Store/ObjectName.h"

namespace {

class StableBytes : public test::ExportTest {
protected:
    ChannelId StoreFixedSite() {
        ChannelId id = NewChannel(u"Fixed", Win::ToWide(test::kFixedSiteStart));
        test::StoreRun run(*_db, id);
        for (const test::FixedObject& object : test::FixedSite()) {
            switch (object.kind) {
                case test::FixedObject::Kind::ePage:
                    run.Page(object.url, object.bytes);
                    break;
                case test::FixedObject::Kind::eObject:
                    run.Object(object.url, object.type, object.bytes);
                    break;
                case test::FixedObject::Kind::eRedirect:
                    run.Redirect(object.url, object.bytes);
                    break;
            }
        }
        return id;
    }

    // Every object as a reader serves it: its name, then its type and
    // bytes, or its redirect's target.
    std::string ServedDigest(ChannelId id) const {
        test::Digest digest;
        for (const test::FixedObject& object : test::FixedSite()) {
            std::string_view name = ObjectName(object.url);
            ObjStm reader(*_db, id, name);
            EXPECT_FALSE(reader.Error()) << name;
            digest.Add(name);
            if (reader.Redirected()) {
                digest.Add(reader.RedirectTarget());
                continue;
            }
            std::string bytes(reader.Size(), '\0');
            Win::ErrorHolder err;
            EXPECT_EQ(reader.Read(bytes.data(), reader.Size(), err), reader.Size()) << name;
            digest.Add(reader.ContentType());
            digest.Add(bytes);
        }
        return digest.Hex();
    }

    // Every exported file's name and bytes, in the order of the names.
    std::string ExportDigest(ChannelId id) const {
        Win::ErrorHolder err;
        ExportChannel(*_db, id, Out(), err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        test::Digest digest;
        for (const std::string& file : FilesIn(OutPath() / "Fixed")) {
            digest.Add(file);
            digest.Add(test::ReadWholeFile(OutPath() / "Fixed" / file));
        }
        return digest.Hex();
    }
};

TEST_F(StableBytes, ServedPagesAndExportedFilesKeepTheirBytes) {
    ChannelId id = StoreFixedSite();
    EXPECT_EQ(ServedDigest(id), "46b87d8180c38654");
    EXPECT_EQ(ServedDigest(id), "46b87d8180c38654") << "served again, from what readers keep";
    EXPECT_EQ(ExportDigest(id), "1ab77acf802c44c8");
    EXPECT_EQ(FilesIn(OutPath() / "Fixed").size(), 27u);
}

}  // namespace
