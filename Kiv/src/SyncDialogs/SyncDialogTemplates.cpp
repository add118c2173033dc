/*
 * Builds the dialog templates as plain values, with Item filling one control and At turning a
 * place and size into edges. The progress, abort and problems dialogs use fixed coordinates, while
 * the chooser is converted from the pixel layout in ChooserLayout. The dialogs' controllers find
 * their controls by the ids given here, so an id must change in both places.
 */
#include "Kiv/src/SyncDialogs/SyncDialogTemplates.h"

#include "Kiv/src/SyncDialogs/ChooserLayout.h"
#include "Kiv/src/SyncDialogs/SyncResources.h"

namespace {

using Win::ControlClass;
using namespace SyncDialogIds;

Win::DialogItem Item(ControlClass control, int id, std::u16string text, Win::Rect rect, unsigned style = 0) {
    Win::DialogItem item;
    item.control = control;
    item.id = id;
    item.text = std::move(text);
    item.rect = rect;
    item.style = style;
    return item;
}

// A rectangle given as place and size, as the resources write it.
Win::Rect At(int x, int y, int width, int height) {
    // At(4, 108, 152, 24) gives the edges 4, 108, 156 and 132.
    return {x, y, x + width, y + height};
}

}  // namespace

Win::DialogTemplate ProgressDialogTemplate() {
    Win::DialogTemplate t;
    t.id = kProgressDialog;
    t.rect = At(0, 0, 160, 164);
    // The controls stack with gaps of 4: the list ends at 104, the address field runs from 108 to
    // 132, the bar from 136 to 146 and the queue text from 150 to 160. A change of one height has
    // to move those below it.
    t.items = {Item(ControlClass::eListView, kChannelList, u"", At(4, 4, 152, 100)),
               Item(ControlClass::eEdit, kUrlEdit, u"", At(4, 108, 152, 24), Win::kStyleReadOnly),
               Item(ControlClass::eProgressBar, kProgressBar, u"", At(4, 136, 104, 10)),
               Item(ControlClass::eStatic, kBytesText, u"", At(111, 136, 45, 10), Win::kStyleAlignRight),
               Item(ControlClass::eStatic, kQueueText, u"", At(4, 150, 152, 10))};
    return t;
}

Win::DialogTemplate AbortDialogTemplate() {
    Win::DialogTemplate t;
    t.id = kAbortDialog;
    t.title = u"Abort";
    t.rect = At(40, 50, 148, 50);
    // The three buttons run from 4 to 50, 51 to 97 and 98 to 144, which fills the 140 units under
    // the question. The question has id -1 because no code looks it up.
    t.items = {Item(ControlClass::eStatic, -1,
                    u"Do you wish to skip just the current channel or to skip all remaining channels?",
                    At(4, 4, 140, 24)),
               Item(ControlClass::ePushButton, kSkipCurrentButton, u"Skip current", At(4, 32, 46, 14),
                    Win::kStyleDefaultButton),
               Item(ControlClass::ePushButton, kSkipAllButton, u"Skip all", At(51, 32, 46, 14)),
               Item(ControlClass::ePushButton, Win::kIdCancel, u"Cancel", At(98, 32, 46, 14))};
    return t;
}

Win::DialogTemplate ProblemsDialogTemplate() {
    Win::DialogTemplate t;
    t.id = kProblemsDialog;
    t.title = u"Larkvale";
    t.rect = At(0, 0, 160, 164);
    // kChannelList is also the id of the progress dialog's list; this causes no clash, since each
    // dialog looks up its own children.
    t.items = {Item(ControlClass::eStatic, -1,
                    u"There were some problems during sync of the following channels. You can select the "
                    u"channel name to see the last problem.",
                    At(4, 4, 152, 28)),
               Item(ControlClass::eListView, kChannelList, u"", At(4, 34, 152, 91)),
               Item(ControlClass::eStatic, kProblemText, u"", At(4, 128, 152, 32))};
    return t;
}

Win::DialogTemplate ChooserDialogTemplate() {
    Win::DialogTemplate t;
    t.id = kChooserDialog;
    t.title = u"Larkvale";
    t.rect = PixelsToDialogUnits({0, 0, ChooserLayout::kWidth, ChooserLayout::kHeight});
    // Labels added to ChooserLayout get their hidden control here without further change.
    for (const ChooserLayout::Label& label : ChooserLayout::Labels())
        t.items.push_back(Item(ControlClass::eStatic, label.id, std::u16string(label.text),
                               PixelsToDialogUnits(label.place), Win::kStyleHidden));
    return t;
}
