/*
 * Checks the window messages that processes send one another through a socket named after a window
 * class. The fixture gives each test its own runtime folder, so that receivers, posters and child
 * programs meet there and nowhere else. A receiver has to be open before a message is posted; the
 * message then waits in the socket until the receiver dispatches it to its handler. The tests
 * cover order and value range, who may hold a class name, what a killed process leaves behind, the
 * privacy of the folder, file names, malformed input and closing from within a handler.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "Platform/Process/ChildProcess.h"
#include "Platform/WindowMessages/ClassSocket.h"
#include "Platform/WindowMessages/PostMessage.h"
#include "Platform/WindowMessages/WindowClassReceiver.h"
#include "RuntimeFolderFixture.h"

using Platform::WindowMessage;

namespace {

// Bounds the waits for children and for messages, so that a failure ends the test rather than
// hanging it.
constexpr int kChildBound = 20000;

class WindowMessages : public RuntimeFolderTest {
protected:
    // Opens receiver for className, collecting into _received.
    void OpenCollecting(Platform::WindowClassReceiver& receiver, std::u16string_view className,
                        Win::ErrorHolder& err) {
        // The handler keeps a pointer to the fixture. The receivers are locals of the test bodies
        // and so are gone before it.
        receiver.Open(
            className, [this](const WindowMessage& message) { _received.push_back(message); }, err);
    }

    // The child inherits the XDG_RUNTIME_DIR that SetUp has set and therefore uses the same
    // message folder. A failed start is reported here, but the child object is returned all the
    // same.
    Platform::ChildProcess StartChild(const std::string& name, const std::vector<std::u16string>& arguments) {
        Win::ErrorHolder err;
        Platform::ChildProcess child =
            Platform::StartProgram(Win::ToWide(test::ProgramPath(name)), arguments, err);
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        return child;
    }

    std::vector<WindowMessage> _received;
};

TEST_F(WindowMessages, MessagesPostedByAnotherProcessReachTheReceiverInOrder) {
    Platform::WindowClassReceiver receiver;
    Win::ErrorHolder err;
    OpenCollecting(receiver, u"KivClass", err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());

    // After the class name come groups of three decimal numbers: message, wParam and lParam. The
    // second group holds the largest unsigned and the smallest signed 64-bit value, so a narrower
    // type or a wrong sign on the way would show.
    Platform::ChildProcess poster = StartChild(
        "winmsg_Poster",
        {u"KivClass", u"1046", u"0", u"0", u"1047", u"18446744073709551615", u"-9223372036854775808"});
    int exitCode = -1;
    ASSERT_TRUE(poster.WaitForExit(kChildBound, exitCode));
    EXPECT_EQ(exitCode, 0);

    // The poster has already ended, so its messages wait in the socket. One dispatch may bring
    // just one of them, hence the loop until both are there.
    EXPECT_TRUE(WaitUntil([&] {
        receiver.WaitAndDispatch(100);
        return _received.size() >= 2;
    }));
    std::vector<WindowMessage> expected = {{1046, 0, 0}, {1047, UINT64_MAX, INT64_MIN}};
    EXPECT_EQ(_received, expected);
}

TEST_F(WindowMessages, AWindowOfAClassExistsExactlyWhileItsReceiverIsOpen) {
    EXPECT_FALSE(Platform::FindWindowByClass(u"KivClass"));
    {
        Platform::WindowClassReceiver receiver;
        Win::ErrorHolder err;
        // A receiver may be opened without a handler when just its existence matters.
        receiver.Open(u"KivClass", nullptr, err);
        ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
        EXPECT_TRUE(Platform::FindWindowByClass(u"KivClass"));
        EXPECT_TRUE(Platform::FindWindowByClass(u"kivCLASS"));
        EXPECT_FALSE(Platform::FindWindowByClass(u"KivClass2"));

        Platform::WindowClassReceiver second;
        // Class names are compared without regard to case, so this is the same class and is
        // refused while the first receiver lives.
        second.Open(u"kivclass", nullptr, err);
        EXPECT_STREQ(Win::ToNarrow(err.Text()).c_str(),
                     Win::ToNarrow(Platform::kWindowClassTaken.Text()).c_str());
        EXPECT_FALSE(second.IsOpen());
        // The refused attempt must not have removed or replaced the socket of the first receiver.
        EXPECT_TRUE(Platform::FindWindowByClass(u"KivClass"));
    }
    // Leaving the block destroyed the receiver, which closes it and takes its socket file away.
    EXPECT_FALSE(Platform::FindWindowByClass(u"KivClass"));
    EXPECT_FALSE(std::filesystem::exists(MessageFolderPath() / "kivclass.sock"));

    Win::ErrorHolder err;
    Platform::PostMessageToClass(u"KivClass", {1047, 0, 0}, err);
    EXPECT_STREQ(Win::ToNarrow(err.Text()).c_str(), Win::ToNarrow(Platform::kNoWindowOfClass.Text()).c_str());
}

TEST_F(WindowMessages, TheSocketOfAKilledProcessIsReplaced) {
    Platform::ChildProcess holder = StartChild("winmsg_Holder", {u"KivClass"});
    // The child needs some time to open its receiver; without this wait the next Open could win
    // the name.
    ASSERT_TRUE(WaitUntil([] { return Platform::FindWindowByClass(u"KivClass"); }));

    Platform::WindowClassReceiver receiver;
    Win::ErrorHolder err;
    OpenCollecting(receiver, u"KivClass", err);
    EXPECT_STREQ(Win::ToNarrow(err.Text()).c_str(),
                 Win::ToNarrow(Platform::kWindowClassTaken.Text()).c_str());

    // SIGKILL gives the holder no chance to clean up, so its socket file stays. The checks below
    // show that a file alone does not count as a window: somebody must be listening on it.
    holder.Terminate();
    int exitCode = 0;
    ASSERT_TRUE(holder.WaitForExit(kChildBound, exitCode));
    EXPECT_EQ(exitCode, 128 + SIGKILL);
    EXPECT_TRUE(std::filesystem::exists(MessageFolderPath() / "kivclass.sock"));
    EXPECT_FALSE(Platform::FindWindowByClass(u"KivClass"));

    // The holder still has the refusal in it and is emptied first, so that the check after the
    // next Open is about that call. The same receiver is used again after its failed attempt.
    err.Release();
    OpenCollecting(receiver, u"KivClass", err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    EXPECT_TRUE(Platform::FindWindowByClass(u"KivClass"));
    Platform::PostMessageToClass(u"KivClass", {1046, 1, 2}, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    // The result is the number of messages dispatched.
    EXPECT_EQ(receiver.WaitAndDispatch(kChildBound), 1);
    ASSERT_EQ(_received.size(), 1u);
    EXPECT_EQ(_received[0], (WindowMessage{1046, 1, 2}));
}

TEST_F(WindowMessages, AMessageFolderThatIsNotPrivateIsRefused) {
    struct Case {
        const char* what;
        // A plain function pointer suffices because the lambdas capture nothing; each gets the
        // path where the message folder would be.
        void (*make)(const std::filesystem::path& folder);
    };
    const Case cases[] = {
        {"readable by others",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directory(folder);
             // The mode given at creation is cut by the umask, so chmod sets the wanted bits
             // exactly.
             chmod(folder.c_str(), 0755);
         }},
        {"group-writable",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directory(folder);
             // Closed to others but open to the group, which must be enough for a refusal.
             chmod(folder.c_str(), 0770);
         }},
        {"a symbolic link to a private folder",
         [](const std::filesystem::path& folder) {
             // The target would pass by itself, being a folder of mode 0700, so the refusal must
             // come from looking at the link and not through it.
             std::filesystem::path target = folder.parent_path() / "elsewhere";
             std::filesystem::create_directory(target);
             chmod(target.c_str(), 0700);
             std::filesystem::create_directory_symlink(target, folder);
         }},
        {"a plain file", [](const std::filesystem::path& folder) { test::WriteWholeFile(folder, "x"); }},
        {"owned by another user",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directory(folder);
             chmod(folder.c_str(), 0700);
             // An ordinary user may not give a folder away. It is then removed, and the loop skips
             // the case instead of testing a folder that is in fact private.
             if (chown(folder.c_str(), 1, 1) != 0)
                 std::filesystem::remove(folder);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the runtime folder but keeps its path, which the environment still names, so
        // nothing from the case before remains.
        std::filesystem::remove_all(_runtime.Path());
        std::filesystem::create_directory(_runtime.Path());
        c.make(MessageFolderPath());
        // symlink_status looks at the entry itself, so the link counts as present whatever it
        // points to.
        if (!std::filesystem::exists(std::filesystem::symlink_status(MessageFolderPath())))
            continue;  // only root can give the folder away

        Platform::WindowClassReceiver receiver;
        Win::ErrorHolder err;
        receiver.Open(u"KivClass", nullptr, err);
        EXPECT_STREQ(Win::ToNarrow(err.Text()).c_str(),
                     Win::ToNarrow(Platform::kMessageFolderNotPrivate.Text()).c_str());
        EXPECT_FALSE(receiver.IsOpen());
        // A search has no error to give and says false, while posting reports the reason. Posting
        // gets a holder of its own, since err still has the refusal from Open.
        EXPECT_FALSE(Platform::FindWindowByClass(u"KivClass"));
        Win::ErrorHolder postErr;
        Platform::PostMessageToClass(u"KivClass", {1046, 0, 0}, postErr);
        EXPECT_STREQ(Win::ToNarrow(postErr.Text()).c_str(),
                     Win::ToNarrow(Platform::kMessageFolderNotPrivate.Text()).c_str());
    }
}

TEST_F(WindowMessages, TheMessageFolderIsCreatedPrivate) {
    // With the umask at 0 the mode must come from the code that creates the folder and not from
    // the user's settings. It is put back before the first assertion, because a failed one leaves
    // the function at once.
    mode_t old = umask(0);
    Platform::WindowClassReceiver receiver;
    Win::ErrorHolder err;
    receiver.Open(u"KivClass", nullptr, err);
    umask(old);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    struct stat info {};
    ASSERT_EQ(lstat(MessageFolderPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask 07777 takes in the set-id and sticky bits as well, so these must be clear too.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST(ClassFileName, KeepsEveryNameInsideTheFolderAndApart) {
    struct Case {
        std::u16string_view className;
        const char* fileName;
    };
    // ASCII letters become small, and digits, '-' and '_' stay. Other characters turn into '%' and
    // four capital hex digits, so '/' gives %002F. '%' is itself written as %0025, which keeps
    // "a/b" and "a%002Fb" apart, and no dot is left that could form "..".
    const Case cases[] = {
        {u"KivClass", "kivclass"},       {u"a/b", "a%002Fb"},
        {u"a%002Fb", "a%0025002fb"},     {u"..", "%002E%002E"},
        {u"../x", "%002E%002E%002Fx"},   {u"Tab_le-View9", "tab_le-view9"},
        {u"\u00C4\u20AC", "%00C4%20AC"}, {u"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::ClassFileName(c.className), c.fileName) << Win::ToNarrow(c.className);
}

TEST_F(WindowMessages, ClassNamesWithSlashesStayInTheMessageFolder) {
    const std::u16string_view names[] = {u"../outside", u"a/b", u"a%002Fb", u"..", u"/"};
    Platform::WindowClassReceiver receivers[std::size(names)];
    // The five receivers stay open together, so two names that led to the same file would make the
    // later Open fail.
    for (std::size_t i = 0; i < std::size(names); ++i) {
        Win::ErrorHolder err;
        receivers[i].Open(names[i], nullptr, err);
        ASSERT_FALSE(err) << Win::ToNarrow(names[i]) << ": " << Win::ToNarrow(err.Text());
    }
    for (std::u16string_view name : names)
        EXPECT_TRUE(Platform::FindWindowByClass(name)) << Win::ToNarrow(name);
    // The slash in "a/b" does not split the name, so there is no class "a".
    EXPECT_FALSE(Platform::FindWindowByClass(u"a"));

    std::vector<std::string> inRuntime;
    for (const auto& entry : std::filesystem::directory_iterator(_runtime.Path()))
        inRuntime.push_back(entry.path().filename().string());
    // The message folder is the single entry, so "../outside" has put nothing beside it.
    EXPECT_EQ(inRuntime, std::vector<std::string>{"larkvale"});
    int sockets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MessageFolderPath()))
        sockets += entry.path().extension() == ".sock";
    EXPECT_EQ(sockets, static_cast<int>(std::size(names)));
}

TEST_F(WindowMessages, AClassNameTooLongForASocketIsRefused) {
    // A socket address on Linux has room for 108 bytes of path, so 200 letters are too many
    // whatever the folder is called.
    std::u16string longName(200, u'k');
    Platform::WindowClassReceiver receiver;
    Win::ErrorHolder err;
    receiver.Open(longName, nullptr, err);
    EXPECT_STREQ(Win::ToNarrow(err.Text()).c_str(),
                 "WindowMessages::ClassSocket: the window class name is too long");
    EXPECT_FALSE(receiver.IsOpen());
    EXPECT_FALSE(Platform::FindWindowByClass(longName));
}

TEST_F(WindowMessages, MalformedDatagramsAreDropped) {
    Platform::WindowClassReceiver receiver;
    Win::ErrorHolder err;
    OpenCollecting(receiver, u"KivClass", err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Small letters and the ending ".sock" are how the class name KivClass appears in the folder.
    // Sending to this path directly avoids PostMessageToClass, which would build a proper
    // datagram.
    std::string path = (MessageFolderPath() / "kivclass.sock").string();
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int raw = socket(AF_UNIX, SOCK_DGRAM, 0);
    ASSERT_GE(raw, 0);
    // This one has 24 bytes and fails by its first four, while the next starts properly with LKWM
    // but has 25 bytes. The others are empty, nothing but the four letters, and far too long.
    std::string wrongMagic(24, '\0');
    wrongMagic.replace(0, 4, "LKWX");
    std::string tooLong = "LKWM" + std::string(21, '\x01');
    const std::string datagrams[] = {"", "LKWM", wrongMagic, tooLong, std::string(4096, 'L')};
    for (const std::string& datagram : datagrams)
        EXPECT_EQ(sendto(raw, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&address),
                         sizeof address),
                  static_cast<ssize_t>(datagram.size()));
    close(raw);

    // Queued behind the bad datagrams, this message arrives only if the receiver reads past them.
    // An empty datagram in particular must not be taken for the end of the input.
    Platform::PostMessageToClass(u"KivClass", {1047, 3, -4}, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    // The result counts messages given to the handler, so the five dropped datagrams do not appear
    // in it.
    EXPECT_EQ(receiver.WaitAndDispatch(kChildBound), 1);
    EXPECT_EQ(receiver.DispatchWaiting(), 0);
    ASSERT_EQ(_received.size(), 1u);
    EXPECT_EQ(_received[0], (WindowMessage{1047, 3, -4}));
}

TEST_F(WindowMessages, AHandlerMayCloseItsReceiver) {
    Platform::WindowClassReceiver receiver;
    int calls = 0;
    Win::ErrorHolder err;
    receiver.Open(
        u"KivClass", [&](const WindowMessage&) { ++calls, receiver.Close(); }, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());
    Platform::PostMessageToClass(u"KivClass", {1046, 0, 0}, err);
    // Both messages are posted before the dispatch, so the second is already waiting when the
    // handler closes the receiver. It must then be dropped, which leaves one call.
    Platform::PostMessageToClass(u"KivClass", {1047, 0, 0}, err);
    ASSERT_FALSE(err) << Win::ToNarrow(err.Text());

    EXPECT_EQ(receiver.WaitAndDispatch(kChildBound), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(receiver.IsOpen());
    EXPECT_FALSE(Platform::FindWindowByClass(u"KivClass"));
}

}  // namespace
