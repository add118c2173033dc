/*
 * Tells whether a stream is a terminal, and reads a line with echo switched off until the saved
 * settings are restored.
 */
#include "Platform/Terminal/Terminal.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace Platform {

bool IsTerminal(StandardStream stream) {
    return isatty(static_cast<int>(stream)) == 1;
}

bool ReadSecretLine(std::string& line) {
    termios saved{};
    bool quiet = IsTerminal(StandardStream::eInput) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    line.clear();
    int c;
    bool any = false;
    while ((c = std::getchar()) != EOF && c != '\n') {
        any = true;
        line += static_cast<char>(c);
    }
    // An empty line counts as read, unlike the end of input.
    if (c == '\n')
        any = true;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (quiet) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The user's Enter was not echoed, so the line break is written here, on stderr to stay
        // out of redirected output.
        std::fputc('\n', stderr);
    }
    return any;
}

}  // namespace Platform
