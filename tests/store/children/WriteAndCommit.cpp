// Writes channel 1's data file in the data folder the registry names.
//   run GENERATION COUNT [KILLSTEP]
//     prints "ready", waits for a byte on its input, then opens a writer,
//     stores COUNT objects of the generation and commits, printing
//     "committed". With KILLSTEP it kills itself after that step: 0 after
//     opening, k after the k-th store, COUNT + 1 after the commit.
//   fsize LIMIT
//     lets no file grow past LIMIT bytes, stores 3000-byte objects until
//     one fails, prints that error, stores one small object and commits,
//     printing "committed" or the commit's error.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Shared/src/Store/KivDb.h"
#include "Shared/src/Store/KivDb_Client.h"
#include "WinLib2/Text.h"
#include "store/StoreChildObjects.h"

namespace {

// Prints text on one line (the line feeds of error texts become blanks).
void Say(std::string text) {
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

void KillAt(int step, int killStep) {
    if (step == killStep)
        raise(SIGKILL);
}

int Run(int generation, int count, int killStep) {
    Say("ready");
    char go;
    if (read(0, &go, 1) != 1)
        return 2;
    KivDb db;
    KivDbClient writer(db, 1);
    if (writer.ConstructionError()) {
        Say(Win::ToNarrow(writer.ConstructionError().Text()));
        return 1;
    }
    KillAt(0, killStep);
    Win::ErrorHolder err;
    for (int i = 0; i < count && !err; ++i) {
        std::string body = test::ChildObjectBody(generation, i);
        if (i % 2 == 0)
            writer.StorePage(test::ChildObjectUrl(generation, i), "date", body.data(), body.size(), err);
        else
            writer.StoreObject(test::ChildObjectUrl(generation, i), "date", "application/octet-stream",
                               body.data(), body.size(), err);
        KillAt(i + 1, killStep);
    }
    if (!err)
        writer.Commit(err);
    KillAt(count + 1, killStep);
    Say(err ? Win::ToNarrow(err.Text()) : "committed");
    return err ? 1 : 0;
}

int FillUpTo(rlim_t limit) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit fileSize{limit, limit};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    KivDb db;
    KivDbClient writer(db, 1);
    Win::ErrorHolder err;
    std::string big(3000, 'b');
    for (int i = 0; !err; ++i)
        writer.StoreObject("http://a.example/big" + std::to_string(i), "", "text/plain", big.data(),
                           big.size(), err);
    Say(Win::ToNarrow(err.Text()));
    err.Release();
    writer.StoreObject("http://a.example/small", "", "text/plain", "s", 1, err);
    if (!err)
        writer.Commit(err);
    Say(err ? Win::ToNarrow(err.Text()) : "committed");
    return err ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "run" && (argc == 4 || argc == 5))
        return Run(std::atoi(argv[2]), std::atoi(argv[3]), argc == 5 ? std::atoi(argv[4]) : -1);
    if (mode == "fsize" && argc == 3)
        return FillUpTo(static_cast<rlim_t>(std::atol(argv[2])));
    return 2;
}
