// kivctl get KIV-URL [-o FILE]: one request to the kiv: handler; the bytes go
// to standard output or FILE, the redirections and the MIME type to
// standard error.

#include <cstdio>

#include "Platform/Base/SystemError.h"
#include "Shared/src/Protocol/ProtocolClient.h"
#include "WinLib2/Text.h"
#include "tools/kivctl/CommandList.h"
#include "tools/kivctl/GetKivaph.h"
#include "tools/kivctl/Output.h"

namespace kivctl {
namespace {

struct GetWords {
    std::string url;
    std::string outputFile;  // empty: standard output
};

bool ParseGetWords(const Words& words, GetWords& parsed) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "-o" && i + 1 < words.size() && parsed.outputFile.empty())
            parsed.outputFile = words[++i];
        else if (parsed.url.empty() && !words[i].empty() && words[i] != "-o")
            parsed.url = words[i];
        else
            return false;
    }
    return !parsed.url.empty();
}

void Describe(const ProtocolAnswer& answer) {
    for (const std::u16string& target : answer.redirects)
        std::fprintf(stderr, "redirected to %s\n", Win::ToNarrow(target).c_str());
    if (!answer.mimeType.empty())
        std::fprintf(stderr, "type: %s\n", Win::ToNarrow(answer.mimeType).c_str());
    else
        std::fprintf(stderr, "type: none reported\n");
}

// Writes bytes to path as a shell's redirection would: a file is created
// or emptied first; a device or a pipe (/dev/null, a FIFO), which can be
// neither emptied nor synced, just takes the bytes.
void WriteTo(const std::string& path, const std::string& bytes, Win::ErrorHolder& err) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        RaiseSystemError(err, u"Cannot open the output file");
        return;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written)
        RaiseSystemError(err, u"Cannot write the output file");
}

// A write that goes past the buffer fails at once and leaves nothing for
// the flush to fail on, so both must have succeeded.
bool WriteToStandardOutput(const std::string& bytes) {
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    return std::fflush(stdout) == 0 && written;
}

}  // namespace

int RunGet(const Words& words) {
    GetWords parsed;
    if (!ParseGetWords(words, parsed))
        return ShowUsage("get");
    Win::ErrorHolder err;
    ProtocolLibrary library;
    LoadKivaph(library, err);
    if (err)
        return ReportError("Cannot load the kiv: handler", err);
    ProtocolAnswer answer;
    ProtocolClient(*library.Factory()).Fetch(Win::ToWide(parsed.url), "GET", answer, err);
    Describe(answer);
    if (err)
        return ReportError("Cannot read " + parsed.url, err);
    if (parsed.outputFile.empty())
        return WriteToStandardOutput(answer.bytes) ? eSuccess
                                                   : ReportMessage("Cannot write the standard output");
    WriteTo(parsed.outputFile, answer.bytes, err);
    return err ? ReportError("Cannot write " + parsed.outputFile, err) : eSuccess;
}

}  // namespace kivctl
