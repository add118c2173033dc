// What a run leaves in the channel's settings file, read byte for byte:
// the flags word after a committed run and after a failed one.

#include <gtest/gtest.h>

#include <string>

#include "Shared/src/Store/SwitchedFile.h"
#include "SyncFixture.h"
#include "TestSupport.h"
#include "crawler/TestSite.h"

namespace {

using test::Page;

class ChannelState : public test::SyncTest {
protected:
    // The flags word of channel id's current settings file: after the magic,
    // the name and the URL (each a count of UTF-16 units with the zero, the
    // units and the zero).
    std::string FlagBytes(ChannelId id, const std::u16string& name, const std::string& url) {
        SwitchedFile pair;
        Win::ErrorHolder err;
        pair.Open(_db->InfoBase(id), MustExist::eYes, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        std::string file = test::ReadWholeFile(Win::ToNarrow(pair.Current()));
        std::size_t flags = 4 + (4 + 2 * (name.size() + 1)) + (4 + 2 * (url.size() + 1));
        return file.size() < flags + 4 ? std::string() : file.substr(flags, 4);
    }

    void Run(ChannelId id) {
        SynchronizationRun run(Request({id}), _reports);
        Synchronize(run);
    }

    test::TestSite _site;
};

TEST_F(ChannelState, ACommittedRunLeavesNeitherTheFailedNorTheChangedBit) {
    _site.Set("/", Page("<a href=\"/x.html\">x</a>"));
    _site.Set("/x.html", Page("x"));
    std::string url = _site.Url("/");
    ChannelId id = NewChannel(url, u"state");
    ASSERT_EQ(FlagBytes(id, u"state", url), std::string("\x09\x00\x00\x80", 4)) << "made by the setters";

    Run(id);
    EXPECT_EQ(FlagBytes(id, u"state", url), std::string("\x09\x00\x00\x00", 4));

    test::Reply gone = Page("gone");
    gone.status = 404;
    _site.Set("/", gone);
    Run(id);
    EXPECT_EQ(FlagBytes(id, u"state", url), std::string("\x29\x00\x00\x00", 4))
        << "a failed run marks the channel and changes no setting";

    _site.Set("/", Page("back"));
    Run(id);
    EXPECT_EQ(FlagBytes(id, u"state", url), std::string("\x09\x00\x00\x00", 4));
}

}  // namespace
