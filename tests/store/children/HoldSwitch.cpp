// Opens the switched file of the base path in argv[1] (creating it when
// missing), prints "held" or the error's text on a line, and keeps the
// switch until its input ends. Exit code 0 when it held the switch.

#include <unistd.h>

#include <cstdio>

#include "Shared/src/Store/SwitchedFile.h"
#include "WinLib2/Text.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    Win::ErrorHolder err;
    SwitchedFile pair;
    pair.Open(Win::ToWide(argv[1]), MustExist::eNo, err);
    std::printf("%s\n", err ? Win::ToNarrow(err.Text()).c_str() : "held");
    std::fflush(stdout);
    char c;
    while (read(0, &c, 1) > 0) {
    }
    return err ? 1 : 0;
}
