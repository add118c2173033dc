/*
 * Trims a text from its end and measures again after each step. "Channel" becomes "Cha...", then
 * "Ch...", then "C...", where the loop stops even if that is still too wide, so callers must clip.
 */
#include "Kiv/src/ListView/TextShortening.h"

namespace {

constexpr std::size_t kShortText = 5;

std::u16string FirstAndDots(std::u16string_view text) {
    std::u16string shortened(text.substr(0, 1));
    shortened.append(text.size() - 1, u'.');
    return shortened;
}

}  // namespace

std::u16string ShortenToFit(std::u16string_view text, int width, const TextWidth& measure) {
    std::u16string shortened(text);
    if (shortened.empty() || measure(shortened) <= width)
        return shortened;
    if (shortened.size() < kShortText)
        return FirstAndDots(shortened);
    do {
        shortened.pop_back();
        shortened.replace(shortened.size() - 3, 3, u"...");
    } while (shortened.size() >= kShortText && measure(shortened) > width);
    return shortened;
}
