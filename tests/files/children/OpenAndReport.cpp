// A second process for the sharing tests.
//   files_OpenAndReport open PATH none|read   opens PATH for reading with that
//       sharing, prints the error text (if any) and exits 0 when it opened, 1 when not.
//   files_OpenAndReport wait                   reads its input to the end, then exits 0.
#include <cstdio>
#include <string>

#include "WinLib2/File.h"
#include "WinLib2/Text.h"

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "wait") {
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    if (command != "open" || argc != 4)
        return 2;
    Win::FileShare share = std::string(argv[3]) == "none" ? Win::FileShare::eNone : Win::FileShare::eRead;
    Win::ErrorHolder err;
    Win::File file;
    file.Open(Win::ToWide(argv[2]), Win::FileAccess::eRead, Win::FileCreation::eOpenExisting, share, err);
    std::fputs(Win::ToNarrow(err.Text()).c_str(), stdout);
    return err ? 1 : 0;
}
