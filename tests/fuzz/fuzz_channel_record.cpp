// The settings record on any bytes: a failed read leaves the channel as it
// was; a record that reads is written again and reads back the same, and
// its expiry rule and time texts can be asked for without a broken
// invariant.
#include <cstring>

#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "Shared/src/Channel/ChannelRecord.h"

namespace {

// Compares the last sync by validity and by raw bytes, so even an invalid time has to survive
// unchanged; expiry rules go through their own operator.
bool SameChannel(const ChannelInfo& a, const ChannelInfo& b) {
    return a.Name() == b.Name() && a.Url() == b.Url() && a.Flags() == b.Flags() &&
           a.MaxLevel() == b.MaxLevel() && a.MaxOffSiteLevel() == b.MaxOffSiteLevel() &&
           a.NewLinksOnlyLevel() == b.NewLinksOnlyLevel() && a.MaxChannelSize() == b.MaxChannelSize() &&
           a.MaxImageSize() == b.MaxImageSize() && a.MaxFileSize() == b.MaxFileSize() &&
           a.UserName() == b.UserName() && a.Password() == b.Password() && a.Expires() == b.Expires() &&
           a.LastSync().IsValid() == b.LastSync().IsValid() &&
           std::memcmp(&a.LastSync().Fields(), &b.LastSync().Fields(), sizeof(Platform::DateTime)) == 0;
}

// An open error lands in err and skips the parse, so callers see it just like a malformed record,
// with info untouched.
void Read(const std::u16string& path, ChannelInfo& info, Win::ErrorHolder& err) {
    Win::File file(path, Win::FileAccess::eRead, Win::FileCreation::eOpenExisting, Win::FileShare::eRead);
    file.ConstructionError().HandOut(err);
    if (!err)
        ReadChannelRecord(file, info, err);
}

// Built afresh for each use: one copy goes into the read, another is the yardstick, so a partly
// applied record shows up as a difference.
ChannelInfo Marker() {
    ChannelInfo info;
    info.SetName(u"untouched");
    info.SetMaxLevel(77);
    return info;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const fuzz::ScratchFolder& folder = fuzz::ScratchFolder::Get();
    std::u16string path = folder.Write("record", std::string_view(reinterpret_cast<const char*>(data), size));
    ChannelInfo info = Marker();
    Win::ErrorHolder err;
    Read(path, info, err);
    if (err) {
        fuzz::Check(SameChannel(info, Marker()), "a failed read changed the channel");
        return 0;
    }

    SystemTime now = SystemTime::Now();
    // The expiry rule is asked only with a valid last sync, while the texts below must cope with
    // an invalid one too. All results are dropped; only the calls matter.
    if (info.LastSync().IsValid())
        IsExpired(info.Expires(), now, info.LastSync());
    info.LastSyncText();
    info.AgeText(now);

    std::u16string again = folder.Wide("again");
    {
        // The inner block ends the writer's lifetime before Read opens the same path.
        Win::File file(again, Win::FileAccess::eWrite, Win::FileCreation::eCreateAlways,
                       Win::FileShare::eNone);
        fuzz::Check(!file.ConstructionError(), "cannot create the second file");
        WriteChannelRecord(info, file, err);
    }
    fuzz::Check(!err, "a record that reads cannot be written");
    // Starts from defaults, not from info, so a non-default setting lost in writing or reading
    // fails the comparison.
    ChannelInfo reread;
    Read(again, reread, err);
    fuzz::Check(!err && SameChannel(reread, info), "a written record reads back otherwise");
    return 0;
}
