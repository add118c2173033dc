// Writes what it was started with to the file named by LARKVALE_TEST_OUTPUT:
// first "open\n" or "closed\n" for the descriptor whose number is in
// LARKVALE_TEST_PROBE_FD ("none\n" without one), then each argument followed
// by a zero byte. Exit code: the number of arguments.

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* probe = std::getenv("LARKVALE_TEST_PROBE_FD");
    std::string text = "none\n";
    if (probe != nullptr)
        text = fcntl(std::atoi(probe), F_GETFD) >= 0 ? "open\n" : "closed\n";
    for (int i = 1; i < argc; ++i) {
        text += argv[i];
        text += '\0';
    }
    const char* output = std::getenv("LARKVALE_TEST_OUTPUT");
    if (output == nullptr)
        return 100;
    std::FILE* file = std::fopen(output, "wb");
    if (file == nullptr)
        return 101;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return argc - 1;
}
