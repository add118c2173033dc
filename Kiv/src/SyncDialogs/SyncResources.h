#pragma once
// The numbers of the synchronization dialogs, their controls, their
// pictures and their private messages, as the resources number them.

#include "WinLib2/Window/Messages.h"

namespace SyncDialogIds {

// Dialogs.
inline constexpr int kChooserDialog = 106;
inline constexpr int kProgressDialog = 108;
inline constexpr int kProblemsDialog = 120;
inline constexpr int kAbortDialog = 132;

// Dialog 108 (and the list of dialog 120).
inline constexpr int kChannelList = 1015;
inline constexpr int kQueueText = 1017;
inline constexpr int kProgressBar = 1018;
inline constexpr int kUrlEdit = 1019;
inline constexpr int kBytesText = 1020;

// Dialog 120.
inline constexpr int kProblemText = 1047;

// Dialog 132.
inline constexpr int kSkipCurrentButton = 1059;
inline constexpr int kSkipAllButton = 1060;

// Dialog 106: the hidden labels whose places are the tap areas, the two
// picture buttons, and the window that draws the dialog.
inline constexpr int kExpiredLabel = 1008;
inline constexpr int kAllLabel = 1010;
inline constexpr int kCheckedLabel = 1016;
inline constexpr int kImagesLabel = 1057;
inline constexpr int kFilesLabel = 1058;
inline constexpr int kSynchronizeButton = 1054;
inline constexpr int kCancelButton = 1055;
inline constexpr int kChooserPanel = 1100;

}  // namespace SyncDialogIds

namespace SyncPictures {

// The state images of the channel rows: four 13 x 13 pictures in one
// bitmap, magenta transparent.
inline constexpr int kStateImages = 134;
inline constexpr int kStateImageSize = 13;
enum StateImage : int { eWaiting = 0, eSynchronizing = 1, eSynchronized = 2, eFailed = 3 };

// The chooser: its background, its buttons (normal and pressed), and the
// markers of the choices and of the overrides.
inline constexpr int kChooserBackground = 124;
inline constexpr int kCancelPicture = 125;
inline constexpr int kCancelPressedPicture = 126;
inline constexpr int kChoiceDisabledMarker = 127;
inline constexpr int kChoiceOffMarker = 128;
inline constexpr int kChoiceOnMarker = 129;
inline constexpr int kSynchronizePicture = 130;
inline constexpr int kSynchronizePressedPicture = 131;
inline constexpr int kOverrideOffMarker = 141;
inline constexpr int kOverrideOnMarker = 142;
inline constexpr int kOverrideKeepMarker = 143;

}  // namespace SyncPictures

namespace SyncMessages {

// Posted by the synchronization thread to dialog 108 when the run ended.
inline constexpr unsigned kRunEnded = Win::kWmUser + 21;
// Posted to dialog 108 when the run's progress changed.
inline constexpr unsigned kProgressChanged = Win::kWmUser + 22;

}  // namespace SyncMessages
