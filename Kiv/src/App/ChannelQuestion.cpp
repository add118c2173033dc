/*
 * Composes the confirmation texts; clearing and deleting share one sentence that differs in its
 * verb.
 */
#include "Kiv/src/App/ChannelQuestion.h"

#include "WinLib2/Text.h"

namespace {

std::u16string AreYouSure(std::u16string_view verb, int checkedCount) {
    std::u16string text = u"Are you sure you want to ";
    text += verb;
    text += u' ';
    // Zero means that no row is checked, so the selected one is named; 3 gives "3 checked
    // channels?".
    if (checkedCount == 0)
        return text + u"selected channel?";
    text += Win::DecimalTextW(checkedCount);
    return text + (checkedCount == 1 ? u" checked channel?" : u" checked channels?");
}

}  // namespace

std::u16string ClearQuestion(int checkedCount) {
    return AreYouSure(u"clear", checkedCount);
}

std::u16string DeleteQuestion(int checkedCount) {
    return AreYouSure(u"delete", checkedCount);
}

std::u16string DuplicateNameQuestion(const std::u16string& name) {
    return u"Channel \"" + name + u"\" already exists.\n\nDo you wish to add new channel anyway?";
}
