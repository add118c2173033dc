/*
 * Asks standard output's terminal for its width; a failed query or zero columns gives 80.
 */
#include "Platform/Terminal/TerminalSize.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace Platform {

std::size_t TerminalColumns() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return 80;
    return size.ws_col;
}

}  // namespace Platform
