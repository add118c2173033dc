// The synchronization dialog (108) over real runs against a site of the
// test's own: the rows' states, the URL, bar, byte and queue texts, the
// abort question and its refusal while a skip is pending, closing the
// window during a run, and the list of problems (120) at the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Kiv/src/SyncDialogs/RunSynchronizationDialog.h"
#include "Kiv/src/SyncDialogs/SyncDialogTemplates.h"
#include "Kiv/src/SyncDialogs/SyncProgressDialog.h"
#include "Kiv/src/SyncDialogs/SyncResources.h"
#include "Shared/src/Channel/SizeText.h"
#include "SyncDialogSupport.h"
#include "WinLib2/Text.h"

namespace test {
namespace {

using namespace SyncDialogIds;
using SyncPictures::eFailed;
using SyncPictures::eSynchronized;
using SyncPictures::eSynchronizing;
using SyncPictures::eWaiting;

// The tests compare these texts whole, so a change of wording in the dialogs or the run must be
// made here too.
constexpr char16_t kAborted[] = u"Synchronization has been aborted by user";
constexpr char16_t kNotSynchronizedText[] = u"Channel wasn't synchronized.";
constexpr char16_t kAlreadySignaled[] =
    u"Your request to abort the synchronization process has already been signaled.";

HeldPage Html(std::string body) {
    HeldPage page;
    page.body = std::move(body);
    return page;
}

// The site records the path as asked before it waits, so Asked() turning true tells a script that
// the reader is now stuck on this page, and it stays stuck until Release.
HeldPage Held(std::string body) {
    HeldPage page = Html(std::move(body));
    page.holdBefore = true;
    return page;
}

// A GIF's worth of bytes that a reader sees arrive half at first.
HeldPage HalfHeldPicture(bool announced) {
    HeldPage page;
    page.contentType = "image/gif";
    // 6 + 5994 bytes make 6000, so the hold after 3000 stops at exactly half. The site sends 1024,
    // 1024 and then 952 bytes before it waits.
    page.body = "GIF87a" + std::string(5994, 'g');
    // Without an announced length the site answers in chunks, and the reader cannot know the total
    // beforehand.
    page.noLength = !announced;
    page.holdAfter = 3000;
    return page;
}

class ProgressDialog : public SyncDialogTest {
protected:
    // Runs dialog 108 modally while the script runs.
    void Run(SyncProgressDialog& dialog) {
        // Started before the dialog, because RunModalDialog returns only when the dialog has
        // ended; the looks are timers that fire inside its loop. Stopped right after it, since
        // steps and everyLook refer to locals of the test.
        _script.Start();
        Win::ErrorHolder err;
        Win::RunModalDialog(Win::Dow(), ProgressDialogTemplate(), dialog, err);
        _script.Stop();
        EXPECT_FALSE(err) << Win::ToNarrow(err.Text());
        EXPECT_TRUE(_script.Done()) << "the dialog ended before every step was taken";
    }

    // Each of the three dialogs is told by a control of its own. Only the innermost modal dialog
    // counts, so Progress() is empty while the abort question lies over it, and turns true again
    // once the question is closed.
    static Win::Dow Progress() { return ActiveDialogWith(kProgressBar); }
    static Win::Dow Problems() { return ActiveDialogWith(kProblemText); }
    static Win::Dow Abort() { return ActiveDialogWith(kSkipCurrentButton); }
    // A condition: the dialog is the innermost one.
    static std::function<bool()> Open(Win::Dow (*dialog)()) {
        // The function is called anew at each look, so the condition follows dialogs that open and
        // close; a window taken here once would go stale.
        return [dialog] { return static_cast<bool>(dialog()); };
    }

    static std::vector<int> RowImages(Win::Dow dialog) {
        Win::ListView list = ListOf(dialog);
        std::vector<int> images;
        for (int i = 0; i < list.ItemCount(); ++i)
            images.push_back(list.ItemImage(i));
        return images;
    }

    // Each row of dialog 120 with the problem shown when it is selected.
    static std::vector<std::pair<std::u16string, std::u16string>> ListedProblems(Win::Dow dialog) {
        Win::ListView list = ListOf(dialog);
        std::vector<std::pair<std::u16string, std::u16string>> problems;
        for (int i = 0; i < list.ItemCount(); ++i) {
            // One text control serves the whole list and shows the problem of the selected row, so
            // each row is selected before the text is read. The last row stays selected
            // afterwards.
            list.SelectItem(i);
            problems.emplace_back(list.ItemText(i, 0), dialog.Child(kProblemText).Text());
        }
        return problems;
    }

    static std::u16string ShownUrl(Win::Dow dialog) { return dialog.Child(kUrlEdit).Text(); }
    static std::u16string ShownBytes(Win::Dow dialog) { return dialog.Child(kBytesText).Text(); }
    static int Bar(Win::Dow dialog) {
        return Win::ProgressBar(dialog.Child(kProgressBar).Handle()).Position();
    }

    std::u16string WideUrl(const std::string& path) const { return Win::ToWide(_site.Url(path)); }
};

// The variable holds for the whole process, so it is bound to a scope: the destructor removes it
// even when a failed ASSERT leaves the test early, and later tests in the binary have their
// connection again.
class NoConnection {
public:
    NoConnection() { setenv("LARKVALE_CONNECTION", "none", 1); }
    ~NoConnection() { unsetenv("LARKVALE_CONNECTION"); }
};

TEST_F(ProgressDialog, WithoutAConnectionEveryChannelIsListedAsNotSynchronized) {
    NoConnection none;
    std::vector<ChannelId> ids{SiteChannel("/a/", u"Alpha"), SiteChannel("/b/", u"Beta"),
                               SiteChannel("/c/", u"Gamma")};
    std::vector<std::pair<std::u16string, std::u16string>> listed;
    // Starts with a text the dialog does not show, so that the empty string expected below can
    // only come from the step's reading after the selection is taken away.
    std::u16string afterDeselecting = u"unset";
    _script.When(Open(Problems), [&] {
        Win::Dow problems = Problems();
        listed = ListedProblems(problems);
        Screenshot(problems, "sync-problems");
        ListOf(problems).SelectItem(-1);
        afterDeselecting = problems.Child(kProblemText).Text();
        Click(problems, Win::kIdOk);
    });
    _script.Start();
    RunSynchronizationDialog(Win::Dow(), *_db, ids, SyncOptions());

    EXPECT_TRUE(_script.Done());
    using Listed = std::pair<std::u16string, std::u16string>;
    EXPECT_EQ(listed, (std::vector<Listed>{{u"Alpha", kNotSynchronizedText},
                                           {u"Beta", kNotSynchronizedText},
                                           {u"Gamma", kNotSynchronizedText}}));
    EXPECT_EQ(afterDeselecting, u"");
    // One message for the run, not one for each of the three channels.
    EXPECT_EQ(_messages.TextsWithCaption(u"Connection").size(), 1u) << "the connection error is reported";
    for (ChannelId id : ids)
        EXPECT_TRUE(Load(id).HasFlags(kFlagNotSynchronized));
    EXPECT_FALSE(_site.Asked("/a/"));
}

TEST_F(ProgressDialog, ARunInWhichEveryChannelSucceedsClosesWithoutTheProblems) {
    _site.Set("/a/", Html("<a href=\"/a/x.html\">x</a>"));
    _site.Set("/a/x.html", Html("x"));
    _site.Set("/b/", Html("b"));
    std::vector<ChannelId> ids{SiteChannel("/a/", u"Alpha"), SiteChannel("/b/", u"Beta")};
    // The channels are stored as failed first; otherwise the last check would pass even if a
    // successful run left the bit untouched.
    for (ChannelId id : ids) {
        ChannelInfo info = Load(id);
        info.SetFlags(kFlagNotSynchronized, FlagState::eOn);
        Win::ErrorHolder err;
        _db->SaveChannel(id, info, err);
        ASSERT_FALSE(err);
    }
    bool problemsShown = false;
    // Remembers a problem list seen at any look, since asking after the run would be too late. No
    // step closes such a list, so if it did appear the watchdog would have to end it.
    _script.everyLook = [&] { problemsShown = problemsShown || static_cast<bool>(Problems()); };
    SyncProgressDialog dialog(*_db, ids, SyncOptions());
    Run(dialog);

    EXPECT_FALSE(problemsShown);
    EXPECT_FALSE(dialog.Run().AnyFailed());
    EXPECT_TRUE(Stored(ids[0]).Has(NameOf(_site.Url("/a/x.html"))));
    for (ChannelId id : ids)
        EXPECT_FALSE(Load(id).HasFlags(kFlagNotSynchronized)) << "the failure bit is cleared";
}

// The second channel's page is held by the site until the skip is given.
TEST_F(ProgressDialog, SkipCurrentDuringTheSecondOfThreeEndsItAndSynchronizesTheThird) {
    _site.Set("/a/", Html("a"));
    _site.Set("/b/", Held("b"));
    _site.Set("/c/", Html("c"));
    std::vector<ChannelId> ids{SiteChannel("/a/", u"Alpha"), SiteChannel("/b/", u"Beta"),
                               SiteChannel("/c/", u"Gamma")};
    std::vector<int> imagesDuringSecond;
    std::u16string firstSize, secondSize, queue;
    std::vector<std::pair<std::u16string, std::u16string>> listed;
    // Both conditions are needed: the site notes the request on a thread of its own, while the
    // dialog shows the URL in its own time. Rows and texts are read only when the two agree on the
    // second channel.
    _script
        .When([&] { return Progress() && _site.Asked("/b/") && ShownUrl(Progress()) == WideUrl("/b/"); },
              [&] {
                  Win::Dow progress = Progress();
                  imagesDuringSecond = RowImages(progress);
                  firstSize = ListOf(progress).ItemText(0, 1);
                  secondSize = ListOf(progress).ItemText(1, 1);
                  queue = progress.Child(kQueueText).Text();
                  Click(progress, Win::kIdOk);
              })
        .When(Open(Abort),
              [&] {
                  Screenshot(Abort(), "sync-abort");
                  Click(Abort(), kSkipCurrentButton);
              })
        .When(Open(Progress), [&] { _site.Release("/b/"); })
        .When(Open(Problems), [&] {
            listed = ListedProblems(Problems());
            Click(Problems(), Win::kIdOk);
        });
    SyncProgressDialog dialog(*_db, ids, SyncOptions());
    Run(dialog);

    // One row in each state: the first is finished, the second is held at the site, the third has
    // not begun.
    EXPECT_EQ(imagesDuringSecond, (std::vector<int>{eSynchronized, eSynchronizing, eWaiting}));
    EXPECT_NE(firstSize.find(u" B"), std::u16string::npos) << "the first row shows its written size";
    EXPECT_EQ(secondSize, u"") << "nothing written yet";
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // count open.
    EXPECT_EQ(queue.rfind(u"Objects in queue: ", 0), 0u) << Narrow(queue);
    using Listed = std::pair<std::u16string, std::u16string>;
    // Only the skipped channel is listed; the two that succeeded do not appear among the problems.
    EXPECT_EQ(listed, (std::vector<Listed>{{u"Beta", kAborted}}));
    EXPECT_FALSE(dialog.Run().Result(0));
    EXPECT_EQ(dialog.Run().Result(1).Text(), std::u16string(kAborted));
    EXPECT_FALSE(dialog.Run().Result(2));
    EXPECT_TRUE(Stored(ids[2]).Has(NameOf(_site.Url("/c/"))));
    EXPECT_TRUE(Load(ids[1]).HasFlags(kFlagNotSynchronized));
    EXPECT_FALSE(Load(ids[2]).HasFlags(kFlagNotSynchronized));
}

// Cancel changes nothing; "Skip all" is then pending until the held page
// comes, and Done meanwhile only says so.
TEST_F(ProgressDialog, DoneWhileASkipIsPendingSaysItHasAlreadyBeenSignaled) {
    _site.Set("/a/", Held("a"));
    _site.Set("/b/", Html("b"));
    std::vector<ChannelId> ids{SiteChannel("/a/", u"Alpha"), SiteChannel("/b/", u"Beta")};
    SyncProgressDialog dialog(*_db, ids, SyncOptions());
    // Starts as true so that the false expected below proves that the step after Cancel really
    // ran.
    bool pendingAfterCancel = true;
    std::vector<std::pair<std::u16string, std::u16string>> listed;
    // Holds only while the progress dialog is innermost, so as a condition after a step in the
    // abort question it also waits for that question to close.
    auto running = [&] { return Progress() && _site.Asked("/a/"); };
    _script.When(running, [&] { Click(Progress(), Win::kIdOk); })
        .When(Open(Abort), [&] { Click(Abort(), Win::kIdCancel); })
        .When(running,
              [&] {
                  pendingAfterCancel = dialog.Run().SkipPending();
                  Click(Progress(), Win::kIdOk);
              })
        .When(Open(Abort), [&] { Click(Abort(), kSkipAllButton); })
        .When(running,
              [&] {
                  // No message may have come from the first two clicks on Done, which opened the
                  // question. The single message expected at the end therefore belongs to the
                  // click that follows, made while the page is still held and the skip still
                  // pending.
                  EXPECT_TRUE(_messages.TextsWithCaption(u"Abort").empty());
                  Click(Progress(), Win::kIdOk);
                  _site.Release("/a/");
              })
        .When(Open(Problems), [&] {
            listed = ListedProblems(Problems());
            Click(Problems(), Win::kIdOk);
        });
    Run(dialog);

    EXPECT_FALSE(pendingAfterCancel);
    EXPECT_EQ(_messages.TextsWithCaption(u"Abort"), (std::vector<std::u16string>{kAlreadySignaled}));
    using Listed = std::pair<std::u16string, std::u16string>;
    // The channel being read when the skip came reports the abort; the one never begun keeps the
    // general text.
    EXPECT_EQ(listed, (std::vector<Listed>{{u"Alpha", kAborted}, {u"Beta", kNotSynchronizedText}}));
    EXPECT_FALSE(_site.Asked("/b/")) << "skip all leaves the second channel out";
}

// The end of the run comes while the abort question is open: the dialog
// ends once the question is answered, and the late answer changes nothing.
TEST_F(ProgressDialog, TheRunMayEndWhileTheAbortQuestionIsOpen) {
    _site.Set("/a/", Held("a"));
    std::vector<ChannelId> ids{SiteChannel("/a/", u"Alpha")};
    SyncProgressDialog dialog(*_db, ids, SyncOptions());
    bool problemsShown = false;
    _script.everyLook = [&] { problemsShown = problemsShown || static_cast<bool>(Problems()); };
    // Kept from the first step, because Progress() gives an empty window while the question is
    // innermost, and the last condition must still read the row beneath it.
    Win::Dow progress;
    _script
        .When([&] { return Progress() && _site.Asked("/a/"); },
              [&] {
                  progress = Progress();
                  Click(progress, Win::kIdOk);
              })
        .When(Open(Abort), [&] { _site.Release("/a/"); })
        .When([&] { return Abort() && RowImages(progress)[0] == eSynchronized; },
              [&] { Click(Abort(), kSkipAllButton); });
    Run(dialog);

    EXPECT_FALSE(problemsShown);
    EXPECT_FALSE(dialog.Run().Result(0));
}

// A channel that does not load stops the dialog before any run.
TEST_F(ProgressDialog, AChannelThatDoesNotLoadIsShownAndNothingRuns) {
    _site.Set("/a/", Html("a"));
    // The second id belongs to no channel made here. The first one is good and has a page, which
    // shows that a single bad id keeps the whole list from running.
    std::vector<ChannelId> ids{SiteChannel("/a/", u"Alpha"), 0x7777};
    SyncProgressDialog dialog(*_db, ids, SyncOptions());
    // The script has no steps, so Done() is true from the start and the dialog must end without a
    // click.
    Run(dialog);

    EXPECT_EQ(_messages.TextsWithCaption(u"Init").size(), 1u);
    EXPECT_FALSE(_site.Asked("/a/"));
    EXPECT_FALSE(Load(ids[0]).HasFlags(kFlagNotSynchronized));
}

// Two pictures arrive half: one without an announced length, one with it.
TEST_F(ProgressDialog, ABodyWithoutAnnouncedLengthLeavesTheBarAtZeroWhileTheBytesCount) {
    _site.Set("/n/", Html("<img src=\"/n/p.gif\"><img src=\"/n/q.gif\">"));
    _site.Set("/n/p.gif", HalfHeldPicture(false));
    _site.Set("/n/q.gif", HalfHeldPicture(true));
    std::vector<ChannelId> ids{SiteChannel("/n/", u"Pictures")};
    const std::u16string half = SizeText(3000);
    // Both start at -1, so a bar that was never read cannot pass for one standing at 0.
    int unannouncedBar = -1, announcedBar = -1;
    // Waits for the URL and the byte text together. The bar is then read while the site holds the
    // second half back, and not at some passing count on the way there.
    auto halfShown = [&](const std::string& path) {
        return Progress() && ShownUrl(Progress()) == WideUrl(path) && ShownBytes(Progress()) == half;
    };
    _script
        .When([&] { return halfShown("/n/p.gif"); },
              [&] {
                  unannouncedBar = Bar(Progress());
                  _site.Release("/n/p.gif");
              })
        .When([&] { return halfShown("/n/q.gif"); },
              [&] {
                  announcedBar = Bar(Progress());
                  Screenshot(Progress(), "sync-progress");
                  _site.Release("/n/q.gif");
              });
    SyncProgressDialog dialog(*_db, ids, SyncOptions());
    Run(dialog);

    EXPECT_EQ(unannouncedBar, 0);
    // 3000 of the announced 6000 bytes give 50. The first picture has the same bytes but no total
    // to measure them against, so its bar stays at 0.
    EXPECT_EQ(announcedBar, 50);
    EXPECT_FALSE(dialog.Run().AnyFailed()) << Narrow(dialog.Run().Result(0).Text());
}

// The first channel's page never ends; closing skips the rest of the run.
TEST_F(ProgressDialog, ClosingWhileTheRunReportsSkipsTheRestAndClosesWhenItHasEnded) {
    // This page is never released, as no release would end it: the run can finish only if the
    // abort breaks off a body that is still arriving.
    HeldPage endless = Html("<p>" + std::string(4000, 'e') + "</p>");
    endless.endless = true;
    _site.Set("/e/", endless);
    _site.Set("/f/", Html("f"));
    std::vector<ChannelId> ids{SiteChannel("/e/", u"Endless"), SiteChannel("/f/", u"After")};
    bool problemsShown = false;
    _script.everyLook = [&] { problemsShown = problemsShown || static_cast<bool>(Problems()); };
    // A byte text that is not empty shows that the body is being read. The close is posted, so the
    // step returns first and the dialog handles it later from its own loop.
    _script.When([&] { return Progress() && !ShownBytes(Progress()).empty(); },
                 [&] { Progress().Post(Win::kWmClose); });
    SyncProgressDialog dialog(*_db, ids, SyncOptions());
    Run(dialog);

    // Neither channel was synchronized, yet closing the window ends the dialog without the list of
    // problems that Done would lead to.
    EXPECT_FALSE(problemsShown);
    EXPECT_EQ(dialog.Run().Result(0).Text(), std::u16string(kAborted));
    EXPECT_EQ(dialog.Run().Result(1).Text(), std::u16string(kNotSynchronizedText));
    EXPECT_FALSE(_site.Asked("/f/"));
    EXPECT_TRUE(Load(ids[0]).HasFlags(kFlagNotSynchronized));
}

// A skip of the current channel is pending when the window is closed: the
// skip of all that closing asks for comes once the run takes requests again.
TEST_F(ProgressDialog, ClosingWhileSkippingTheCurrentChannelStillSkipsTheRest) {
    _site.Set("/a/", Held("a"));
    // Held as well, so that the second channel cannot finish before the skip of all reaches the
    // run.
    _site.Set("/b/", Held("b"));
    _site.Set("/c/", Html("c"));
    std::vector<ChannelId> ids{SiteChannel("/a/", u"Alpha"), SiteChannel("/b/", u"Beta"),
                               SiteChannel("/c/", u"Gamma")};
    SyncProgressDialog dialog(*_db, ids, SyncOptions());
    bool problemsShown = false;
    _script.everyLook = [&] { problemsShown = problemsShown || static_cast<bool>(Problems()); };
    _script.When([&] { return Progress() && _site.Asked("/a/"); }, [&] { Click(Progress(), Win::kIdOk); })
        .When(Open(Abort), [&] { Click(Abort(), kSkipCurrentButton); })
        .When(Open(Progress),
              [&] {
                  // Posted before the release, so the close is already queued while the skip of
                  // the first channel is still pending.
                  Progress().Post(Win::kWmClose);
                  _site.Release("/a/");
              })
        .When([&] { return _site.Asked("/b/") && dialog.Run().SkipPending(); },
              [&] { _site.Release("/b/"); });
    Run(dialog);

    EXPECT_FALSE(problemsShown);
    // The first channel ends by the skip from the question, the second by the skip from closing,
    // and the third is never begun.
    EXPECT_EQ(dialog.Run().Result(0).Text(), std::u16string(kAborted));
    EXPECT_EQ(dialog.Run().Result(1).Text(), std::u16string(kAborted));
    EXPECT_EQ(dialog.Run().Result(2).Text(), std::u16string(kNotSynchronizedText));
    EXPECT_FALSE(_site.Asked("/c/"));
}

}  // namespace
}  // namespace test
