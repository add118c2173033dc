/*
 * Follows the start page's URL through redirections until it is reached, and words the error when
 * it cannot be had. Follow and Reached both go through Is, so once the page is reached neither
 * changes anything and no URL counts as the start page any more.
 */
#include "Kiv/src/Crawler/StartPage.h"

#include <string>

#include "Base/TextTemplate.h"
#include "Kiv/src/Crawler/CrawlErrors.h"
#include "Platform/Base/SystemError.h"
#include "Shared/src/Url/UrlIdentity.h"
#include "WinLib2/Text.h"

bool StartPage::Is(std::string_view url) const {
    return !_reached && SameUrl(url, _url);
}

void StartPage::Follow(std::string_view from, std::string_view to) {
    if (Is(from))
        _url = to;
}

void StartPage::Reached(std::string_view url) {
    if (Is(url))
        _reached = true;
}

void RaiseStartPageAnswer(std::optional<std::uint32_t> status, Win::ErrorHolder& err) {
    if (!status) {
        Win::RaiseFixedError(err, kStartPageNoAnswer);
        return;
    }
    std::u16string text =
        Win::FillTemplate(u"The start page answered %1.", {Win::ToWide(std::to_string(*status))});
    RaiseSystemError(err, text.c_str(), 0);  // no system text: the sentence alone
}

void RaiseStartPageLeftOut(const CrawlSettings& settings, std::uint32_t level, ObjectKind kind,
                           Win::ErrorHolder& err) {
    // The general reason stands unless a case below fits. If the settings would fetch this level
    // and kind, only the length can be the cause. Otherwise a file that is not an image has its
    // own reason, and so has a plain page when maxLevel is 0; the same page with maxLevel 2 keeps
    // the general one.
    const Win::FixedException* why = &kStartPageOutsideLimits;
    if (settings.ShouldFetch(level, kind))
        why = (kind & KIND_IMAGE) ? &kStartPageImageTooLarge : &kStartPageFileTooLarge;  // its length
    else if ((kind & KIND_FILE) && !(kind & KIND_IMAGE))
        why = &kStartPageIsFile;
    else if (!(kind & (KIND_IMAGE | KIND_FILE | KIND_OFFSITE)) && settings.maxLevel == 0)
        why = &kStartPageBeyondMaxLevel;
    Win::RaiseFixedError(err, *why);
}
