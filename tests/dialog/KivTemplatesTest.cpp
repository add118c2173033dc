// Kiv's own dialog templates, made into dialogs on the dialogs' font: every
// text that a template gives a static control shows all its lines within the
// control's rectangle, so that no sentence is cut at its last line.

#include <QLabel>
#include <QWidget>

#include "DialogTestSupport.h"
#include "Kiv/src/AutoSyncDialogs/ProfileListDialog.h"
#include "Kiv/src/AutoSyncDialogs/ProfilePageOne.h"
#include "Kiv/src/AutoSyncDialogs/ProfilePageTwo.h"
#include "Kiv/src/Dialogs/ChInfoController.h"
#include "Kiv/src/Dialogs/ExpiryDlg.h"
#include "Kiv/src/Dialogs/UrlDlg.h"
#include "Kiv/src/Preferences/FolderDialog.h"
#include "Kiv/src/Preferences/ImportListDialog.h"
#include "Kiv/src/Preferences/PreferencesDialog.h"
#include "Kiv/src/Preferences/ProxyDialog.h"
#include "Kiv/src/SyncDialogs/SyncDialogTemplates.h"
#include "WinLib2/Qt/DialogWidget.h"

namespace DialogTest {
namespace {

std::vector<Win::DialogTemplate> KivTemplates() {
    return {ProgressDialogTemplate(), AbortDialogTemplate(),  ProblemsDialogTemplate(),
            ChooserDialogTemplate(),  ChInfoTemplate(),       ExpiryTemplate(),
            UrlTemplate(),            PreferencesTemplate(),  ProxyTemplate(),
            ImportListTemplate(),     FolderTemplate(),       ProfileListTemplate(),
            ProfilePageOneTemplate(), ProfilePageTwoTemplate()};
}

TEST(KivTemplates, EveryStaticTextShowsAllItsLinesInItsRectangle) {
    for (const Win::DialogTemplate& t : KivTemplates()) {
        WinQt::DialogWidget dialog(nullptr, t);
        const auto labels = dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        for (const QLabel* label : labels) {
            if (label->text().isEmpty() || label->isHidden()) {
                continue;
            }
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << "dialog " << t.id << ": \"" << label->text().toStdString() << "\" in " << label->width()
                << "x" << label->height() << " pixels";
        }
    }
}

}  // namespace
}  // namespace DialogTest
