// The open-file and folder dialogs on Qt's own file dialog (not the
// desktop's), so that they look alike everywhere and work offscreen.

#include <functional>
#include <utility>

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "WinLib2/Qt/WidgetHandle.h"
#include "WinLib2/Window/Shell.h"

namespace Win {

namespace {

// One answerer serves the whole process; it is created on first use, so no start-up order matters.
FileDialogAnswerer& Answerer() {
    static FileDialogAnswerer answerer;
    return answerer;
}

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The answerer's answer, or the person's in a dialog that setUp prepares;
// no when cancelled or when nothing was chosen.
bool Ask(Dow owner, std::u16string_view prompt, const std::function<void(QFileDialog&)>& setUp,
         std::vector<std::u16string>& answer) {
    // Cleared first, so a cancelled dialog leaves an empty list and not the caller's old entries.
    answer.clear();
    // With an answerer set, no dialog is made: setUp does not run and owner is not used. Whatever
    // it left in the list is dropped when it answers no.
    if (Answerer()) {
        if (!Answerer()(prompt, answer))
            answer.clear();
        return !answer.empty();
    }
    QFileDialog dialog(WinQt::ToWidget(owner.Handle()));
    // Set before setUp runs, so that the callers' settings apply to Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    setUp(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (const QString& path : dialog.selectedFiles())
        answer.push_back(path.toStdU16String());
    return !answer.empty();
}

QString NameFilter(std::u16string_view filterText, std::u16string_view pattern) {
    // "Text files" and "*.txt" become "Text files (*.txt)", the form from which Qt takes the
    // patterns in parentheses. Both texts are filled in by one call, so a "%2" inside the first is
    // not replaced.
    return QStringLiteral("%1 (%2)").arg(ToQString(filterText), ToQString(pattern));
}

bool AskFiles(Dow owner, std::u16string_view filterText, std::u16string_view pattern,
              QFileDialog::FileMode mode, std::vector<std::u16string>& paths) {
    auto setUp = [&](QFileDialog& dialog) {
        dialog.setFileMode(mode);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setNameFilter(NameFilter(filterText, pattern));
    };
    // An answerer receives the filter's text as its prompt, since these dialogs have no other.
    return Ask(owner, filterText, setUp, paths);
}

}  // namespace

bool AskOpenFile(Dow owner, std::u16string_view filterText, std::u16string_view pattern,
                 std::u16string& path) {
    // A local list keeps the caller's path untouched on cancel; front is valid because yes means
    // at least one entry.
    std::vector<std::u16string> paths;
    if (!AskFiles(owner, filterText, pattern, QFileDialog::ExistingFile, paths))
        return false;
    path = paths.front();
    return true;
}

bool AskOpenFiles(Dow owner, std::u16string_view filterText, std::u16string_view pattern,
                  std::vector<std::u16string>& paths) {
    // Unlike the single-file form, this one empties the caller's list on cancel.
    return AskFiles(owner, filterText, pattern, QFileDialog::ExistingFiles, paths);
}

bool AskFolder(Dow owner, std::u16string_view prompt, std::u16string_view start, std::u16string& folder) {
    auto setUp = [&](QFileDialog& dialog) {
        dialog.setWindowTitle(ToQString(prompt));
        // Without a start folder the dialog opens in the person's home folder.
        dialog.setDirectory(start.empty() ? QDir::homePath() : ToQString(start));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    };
    std::vector<std::u16string> folders;
    if (!Ask(owner, prompt, setUp, folders))
        return false;
    folder = folders.front();
    return true;
}

FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer answerer) {
    // The previous answerer is handed back, so that a caller can put it back when done.
    return std::exchange(Answerer(), std::move(answerer));
}

}  // namespace Win
