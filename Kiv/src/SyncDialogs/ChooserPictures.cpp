#include "Kiv/src/SyncDialogs/ChooserPictures.h"

#include "Kiv/src/Sync/SyncOptions.h"
#include "Kiv/src/SyncDialogs/SyncResources.h"

namespace {

void LoadPicture(Win::DisplayBitmap& picture, int resource) {
    Win::ErrorHolder ignored;
    picture.Load(resource, ignored);
}

}  // namespace

ChooserPictures::ChooserPictures() {
    using namespace SyncPictures;
    LoadPicture(background, kChooserBackground);
    LoadPicture(synchronize, kSynchronizePicture);
    LoadPicture(synchronizePressed, kSynchronizePressedPicture);
    LoadPicture(cancel, kCancelPicture);
    LoadPicture(cancelPressed, kCancelPressedPicture);
    LoadPicture(choiceOn, kChoiceOnMarker);
    LoadPicture(choiceOff, kChoiceOffMarker);
    LoadPicture(choiceDisabled, kChoiceDisabledMarker);
    LoadPicture(overrideKeep, kOverrideKeepMarker);
    LoadPicture(overrideOn, kOverrideOnMarker);
    LoadPicture(overrideOff, kOverrideOffMarker);
}

const Win::DisplayBitmap& ChooserPictures::OverrideMarker(std::uint32_t override) const {
    if (override == kKeepOption)
        return overrideKeep;
    return override == kOptionOn ? overrideOn : overrideOff;
}

void DrawPicture(Win::Canvas& canvas, const Win::DisplayBitmap& picture, Win::Point origin) {
    if (!picture.IsLoaded())
        return;
    Win::ErrorHolder dropped;
    picture.Draw(canvas, origin, dropped);
}
