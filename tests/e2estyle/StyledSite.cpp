/*
 * Builds a small web site in memory and serves it from a thread of its own on a loopback port. The
 * port is bound first, because the pages carry absolute URLs with it; then the answers are filled
 * in, and only then does the thread start, so the answers are read without a lock. The paths asked
 * for grow while the site serves and are kept under a mutex. The pictures are encoded here with
 * zlib, so their size and colour are known exactly.
 */
#include "StyledSite.h"

#include <zlib.h>

#include <chrono>

namespace e2estyle {
namespace {

// Relative references resolve against /style/, so pics/two.png means /style/pics/two.png. The
// blanks and the line break around the link to other.html are part of the attribute's value, and
// whoever follows the link has to trim them.
std::string StartPage(const std::string& host) {
    const std::string site = "http://" + host;
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + std::string(kStartTitle) +
           "</title>\n"
           "<link rel=\"stylesheet\" href=\"" +
           site +
           "/style/css/main.css\">\n"
           "</head><body>\n"
           "<div id=\"box\"></div>\n"
           "<img id=\"pic\" src=\"pics/fallback.png\" srcset=\"" +
           site +
           "/style/pics/one.png 1x, pics/two.png 2x\">\n"
           "<p id=\"links\"><a id=\"blanks\" href=\"  " +
           site +
           "/style/other.html\n\">Other</a>\n"
           "<a id=\"notes\" href=\"notes.txt\">Notes</a>\n"
           "<a id=\"utf8\" href=\"caf\xC3\xA9.html\">Caf\xC3\xA9</a>\n"
           "<a id=\"escaped\" href=\"caf%C3%A9s.html\">Caf\xC3\xA9s</a></p>\n"
           "</body></html>\n";
}

std::string MainSheet(const std::string& host) {
    const std::string site = "http://" + host;
    // never.css has no answer and is not in kObjects, so a crawler that followed the comment would
    // show up in Asked().
    return "/* @import url(never.css); a comment names nothing */\n"
           "@import \"colors.css\";\n"
           "body { margin: 0; }\n"
           "#box { position: absolute; left: 0; top: 0; width: 40px; height: 40px;\n"
           "       background-image: url(\"" +
           site +
           "/style/pics/back.png\"); }\n"
           "#pic { position: absolute; left: 60px; top: 0; }\n"
           "#links { position: absolute; left: 0; top: 120px; font-family: Lark, sans-serif; }\n"
           "@font-face { font-family: Lark; src: url(" +
           site + "/style/fonts/lark.woff2) format(\"woff2\"); }\n";
}

std::string Page(const std::string& title) {
    return "<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h1>" + title +
           "</h1></body></html>\n";
}

// The most significant byte goes first: 40 becomes 00 00 00 28 in hexadecimal.
void AppendBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

// type must hold at least four characters. The length counts the data alone, while the checksum
// covers type and data, so the two are joined before crc32 runs.
void AppendChunk(std::string& png, const char* type, const std::string& data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    png += typed;
    AppendBigEndian(png, static_cast<std::uint32_t>(
                             crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

}  // namespace

std::string PlainPng(int width, int height, Colour colour) {
    std::string header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
    std::string rows;
    for (int y = 0; y < height; ++y) {
        // Each row starts with its filter byte, so a row of 30 pixels takes 1 + 30 * 3 = 91 bytes.
        rows += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            rows += static_cast<char>(colour.red);
            rows += static_cast<char>(colour.green);
            rows += static_cast<char>(colour.blue);
        }
    }
    uLongf size = compressBound(rows.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
             rows.size());
    // compress has replaced the upper bound in size with the length it wrote; the rest is cut off.
    packed.resize(size);
    std::string png = "\x89PNG\r\n\x1A\n";
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", "");
    return png;
}

StyledSite::StyledSite() {
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        _port = 0;
        return;
    }
    _answers["/style/index.html"] = {"text/html", StartPage(Host())};
    _answers["/style/css/main.css"] = {"text/css", MainSheet(Host())};
    _answers["/style/css/colors.css"] = {"text/css",
                                         std::string("body { background-color: ") + kPageColour + "; }\n"};
    _answers["/style/pics/back.png"] = {"image/png", PlainPng(40, 40, kBackColour)};
    _answers["/style/pics/one.png"] = {"image/png", PlainPng(30, 30, kChosenColour)};
    _answers["/style/pics/two.png"] = {"image/png", PlainPng(60, 60, kChosenColour)};
    _answers["/style/pics/fallback.png"] = {"image/png", PlainPng(30, 30, kFallbackColour)};
    // Not a font a browser can use, only bytes that must reach the store.
    _answers["/style/fonts/lark.woff2"] = {"font/woff2", "wOF2 not really a font"};
    _answers["/style/other.html"] = {"text/html", Page("Other")};
    _answers["/style/notes.txt"] = {"text/plain", kNotesText};
    _answers["/style/caf\xC3\xA9.html"] = {"text/html", Page("Caf\xC3\xA9")};
    _answers["/style/caf\xC3\xA9s.html"] = {"text/html", Page("Caf\xC3\xA9s")};
    _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        {
            // The handler runs on the server's threads, so the insertion is locked. A path without
            // an answer is recorded too, before the 404.
            std::lock_guard<std::mutex> hold(_askedLock);
            _asked.insert(request.path);
        }
        auto found = _answers.find(request.path);
        if (found == _answers.end()) {
            response.status = 404;
            return;
        }
        response.set_content(found->second.body, found->second.contentType.c_str());
    });
    _serving = std::thread([this] { _server.listen_after_bind(); });
    // A stop before the server runs would not reach it.
    for (int i = 0; i < 500 && !_server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Without a thread to join, after a failed bind or an earlier Stop, there is nothing to do, so the
// destructor may follow an explicit call. stop() makes listen_after_bind return, which lets the
// join end.
void StyledSite::Stop() {
    if (!_serving.joinable())
        return;
    _server.stop();
    _serving.join();
}

std::set<std::string> StyledSite::Asked() const {
    std::lock_guard<std::mutex> hold(_askedLock);
    return _asked;
}

}  // namespace e2estyle
