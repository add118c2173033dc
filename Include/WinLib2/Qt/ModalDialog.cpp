// Running dialogs modally, innermost last, and ending them.

#include <QApplication>
#include <QPointer>
#include <vector>

#include "WinLib2/Qt/DialogWidget.h"
#include "WinLib2/Window/Dialog.h"

namespace WinQt {

namespace {

// The stack shared by nested modal runs; the last entry is the innermost dialog, the one
// ActiveModalDialog reports.
std::vector<DialogWidget*>& RunningDialogs() {
    static std::vector<DialogWidget*> running;
    return running;
}

// Keeps dialog on the stack of running dialogs while it runs.
class RunningDialog {
public:
    explicit RunningDialog(DialogWidget* dialog) { RunningDialogs().push_back(dialog); }
    // Removes the last entry without looking at which dialog it is, so these objects must end in
    // the reverse order of their creation. Keeping them in a scope around the run ensures that.
    ~RunningDialog() { RunningDialogs().pop_back(); }
    RunningDialog(const RunningDialog&) = delete;
    RunningDialog& operator=(const RunningDialog&) = delete;
};

}  // namespace

}  // namespace WinQt

namespace Win {

NotificationHandler* DialogController::HandlerFor(int id) const {
    const auto found = _handlers.find(id);
    // An id without a registered handler gives null, which the caller has to check.
    return found == _handlers.end() ? nullptr : found->second;
}

void DialogController::EndDialog(int result) {
    if (WinQt::DialogWidget* dialog = WinQt::DialogOf(_window)) {
        dialog->End(result);
    }
}

int RunModalDialog(Dow owner, const DialogTemplate& dialogTemplate, DialogController& controller,
                   ErrorHolder& err) {
    // Widgets need a QApplication; a plain QCoreApplication fails the cast too and is reported
    // through err.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        RaiseFixedError(err, kDialogFailed);
        return -1;
    }
    // The owner deletes its dialogs when it goes first.
    QPointer<WinQt::DialogWidget> dialog =
        new WinQt::DialogWidget(owner ? WinQt::ToWidget(owner.Handle()) : nullptr, dialogTemplate);
    int result = 0;
    {
        // The inner block takes the dialog off the stack before it is deleted below.
        WinQt::RunningDialog running(dialog);
        result = dialog->Run(controller);
    }
    // The pointer has become null if the owner deleted the dialog during the run, and deleting
    // null does nothing.
    delete dialog.data();
    return result;
}

Dow ActiveModalDialog() {
    const auto& running = WinQt::RunningDialogs();
    return running.empty() ? Dow() : Dow(WinQt::ToHandle(running.back()));
}

}  // namespace Win
