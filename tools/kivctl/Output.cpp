/*
 * Writes a command's results to standard output and its errors to standard error, where the error
 * functions answer eFailure so that a command can return the call itself.
 */
#include "tools/kivctl/Output.h"

#include <cstdio>

#include "WinLib2/Text.h"
#include "tools/kivctl/Commands.h"

namespace kivctl {

void PrintLine(const std::u16string& text) {
    std::string bytes = Win::ToNarrow(text);
    // Written by length, so a null character does not cut the line short.
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
}

int ReportError(const Win::ErrorHolder& err) {
    std::fprintf(stderr, "%s\n", Win::ToNarrow(err.Text()).c_str());
    return eFailure;
}

int ReportError(const std::string& sentence, const Win::ErrorHolder& err) {
    std::fprintf(stderr, "%s: %s\n", sentence.c_str(), Win::ToNarrow(err.Text()).c_str());
    return eFailure;
}

int ReportMessage(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return eFailure;
}

}  // namespace kivctl
