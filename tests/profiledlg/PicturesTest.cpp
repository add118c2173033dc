#include <QImage>
#include <functional>

#include "Kiv/src/AutoSyncDialogs/ProfileDialogIds.h"
#include "Kiv/src/AutoSyncDialogs/ProfileListDialog.h"
#include "Kiv/src/AutoSyncDialogs/ProfilePageOne.h"
#include "Kiv/src/AutoSyncDialogs/ProfilePageTwo.h"
#include "ProfileDialogDriver.h"
#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Bitmap.h"
#include "WinLib2/Window/Messages.h"
#include "WinLib2/Window/MsgLoop.h"
#include "WinLib2/Window/Shell.h"

namespace profiledlg {
namespace {

using ProfilePictures = ProfileDialogDriver;

TEST_F(ProfilePictures, TheWeekdayButtonsAndTheProfileIconAreCompiledIn) {
    const Win::Colour magenta{255, 0, 255};
    Win::DdBitmap weekdays;
    Win::ErrorHolder err;
    weekdays.Load(kWeekdayPicturesId, err);
    ASSERT_FALSE(err);
    Win::ImageList buttons;
    buttons.Create(16, 15, 7, 0);
    EXPECT_EQ(buttons.AddMasked(weekdays, magenta), 0);
    EXPECT_EQ(buttons.Count(), 7);
    EXPECT_EQ(weekdays.Height(), 15);
    Win::DdBitmap icon;
    icon.Load(kProfileIconId, err);
    ASSERT_FALSE(err);
    EXPECT_EQ(icon.Width(), 16);
    // The corners are the mask colour, the middle is drawn.
    EXPECT_EQ(icon.PixelAt({15, 0}), magenta);
    EXPECT_NE(icon.PixelAt({7, 8}), magenta);
}

TEST_F(ProfilePictures, EveryDialogDrawsALineJustBelowItsTitle) {
    AutoSyncProfile profile = Profile(u"Morning", {channels[0]});
    std::vector<AutoSyncProfile> profiles{profile};
    const std::function<void()> runs[] = {
        [&] { RunProfileListDialog(Win::Dow(), profiles); },
        [&] { EditProfilePageI(Win::Dow(), profile); },
        [&] { EditProfilePageII(Win::Dow(), profile); },
    };
    const std::string picture = folder.Narrow("dialog.png");
    for (const auto& run : runs) {
        WhenRunning([&](Win::Dow dialog) {
            Win::ProcessPendingMessages();
            ASSERT_TRUE(Win::SaveWindowPicture(dialog, picture));
            const QImage shown(QString::fromStdString(picture));
            // The picture holds the whole dialog, caption strip and all.
            const Win::Rect title =
                WinQt::FromQRect(WinQt::ToWidget(dialog.Child(kProfileTitleId).Handle())->geometry());
            for (int x : {title.left, (title.left + title.right) / 2, title.right - 1}) {
                EXPECT_LT(qGray(shown.pixel(x, title.bottom + 1)), 64) << "no line at x " << x;
                EXPECT_GT(qGray(shown.pixel(x, title.bottom + 3)), 128) << "the line is not one pixel at x " << x;
            }
            dialog.Post(Win::kWmClose);
        });
        run();
    }
}

}  // namespace
}  // namespace profiledlg
