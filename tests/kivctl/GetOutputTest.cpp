// kivctl get -o writes where a shell's redirection could: files, devices
// and pipes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "KivctlFixture.h"

namespace {

using test::KivctlFixture;

// Reads a FIFO while a writer may come and go, until told to stop and
// nothing more is waiting. Holding it open for writing too keeps the open
// from blocking and the test from hanging when no writer ever comes.
class FifoReader {
public:
    explicit FifoReader(const std::string& path) : _fd(open(path.c_str(), O_RDWR | O_NONBLOCK)) {
        _thread = std::thread([this] { ReadUntilStopped(); });
    }
    ~FifoReader() { Stop(); }

    // Stops reading and answers what was read.
    const std::string& Stop() {
        _stop = true;
        if (_thread.joinable())
            _thread.join();
        if (_fd >= 0)
            close(_fd);
        _fd = -1;
        return _bytes;
    }
    bool IsOpen() const { return _fd >= 0; }

private:
    void ReadUntilStopped() {
        char buffer[4096];
        for (;;) {
            pollfd wait{_fd, POLLIN, 0};
            bool stopping = _stop;
            if (poll(&wait, 1, 50) > 0) {
                ssize_t got = read(_fd, buffer, sizeof buffer);
                if (got > 0) {
                    _bytes.append(buffer, static_cast<std::size_t>(got));
                    continue;
                }
            }
            if (stopping)
                return;
        }
    }

    int _fd;
    std::atomic<bool> _stop{false};
    std::string _bytes;
    std::thread _thread;
};

TEST(KivctlGet, WritesToAFileADeviceAndAFifo) {
    KivctlFixture kivctl;
    auto shown = kivctl.Run({"get", "kiv:index"});
    ASSERT_EQ(shown.exitCode, 0) << shown.errors;
    ASSERT_NE(shown.output.find("<html"), std::string::npos);

    std::string file = kivctl.Folder().Narrow("index.html");
    test::WriteWholeFile(file, std::string(100000, 'x'));
    auto toFile = kivctl.Run({"get", "kiv:index", "-o", file});
    EXPECT_EQ(toFile.exitCode, 0) << toFile.errors;
    EXPECT_EQ(test::ReadWholeFile(file), shown.output) << "an older, longer file is replaced";

    auto toNull = kivctl.Run({"get", "kiv:index", "-o", "/dev/null"});
    EXPECT_EQ(toNull.exitCode, 0) << toNull.errors;

    std::string fifo = kivctl.Folder().Narrow("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo);
    ASSERT_TRUE(reader.IsOpen());
    auto toFifo = kivctl.Run({"get", "kiv:index", "-o", fifo});
    EXPECT_EQ(toFifo.exitCode, 0) << toFifo.errors;
    EXPECT_EQ(reader.Stop(), shown.output);
}

TEST(KivctlGet, AnOutputThatCannotBeOpenedIsReported) {
    KivctlFixture kivctl;
    std::string missing = kivctl.Folder().Narrow("no/such/folder/page.html");
    auto result = kivctl.Run({"get", "kiv:index", "-o", missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("Cannot write " + missing + ": Cannot open the output file"), std::string::npos)
        << result.errors;
    auto full = kivctl.Run({"get", "kiv:index", "-o", "/dev/full"});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.errors.find("Cannot write the output file"), std::string::npos) << full.errors;
}

}  // namespace
