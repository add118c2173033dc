// Stands for Kiv in the agent's tests: writes its arguments, one per line
// after their count, into a file of its own in the folder that
// LARKVALE_TEST_OUTPUT names, complete or not at all.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* folder = std::getenv("LARKVALE_TEST_OUTPUT");
    if (!folder)
        return 2;
    std::string text = std::to_string(argc - 1) + "\n";
    for (int i = 1; i < argc; ++i)
        text += std::string(argv[i]) + "\n";
    std::string name = std::string(folder) + "/" + std::to_string(getpid());
    std::FILE* file = std::fopen((name + ".partial").c_str(), "wb");
    if (!file)
        return 1;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return std::rename((name + ".partial").c_str(), (name + ".txt").c_str()) == 0 ? 0 : 1;
}
