#include "Kiv/src/SyncDialogs/AbortDialog.h"

#include "Kiv/src/SyncDialogs/SyncDialogTemplates.h"
#include "Kiv/src/SyncDialogs/SyncResources.h"
#include "WinLib2/Window/Dialog.h"

namespace {

constexpr int Answer(SkipChoice choice) {
    return static_cast<int>(choice);
}

class AbortDialog final : public Win::DialogController {
public:
    bool OnControl(const Win::Notification& notification) override {
        if (notification.code != Win::kBnClicked)
            return false;
        switch (notification.id) {
            case SyncDialogIds::kSkipCurrentButton:
                EndDialog(Answer(SkipChoice::eSkipCurrent));
                return true;
            case SyncDialogIds::kSkipAllButton:
                EndDialog(Answer(SkipChoice::eSkipAll));
                return true;
            case Win::kIdCancel:
                EndDialog(Answer(SkipChoice::eCancel));
                return true;
        }
        return false;
    }
    bool OnClose() override {
        EndDialog(Answer(SkipChoice::eCancel));
        return true;
    }
};

}  // namespace

SkipChoice AskSkipChoice(Win::Dow owner) {
    AbortDialog dialog;
    Win::ErrorHolder err;
    const int answer = Win::RunModalDialog(owner, AbortDialogTemplate(), dialog, err);
    if (err)
        return SkipChoice::eCancel;
    switch (answer) {
        case Answer(SkipChoice::eSkipCurrent):
            return SkipChoice::eSkipCurrent;
        case Answer(SkipChoice::eSkipAll):
            return SkipChoice::eSkipAll;
    }
    return SkipChoice::eCancel;
}
