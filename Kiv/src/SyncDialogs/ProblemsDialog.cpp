/*
 * The list is built once when the dialog opens, and a selection change then looks up the result of
 * the chosen row. Rows and run positions differ because channels without an error are left out, so
 * AddFailedChannels fills _rows alongside the list and OnControl translates through it.
 */
#include "Kiv/src/SyncDialogs/ProblemsDialog.h"

#include <vector>

#include "Kiv/src/Dialogs/WarningBox.h"
#include "Kiv/src/SyncDialogs/SyncDialogTemplates.h"
#include "Kiv/src/SyncDialogs/SyncResources.h"
#include "Shared/src/Store/KivDb.h"
#include "WinLib2/Window/Controls.h"
#include "WinLib2/Window/Dialog.h"

namespace {

class ProblemsDialog final : public Win::DialogController {
public:
    ProblemsDialog(KivDb& db, const SynchronizationRun& run) : _db(db), _run(run) {}

    bool OnInitDialog() override {
        Win::InitDialog(Window(), true, false);
        _list = Win::ListView(Window().Child(SyncDialogIds::kChannelList).Handle());
        _list.SetFullRowSelect(true);
        // Room is left for a vertical scroll bar, so that a long list need not scroll sideways as
        // well.
        _list.InsertColumn(0, u"Name", _list.ClientRect().Width() - Win::ListView::ScrollBarWidth() - 2);
        Win::ErrorHolder err;
        AddFailedChannels(err);
        if (err) {
            ShowWarning(Window(), err.Text(), u"Init");
            EndDialog(Win::kIdCancel);
        }
        return true;
    }

    bool OnControl(const Win::Notification& notification) override {
        if (notification.id != SyncDialogIds::kChannelList || notification.code != Win::kLvnItemChanged)
            return false;
        // A notification without a row, or for a row inserted but not yet in _rows, clears the
        // text instead of indexing past the end.
        const bool selected =
            notification.item >= 0 && static_cast<std::size_t>(notification.item) < _rows.size();
        Window()
            .Child(SyncDialogIds::kProblemText)
            .SetText(selected ? std::u16string_view(_run.Result(_rows[notification.item]).Text()) : u"");
        return true;
    }

private:
    void AddFailedChannels(Win::ErrorHolder& err) {
        for (std::size_t i = 0; i < _run.Count(); ++i) {
            // If positions 1 and 3 of four failed, _rows becomes {1, 3}, and selecting row 1 shows
            // the text of Result(3).
            if (!_run.Result(i))
                continue;
            ChannelInfo info;
            _db.LoadChannel(_run.Id(i), info, err);
            if (err)
                return;
            _list.InsertItem(_list.ItemCount(), info.Name());
            _rows.push_back(i);
        }
    }

    KivDb& _db;
    const SynchronizationRun& _run;
    Win::ListView _list;
    // The run position of each row's channel.
    std::vector<std::size_t> _rows;
};

}  // namespace

void ShowSyncProblems(Win::Dow owner, KivDb& db, const SynchronizationRun& run) {
    ProblemsDialog dialog(db, run);
    Win::ErrorHolder err;
    Win::RunModalDialog(owner, ProblemsDialogTemplate(), dialog, err);
}
