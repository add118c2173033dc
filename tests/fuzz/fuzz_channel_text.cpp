// The channel settings text on any bytes: import into the defaults, then
// the exported text of what came in imports back to the same settings.
// Sizes may move by one byte, since "%f" keeps six decimals of kilobytes,
// interval sums of 65536 days and more wrap on the way back, and a URL whose
// host has a colon of its own may lose what follows it when normalized again.
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "Shared/src/Channel/ChannelText.h"
#include "Shared/src/Channel/ChannelUrl.h"

namespace {

bool NearlyEqual(std::int32_t a, std::int32_t b) {
    return std::llabs(static_cast<long long>(a) - b) <= 1;
}

bool WrapsOnTheWayBack(const ExpireInfo& rule) {
    return rule.Kind() == ExpireKind::eInterval && rule.IntervalMinutes() / 1440 >= 65536;
}

bool NormalizesOtherwise(const std::u16string& url) {
    std::u16string again;
    return NormalizeChannelUrl(std::u16string_view(url), again) && again != url;
}

// Whether b, imported from the export of a, has the same settings.
bool SameSettings(const ChannelInfo& a, const ChannelInfo& b) {
    return a.Name() == b.Name() && (a.Url() == b.Url() || NormalizesOtherwise(a.Url())) &&
           (a.Flags() & ~kFlagSettingsChanged) == (b.Flags() & ~kFlagSettingsChanged) &&
           a.MaxLevel() == b.MaxLevel() && a.MaxOffSiteLevel() == b.MaxOffSiteLevel() &&
           a.NewLinksOnlyLevel() == b.NewLinksOnlyLevel() &&
           NearlyEqual(a.MaxChannelSize(), b.MaxChannelSize()) &&
           NearlyEqual(a.MaxImageSize(), b.MaxImageSize()) && NearlyEqual(a.MaxFileSize(), b.MaxFileSize()) &&
           (a.Expires() == b.Expires() || WrapsOnTheWayBack(a.Expires()));
}

void Import(const std::u16string& path, ChannelInfo& info, Win::ErrorHolder& err) {
    Win::File file(path, Win::FileAccess::eRead, Win::FileCreation::eOpenExisting, Win::FileShare::eRead);
    file.ConstructionError().HandOut(err);
    if (!err)
        ImportChannelText(file, info, err);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::Get();
    std::u16string path = folder.Write("in.kiv", std::string_view(reinterpret_cast<const char*>(data), size));
    ChannelInfo info;
    Win::ErrorHolder err;
    Import(path, info, err);
    if (err) {
        fuzz::Check(err.Holds(kUnknownFileFormat), "an import failed otherwise");
        return 0;
    }
    fuzz::Check(info.MaxLevel() >= 0 && info.MaxOffSiteLevel() >= 0 && info.NewLinksOnlyLevel() >= 0,
                "a negative level came in");

    std::u16string exported = folder.Write("out.kiv", ChannelTextOf(info));
    ChannelInfo back;
    Import(exported, back, err);
    fuzz::Check(!err && SameSettings(info, back), "exported settings import otherwise");
    return 0;
}
