/*
 * Exercises a writing run against a channel's data file through its whole life: construct a
 * KivDbClient, look up or copy what the previous run stored, store new objects, then Commit or let
 * it be destroyed. The fixture makes one channel, and its helpers reread the one-byte switch file
 * on each call to tell which of the two data files is current. Tests either parse the committed
 * bytes themselves or start another writer on the same channel. Writers are mostly kept in inner
 * blocks because one holds the pair of files until it is destroyed, and the checks or the next
 * writer come after that.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DataFileBytes.h"
#include "Platform/Files/FaultInjection.h"
#include "Shared/src/Store/DataFileLayout.h"
#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "Shared/src/Store/StoreErrors.h"
#include "StoreFixture.h"
#include "TestSupport.h"

namespace {

// Gives the exact bytes expected in a record, so comparing with it also requires the store to
// compress as zlib's compress does, at its default level.
std::string ZlibCompress(const std::string& bytes) {
    // compressBound is the worst case for this input; compress then overwrites length with the
    // real size, to which the string is cut below.
    uLongf length = compressBound(bytes.size());
    std::string out(length, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(out.data()), &length,
                       reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()),
              Z_OK);
    out.resize(length);
    return out;
}

std::string ZlibUncompress(const std::string& stored, std::size_t size) {
    // The spare byte exposes a stream that holds more than size bytes: one byte extra makes the
    // result longer than expected, and more than that fails with Z_BUF_ERROR.
    std::string out(size + 1, '\0');
    uLongf length = out.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                         reinterpret_cast<const Bytef*>(stored.data()), stored.size()),
              Z_OK);
    out.resize(length);
    return out;
}

// Each seed gives a different page: seed 1 links to /p/100.html up to /p/149.html, seed 3 to
// /p/300.html up to /p/349.html.
std::string Html(int seed) {
    std::string page = "<html><head><title>Page " + std::to_string(seed) + "</title></head><body>";
    for (int i = 0; i < 50; ++i)
        page += "<p><a href=\"/p/" + std::to_string(seed * 100 + i) + ".html\">link</a> text text</p>\n";
    return page + "</body></html>";
}

class Writer : public test::StoreTest {
protected:
    // Fatal assertions return from the function and so cannot be used in a constructor; a failed
    // creation is recorded here and the test body still runs. The identifier has to be 1 because
    // the helpers below spell out 00000001.
    Writer() {
        Win::ErrorHolder err;
        _db = std::make_unique<KivDb>();
        _id = _db->CreateChannel(Channel(u"channel"), err);
        EXPECT_EQ(_id, 1u);
    }

    std::string SwitchByte() const { return Bytes("00000001.data.sw"); }
    // The letter B selects file a, and anything else is taken to select file b. A commit changes
    // the letter, so the same call names a different file before and after it.
    std::string CurrentName() const { return SwitchByte() == "B" ? "00000001.data.a" : "00000001.data.b"; }
    // The file that the next run writes; between runs it should not exist.
    std::string OtherName() const { return SwitchByte() == "B" ? "00000001.data.b" : "00000001.data.a"; }
    test::ParsedDataFile Current() const { return test::ParseDataFile(Bytes(CurrentName())); }

    // One run that stores a page, an image and a redirect, committed.
    void FirstRun() {
        Win::ErrorHolder err;
        KivDbClient writer(*_db, _id);
        // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
        // without a stored run.
        ASSERT_FALSE(writer.ConstructionError());
        std::string page = Html(1);
        writer.StorePage("http://a.example/index.html", "Mon, 01 Jan 2024", page.data(), page.size(), err);
        writer.StoreObject("http://a.example/i.gif", "Tue", "image/gif", "GIF87a", 6, err);
        writer.StoreRedirect("http://a.example/old", "http://a.example/index.html", err);
        // As the channel's first commit, this fills file b and turns the switch from B to s, so
        // later tests begin with b current and a free.
        writer.Commit(err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    }

    std::unique_ptr<KivDb> _db;
    ChannelId _id = 0;
};

TEST_F(Writer, ARunWithNoObjectsCommitsTheTwentyFourBytes) {
    Win::ErrorHolder err;
    {
        KivDbClient writer(*_db, _id);
        ASSERT_FALSE(writer.ConstructionError());
        // Only the four header bytes, KD and two bytes of 1, have been written by now.
        EXPECT_EQ(writer.SizeSoFar(), 4u);
        // The new version grows directly under the name that the switch does not select, so it is
        // visible before the commit.
        EXPECT_TRUE(Exists("00000001.data.b"));
        writer.Commit(err);
        ASSERT_FALSE(err);
    }
    EXPECT_EQ(SwitchByte(), "s");
    // 4 header bytes, four 4-byte numbers and the 4-byte end mark make 24. The number 12 bytes
    // before the end says where the records stop, which is 4 here because none follow the header.
    EXPECT_EQ(Bytes("00000001.data.b"), std::string("KD\x01\x01", 4) + test::Le32(0) + test::Le32(0) +
                                            test::Le32(4) + test::Le32(4) + "DTOK");
    EXPECT_FALSE(Exists("00000001.data.a"));

    // Committing also updates the channel's settings: the synchronization time becomes valid and
    // the changed flag is off, while the name is kept.
    ChannelInfo settings;
    _db->LoadChannel(_id, settings, err);
    EXPECT_TRUE(settings.LastSync().IsValid());
    EXPECT_FALSE(settings.HasFlags(kFlagSettingsChanged));
    EXPECT_EQ(settings.Name(), u"channel");
}

TEST_F(Writer, StoredRecordsFollowTheLayout) {
    Win::ErrorHolder err;
    // The stores below cover the cases one by one: a page, a binary object, a redirect, an empty
    // page without a scheme, the same name twice, and html passed in as an object.
    std::string page = Html(7);
    std::string image(1000, '\0');
    // Steps of 7, cut to one byte, run through all 256 values before repeating, so zeros, line
    // ends and high bytes must all survive unchanged.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 7);
    std::uint32_t sizeSoFar = 0;
    {
        KivDbClient writer(*_db, _id);
        std::uint32_t stored = writer.StorePage("http://a.example/p.html", "Mon, 01 Jan 2024 10:00:00 GMT",
                                                page.data(), page.size(), err);
        // StorePage returns the compressed size, not the size of the page passed in.
        EXPECT_EQ(stored, ZlibCompress(page).size());
        writer.StoreObject("https://a.example/i.png", "", "image/png", image.data(), image.size(), err);
        writer.StoreRedirect("http://a.example/x", "http://a.example/y", err);
        writer.StorePage("a.example/empty", "", "", 0, err);
        writer.StoreObject("http://a.example/dup", "", "text/plain", "first", 5, err);
        writer.StoreObject("http://a.example/dup", "", "text/plain", "second", 6, err);
        writer.StoreObject("http://a.example/h", "", "text/html", "<b>", 3, err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
        // Read before Commit adds the trailer, so that it can be compared with the end of the
        // records noted in the file.
        sizeSoFar = writer.SizeSoFar();
        writer.Commit(err);
        ASSERT_FALSE(err);
    }
    std::string bytes = Bytes(CurrentName());
    EXPECT_EQ(sizeSoFar, test::LayoutCursor(bytes, bytes.size() - 12, bytes.size()).Long())
        << "records end at P1";
    test::ParsedDataFile file = test::ParseDataFile(bytes);
    ASSERT_EQ(file.problem, "");
    // One object for each store call, in call order; the second dup does not replace the first.
    ASSERT_EQ(file.objects.size(), 7u);

    const test::ParsedObject& p = file.objects[0];
    // Names are kept without their scheme, so http and https addresses of the same object share
    // one name.
    EXPECT_EQ(p.name, "a.example/p.html");
    EXPECT_EQ(p.status, 200);
    EXPECT_EQ(p.date, "Mon, 01 Jan 2024 10:00:00 GMT");
    EXPECT_EQ(p.contentType, "text/html");
    // The record keeps the uncompressed size next to the compressed bytes, and a reader needs it
    // to size its buffer.
    EXPECT_EQ(p.dataSize, page.size());
    EXPECT_EQ(p.stored, ZlibCompress(page));
    EXPECT_EQ(ZlibUncompress(p.stored, p.dataSize), page);

    const test::ParsedObject& i = file.objects[1];
    EXPECT_EQ(i.name, "a.example/i.png");
    EXPECT_EQ(i.date, "");
    EXPECT_EQ(i.contentType, "image/png");
    EXPECT_EQ(i.dataSize, 1000u);
    // Types other than html are stored as they came, so here the stored bytes and the data size
    // agree.
    EXPECT_EQ(i.stored, image);

    EXPECT_EQ(file.objects[2].name, "a.example/x");
    EXPECT_EQ(file.objects[2].status, 301);
    // A redirect's target loses its scheme just as the object names do.
    EXPECT_EQ(file.objects[2].target, "a.example/y");

    EXPECT_EQ(file.objects[3].name, "a.example/empty");
    EXPECT_EQ(file.objects[3].dataSize, 0u);
    // An empty page has data size 0 but still stores bytes, because zlib's stream for no input is
    // not itself empty.
    EXPECT_EQ(file.objects[3].stored, ZlibCompress(""));

    EXPECT_EQ(file.objects[4].name, "a.example/dup");
    EXPECT_EQ(file.objects[5].name, "a.example/dup");
    EXPECT_EQ(file.objects[5].stored, "second");

    EXPECT_EQ(file.objects[6].contentType, "text/html");
    EXPECT_EQ(file.objects[6].stored, ZlibCompress("<b>"))
        << "html handed in as an object is still compressed";
}

TEST_F(Writer, FindsAndCopiesWhatThePreviousRunStored) {
    FirstRun();
    Win::ErrorHolder err;
    // Parsed before the second run, whose commit deletes this file.
    test::ParsedDataFile first = Current();
    {
        KivDbClient writer(*_db, _id);
        ASSERT_FALSE(writer.ConstructionError());
        std::string date;
        // The lookup ignores the case of the host. It returns the object's number counted from 1,
        // since 0 means not found.
        std::uint32_t page = writer.FindPrevious("http://A.EXAMPLE/index.html", date, err);
        EXPECT_EQ(page, 1u);
        EXPECT_EQ(date, "Mon, 01 Jan 2024");
        EXPECT_EQ(writer.FindPrevious("http://a.example/old", date, err), 0u)
            << "redirects are fetched again";
        // A lookup that finds nothing clears the date, so the one left by the page above cannot be
        // mistaken for this object's.
        EXPECT_EQ(date, "");
        EXPECT_EQ(writer.FindPrevious("http://a.example/new", date, err), 0u);
        // The image was stored under http and is found under https because the scheme is not part
        // of the name.
        std::uint32_t image = writer.FindPrevious("https://a.example/i.gif", date, err);
        EXPECT_EQ(image, 2u);
        EXPECT_EQ(date, "Tue");

        std::string text;
        // CopyPrevious carries the stored bytes over still compressed and returns their count,
        // while text receives the uncompressed page.
        EXPECT_EQ(writer.CopyPrevious(page, text, err), first.objects[0].stored.size());
        EXPECT_EQ(text, Html(1));
        EXPECT_EQ(writer.CopyPrevious(image, text, err), 6u);
        // For an image text is emptied rather than left alone; it still held the page from the
        // call before.
        EXPECT_EQ(text, "");
        ASSERT_FALSE(err);
        writer.Commit(err);
    }
    // Exists gives true or false, so unequal means that exactly one of the two files is there.
    EXPECT_NE(Exists("00000001.data.a"), Exists("00000001.data.b")) << "the previous version is deleted";
    test::ParsedDataFile second = Current();
    ASSERT_EQ(second.problem, "");
    // Only copied objects reach the new version. Looking one up is not enough, and the redirect,
    // which was not found, is gone.
    ASSERT_EQ(second.objects.size(), 2u);
    EXPECT_EQ(second.objects[0].name, "a.example/index.html");
    EXPECT_EQ(second.objects[0].stored, first.objects[0].stored);
    EXPECT_EQ(second.objects[0].date, "Mon, 01 Jan 2024");
    EXPECT_EQ(second.objects[1].stored, "GIF87a");
    EXPECT_EQ(second.objects[1].contentType, "image/gif");
}

TEST_F(Writer, AChannelNeverSynchronizedHasNothingPrevious) {
    Win::ErrorHolder err;
    KivDbClient writer(*_db, _id);
    // A value that the lookup has to clear even though there is no previous file to search.
    std::string date = "stale";
    EXPECT_EQ(writer.FindPrevious("http://a.example/index.html", date, err), 0u);
    EXPECT_FALSE(err);
    EXPECT_EQ(date, "");
}

TEST_F(Writer, DestructionWithoutCommitLeavesThePreviousVersionCurrent) {
    FirstRun();
    std::string before = Bytes(CurrentName());
    std::string letter = SwitchByte();
    {
        Win::ErrorHolder err;
        KivDbClient writer(*_db, _id);
        writer.StoreObject("http://a.example/more", "", "text/plain", "more", 4, err);
        // The unfinished version is on disk at this point, so its absence after the block is the
        // destructor's work.
        EXPECT_TRUE(Exists(OtherName()));
    }
    EXPECT_EQ(SwitchByte(), letter);
    EXPECT_FALSE(Exists(OtherName()));
    EXPECT_EQ(Bytes(CurrentName()), before);
    EXPECT_EQ(Current().problem, "");
}

// The commit flushes the new file first, then the switch. When the
// switch's flush fails its new letter may be on disk all the same, so the
// old letter is written back: the previous version stays current.
TEST_F(Writer, ACommitWhoseSwitchFlushFailsKeepsThePreviousVersion) {
    FirstRun();
    std::string letter = SwitchByte();
    std::string before = Bytes(CurrentName());
    Win::ErrorHolder err;
    {
        KivDbClient writer(*_db, _id);
        writer.StoreObject("http://a.example/new.txt", "", "text/plain", "new", 3, err);
        ASSERT_FALSE(err);
        Platform::FileFaultsReset reset;
        // The 2 lets the new file's flush succeed and fails the switch's with EIO.
        Platform::InjectFileFault(Platform::FileOperation::eFlush, 2, EIO);
        writer.Commit(err);
    }
    EXPECT_EQ(std::u16string(err.Text()),
              u"File::Flush: failed to flush file buffers\n\nThe system tells us:\nInput/output error");
    EXPECT_EQ(SwitchByte(), letter);
    EXPECT_EQ(Bytes(CurrentName()), before);
    EXPECT_FALSE(Exists(OtherName()));
    // Empties the holder, so that the checks below see only errors of the next run.
    err.Release();
    KivDbClient next(*_db, _id);
    std::string date;
    EXPECT_NE(next.FindPrevious("http://a.example/i.gif", date, err), 0u);
    EXPECT_EQ(date, "Tue");
    // The object of the failed commit must not be found, while the image from the first run still
    // is.
    EXPECT_EQ(next.FindPrevious("http://a.example/new.txt", date, err), 0u);
}

TEST_F(Writer, HoldsTheDataPairAgainstASecondWriter) {
    Win::ErrorHolder err;
    KivDbClient first(*_db, _id);
    KivDbClient second(*_db, _id);
    // The refusal shows up only in ConstructionError, which callers therefore have to check.
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(std::u16string(second.ConstructionError().Text()).rfind(u"File::Open: failed to open", 0), 0u);
    // The refused second writer must not have disturbed the first one's files.
    first.Commit(err);
    EXPECT_FALSE(err);
}

TEST_F(Writer, AStaleFileOfAnInterruptedRunIsEmptiedFirst) {
    FirstRun();
    // Far longer than the new version will be: without emptying, the x bytes would remain behind
    // the new end mark and the file would not parse.
    test::WriteWholeFile(InData(OtherName()), std::string(5000, 'x'));
    Win::ErrorHolder err;
    {
        KivDbClient writer(*_db, _id);
        EXPECT_EQ(writer.SizeSoFar(), 4u);
        writer.StoreObject("http://a.example/z", "", "text/plain", "z", 1, err);
        writer.Commit(err);
    }
    test::ParsedDataFile file = Current();
    ASSERT_EQ(file.problem, "");
    // The objects of the first run are absent because this run copied none of them.
    ASSERT_EQ(file.objects.size(), 1u);
    EXPECT_EQ(file.objects[0].stored, "z");
}

TEST_F(Writer, ADamagedPreviousFileIsDeletedAndTheNextRunStartsAfresh) {
    FirstRun();
    std::string bytes = Bytes(CurrentName());
    // Turns the end mark DTOK into DTOX and keeps the length, which the constructor already
    // notices.
    test::WriteWholeFile(InData(CurrentName()), bytes.substr(0, bytes.size() - 1) + "X");
    {
        KivDbClient writer(*_db, _id);
        EXPECT_EQ(std::u16string(writer.ConstructionError().Text()), kDataFileCorrupted.Text());
    }
    // Whichever letter the switch holds, these two names cover both files, so the next writer
    // finds no previous version and starts without an error.
    EXPECT_FALSE(Exists(CurrentName()));
    EXPECT_FALSE(Exists(OtherName()));
    KivDbClient writer(*_db, _id);
    EXPECT_FALSE(writer.ConstructionError());
}

TEST_F(Writer, ARecordFoundDamagedDropsThePreviousFileForTheRestOfTheRun) {
    FirstRun();
    std::string bytes = Bytes(CurrentName());
    // The records start at 4 and the date count follows a 2-byte status. The trailer stays intact,
    // so construction succeeds and the damage surfaces only when a lookup reads this record.
    test::PutLe32At(bytes, 4 + 2, 0x7FFFFFFF);  // the first record's date count
    test::WriteWholeFile(InData(CurrentName()), bytes);
    Win::ErrorHolder err;
    KivDbClient writer(*_db, _id);
    ASSERT_FALSE(writer.ConstructionError());
    std::string date;
    EXPECT_EQ(writer.FindPrevious("http://a.example/index.html", date, err), 0u);
    EXPECT_EQ(std::u16string(err.Text()), kDataFileCorrupted.Text());
    EXPECT_FALSE(Exists(CurrentName()));
    err.Release();
    // The image's own record was undamaged, but the whole file has been dropped, so the lookup
    // answers like one on a channel that was never synchronized: 0 and no error.
    EXPECT_EQ(writer.FindPrevious("http://a.example/i.gif", date, err), 0u);
    EXPECT_FALSE(err);
}

// A store that would carry the file past its largest size fails without
// adding its name, and the file can still take smaller objects and commit.
TEST_F(Writer, AStoreBeyondTheLargestSizeFailsAndLeavesAConsistentFile) {
    Win::ErrorHolder err;
    {
        KivDbClient writer(*_db, _id);
        // Two bodies of 200 bytes and the 4-byte header already make 404, so the second store
        // cannot fit whatever its record adds.
        writer.LimitSize(400);
        // The temporary string lives until the end of the full statement, which covers the call
        // that reads its data.
        writer.StoreObject("http://a.example/a", "", "text/plain", std::string(200, 'a').data(), 200, err);
        ASSERT_FALSE(err);
        std::uint32_t before = writer.SizeSoFar();
        writer.StoreObject("http://a.example/b", "", "text/plain", std::string(200, 'b').data(), 200, err);
        EXPECT_EQ(std::u16string(err.Text()), kDataFileFull.Text());
        // The size is back at its old value after the refusal, so the next record follows directly
        // on the last complete one.
        EXPECT_EQ(writer.SizeSoFar(), before);
        err.Release();
        std::string page = Html(3);
        // Refused pages return 0, which alone does not say why; the reason is in err.
        EXPECT_EQ(writer.StorePage("http://a.example/p", "", page.data(), page.size(), err), 0u);
        EXPECT_EQ(std::u16string(err.Text()), kDataFileFull.Text());
        err.Release();
        writer.StoreObject("http://a.example/c", "", "text/plain", "c", 1, err);
        EXPECT_FALSE(err);
        writer.Commit(err);
        ASSERT_FALSE(err);
    }
    std::string bytes = Bytes(CurrentName());
    EXPECT_LE(bytes.size(), 400u);
    test::ParsedDataFile file = test::ParseDataFile(bytes);
    ASSERT_EQ(file.problem, "");
    ASSERT_EQ(file.objects.size(), 2u);
    EXPECT_EQ(file.objects[0].name, "a.example/a");
    EXPECT_EQ(file.objects[1].name, "a.example/c");
}

// The limit counts the whole committed file, trailer included: a store
// that makes it exactly the limit fits, one byte less of limit does not.
TEST_F(Writer, TheLargestSizeIsTheCommittedFileToTheByte) {
    const std::string body(100, 'x');
    // Does a complete run with a single object and returns the size of the committed file. Nothing
    // is copied from the run before, so the results depend on the limit alone.
    auto run = [&](std::size_t limit, Win::ErrorHolder& err) {
        KivDbClient writer(*_db, _id);
        writer.LimitSize(static_cast<std::uint32_t>(limit));
        writer.StoreObject("http://a.example/a", "", "text/plain", body.data(), body.size(), err);
        // Commit gets a holder of its own, so a refused store stays in err for the caller to
        // inspect.
        Win::ErrorHolder commit;
        writer.Commit(commit);
        EXPECT_FALSE(commit);
        return Bytes(CurrentName()).size();
    };
    Win::ErrorHolder err;
    // Measures the file with the full limit first, so the test needs no record sizes of its own.
    const std::size_t exact = run(DataFile::kMaxSize, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(run(exact, err), exact);
    EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
    // With one byte less the object is refused, yet the commit succeeds and leaves a file without
    // objects.
    EXPECT_EQ(run(exact - 1, err), DataFile::kEmptySize);
    EXPECT_EQ(std::u16string(err.Text()), kDataFileFull.Text());
}

// A compression buffer that cannot be had fails the store with "Out of
// memory" and the run goes on; the allocator's last resort, which ends the
// thread, is only for texts.
using WriterDeathTest = Writer;

TEST_F(WriterDeathTest, ACompressionBufferThatCannotBeHadIsOutOfMemory) {
    if (test::kAddressSanitizer || test::kThreadSanitizer)
        GTEST_SKIP() << "the sanitizer reserves more address space than the limit leaves";
    // The statement runs in a child process, so the 2 GiB address space limit does not touch the
    // other tests. The claimed page size, 0xF0000000 or 3.75 GiB, needs a buffer beyond that
    // limit, and the allocation fails before the 16-byte array could be read past its end. The
    // second store passes the true 13 characters, and its empty brackets in the expected output
    // show that it succeeded.
    EXPECT_EXIT(
        {
            rlimit limit;
            limit.rlim_cur = limit.rlim_max = rlim_t{2} << 30;
            setrlimit(RLIMIT_AS, &limit);
            Win::ErrorHolder err;
            KivDbClient writer(*_db, _id);
            char page[16] = "<html></html>";
            writer.StorePage("http://a.example/huge", "", page, 0xF0000000u, err);
            std::fprintf(stderr, "[%s]", Win::ToNarrow(err.Text()).c_str());
            err.Release();
            writer.StorePage("http://a.example/small", "", page, 13, err);
            std::fprintf(stderr, "[%s]", Win::ToNarrow(err.Text()).c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "\\[Out of memory\\]\\[\\]");
}

}  // namespace
