#pragma once
// The resource numbers of the schedule profile dialogs and of their
// controls and pictures, shared by the dialogs and their tests.

inline constexpr int kProfileListDialogId = 102;
inline constexpr int kProfilePageOneDialogId = 137;
inline constexpr int kProfilePageTwoDialogId = 138;

// The weekday buttons' pictures, seven of 16 x 15, and the profile icon,
// 16 wide; both on magenta, which stands for transparent.
inline constexpr int kWeekdayPicturesId = 139;
inline constexpr int kProfileIconId = 140;

// Every dialog's title, with a line under it.
inline constexpr int kProfileTitleId = 1067;

// The profile list.
inline constexpr int kProfileListId = 1015;
inline constexpr int kNewProfileId = 1068;
inline constexpr int kEditProfileId = 1069;
inline constexpr int kDeleteProfileId = 1071;

// Page I: name and channels.
inline constexpr int kProfileNameId = 1070;
inline constexpr int kProfileChannelsId = 1072;
inline constexpr int kSelectAllChannelsId = 1065;
inline constexpr int kSelectNoChannelsId = 1066;

// Page II: start and recurrence.
inline constexpr int kStartDateId = 1074;
inline constexpr int kStartTimeId = 1075;
inline constexpr int kRecurrenceTabsId = 1073;
inline constexpr int kHoursLabelId = 1076;
inline constexpr int kHoursId = 1077;
inline constexpr int kHoursUnitId = 1078;
inline constexpr int kEveryDaysId = 1079;
inline constexpr int kDaysId = 1080;
inline constexpr int kDaysUnitId = 1081;
inline constexpr int kEveryWeekdayId = 1082;
inline constexpr int kWeeksUnitId = 1083;
inline constexpr int kWeeksId = 1084;
inline constexpr int kWeeksLabelId = 1085;
// The weekday bar is a window of the program's own; its buttons give the
// commands kFirstWeekdayCommand (Sunday) to kFirstWeekdayCommand + 6.
inline constexpr int kWeekdayBarId = 1086;
inline constexpr int kFirstWeekdayCommand = 4000;
