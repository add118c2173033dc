// Stands for Kiv or the browser when the starter starts them: writes the
// arguments it was given, separated by blanks, to the file beside itself
// named after it with ".started" added ("kiv.started").

#include <fstream>
#include <string>

#include "Platform/Process/ModulePath.h"
#include "WinLib2/Text.h"

int main(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i)
        line += (i > 1 ? " " : "") + std::string(argv[i]);
    std::ofstream(Win::ToNarrow(Platform::ExecutablePath()) + ".started") << line;
    return 0;
}
