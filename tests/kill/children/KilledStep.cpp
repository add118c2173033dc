// Runs one step of the store in the data folder the registry names and is
// killed with SIGKILL at the Nth file call of one kind in it.
//   create KIND N URL   creates a channel for URL and prints its identifier
//   data KIND N ID      opens channel ID's data pair, making a missing
//                       switch, and prints the size of its data
// KIND is one of open, write, flush, end, move, delete, sync (a folder's
// entries). Exit code 0 when the step ended before its Nth call of that
// kind, 1 when it failed (the error on standard output), 2 for bad arguments.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/Files/FaultInjection.h"
#include "Shared/src/Store/KivDb.h"
#include "WinLib2/Text.h"

namespace {

struct Kind {
    const char* name;
    Platform::FileOperation operation;
};

constexpr Kind kKinds[] = {
    {"open", Platform::FileOperation::eOpen},       {"write", Platform::FileOperation::eWrite},
    {"flush", Platform::FileOperation::eFlush},     {"end", Platform::FileOperation::eSetEndOfFile},
    {"move", Platform::FileOperation::eMove},       {"delete", Platform::FileOperation::eDelete},
    {"sync", Platform::FileOperation::eFolderSync},
};

const Kind* KindNamed(const char* name) {
    for (const Kind& kind : kKinds)
        if (std::strcmp(kind.name, name) == 0)
            return &kind;
    return nullptr;
}

int Report(const Win::ErrorHolder& err, const std::string& result) {
    std::printf("%s\n", err ? Win::ToNarrow(err.Text()).c_str() : result.c_str());
    return err ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Kind* kind = argc == 5 ? KindNamed(argv[2]) : nullptr;
    int nth = argc == 5 ? std::atoi(argv[3]) : 0;
    if (!kind || nth < 1)
        return 2;
    KivDb db;
    Win::ErrorHolder err;
    db.ConstructionError().HandOut(err);
    if (err)
        return Report(err, "");
    Platform::InjectFileKill(kind->operation, static_cast<unsigned>(nth));
    if (std::strcmp(argv[1], "create") == 0) {
        ChannelInfo info;
        info.SetName(u"Killed");
        info.SetUrl(Win::ToWide(argv[4]));
        ChannelId id = db.CreateChannel(info, err);
        return Report(err, Win::ToNarrow(ChannelIdText(id)));
    }
    if (std::strcmp(argv[1], "data") == 0) {
        std::uint32_t size = db.DataSize(static_cast<ChannelId>(std::atoi(argv[4])), err);
        return Report(err, std::to_string(size));
    }
    return 2;
}
