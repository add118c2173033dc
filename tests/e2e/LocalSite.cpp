/*
 * Builds a small web site in memory and serves it from a background thread. The constructor binds
 * a port first, because the start page contains the host and port, then fills a map from request
 * target to answer, and only then starts the thread. From then on the map is only read, so the
 * handler needs no lock. Stop ends the listening and joins the thread.
 */
#include "LocalSite.h"

#include <chrono>

namespace e2e {
namespace {

// Title and text go in unescaped, so they must not contain characters that HTML treats as markup.
std::string Page(const SitePage& page, const std::string& body) {
    return std::string("<html><head><title>") + page.title + "</title></head><body><h1>" + page.title +
           "</h1><p>" + page.text + "</p>" + body + "</body></html>\n";
}

// The ids must match those in kStartPageLinks and kStartPagePictures, by which the tests find the
// elements.
std::string StartPageBody(const std::string& host) {
    return "<p><a id=\"story\" href=\"story.html\">The story</a> "
           "<a id=\"weather\" href=\"http://" +
           host +
           "/news/weather.html\">Weather</a> "
           "<a id=\"moved\" href=\"/news/moved.html\">Moved</a> "
           "<a id=\"refresh\" href=\"refresh.html\">Tides</a> "
           "<a id=\"query\" href=\"list.html?day=2&amp;port=1\">Boats</a> "
           "<a id=\"escaped\" href=\"sea%20charts.html\">Charts</a> "
           "<a id=\"gone\" href=\"gone.html\">Gone</a></p>"
           "<img id=\"boat\" src=\"pics/boat.gif\"> <img id=\"lark\" src=\"http://" +
           host + "/pics/lark.gif\">";
}

// Appends the low bits of code to the bit stream, first bit first, as LZW in GIF packs them.
void AppendCode(std::string& bytes, int& bitCount, int code, int width) {
    for (int bit = 0; bit < width; ++bit, ++bitCount) {
        // bitCount runs on across calls, so a code may straddle two bytes. Codes 4, 0, 0, 4 of 3
        // bits set bits 2 and 11, giving the bytes 0x04 0x08.
        if (bitCount % 8 == 0)
            bytes += '\0';
        if (code & (1 << bit))
            bytes.back() = static_cast<char>(bytes.back() | (1 << (bitCount % 8)));
    }
}

}  // namespace

std::string PlainGif(int width, int height) {
    std::string gif = "GIF87a";
    // GIF stores 16-bit numbers low byte first: 300 becomes 0x2C 0x01.
    auto little = [&gif](int value) {
        gif += static_cast<char>(value & 0xFF);
        gif += static_cast<char>(value >> 8);
    };
    little(width);
    little(height);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    gif += std::string("\x80\0\0", 3);  // a global table of two colours
    gif += std::string("\x20\x20\x9D\xFF\xFF\xFF", 6);
    gif += ',';
    little(0);
    little(0);
    little(width);
    little(height);
    gif += '\0';
    // Codes of 3 bits: a clear code before every two pixels keeps the table
    // from growing, so the width never changes.
    const int kClear = 4, kEnd = 5, kCodeWidth = 3;
    std::string data;
    int bits = 0;
    // A picture of 3 by 2 gives three clear codes, six pixels and the end code: ten codes, 30
    // bits, four bytes.
    for (int pixel = 0; pixel < width * height; ++pixel) {
        if (pixel % 2 == 0)
            AppendCode(data, bits, kClear, kCodeWidth);
        AppendCode(data, bits, 0, kCodeWidth);
    }
    AppendCode(data, bits, kEnd, kCodeWidth);
    gif += '\x02';  // the smallest code size
    // A block's length is a single byte, hence at most 255 bytes each; the empty block after the
    // loop ends the data.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        std::string block = data.substr(at, 255);
        gif += static_cast<char>(block.size());
        gif += block;
    }
    gif += '\0';
    gif += ';';
    return gif;
}

LocalSite::LocalSite() {
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        _port = 0;
        return;
    }
    _answers[kStartPage.path] = {200, "text/html", Page(kStartPage, StartPageBody(Host()))};
    // "gone" is not on the site, so its path stays out of the map and is answered with 404.
    for (const StartPageLink& link : kStartPageLinks)
        if (link.onSite)
            _answers[link.target.path] = {200, "text/html", Page(link.target, "")};
    for (const StartPagePicture& picture : kStartPagePictures)
        _answers[picture.path] = {200, "image/gif", PlainGif(picture.width, picture.height)};
    _answers["/news/moved.html"] = {301, "text/html", "Moved", "/news/arrived.html"};
    _answers["/news/refresh.html"] = {
        200, "text/html",
        "<html><head><meta http-equiv=\"refresh\" content=\"0; url=/news/tide.html\"><title>Refreshing"
        "</title></head><body>The tides are elsewhere.</body></html>\n"};
    // Answered by the request's target as it came, escapes and query included.
    _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        auto found = _answers.find(request.target);
        if (found == _answers.end()) {
            response.status = 404;
            return;
        }
        response.status = found->second.status;
        if (!found->second.location.empty())
            response.set_header("Location", found->second.location);
        response.set_content(found->second.body, found->second.contentType.c_str());
    });
    // The wait below lasts at most 500 times 10 ms, about five seconds.
    _serving = std::thread([this] { _server.listen_after_bind(); });
    // A stop before the server runs would not reach it.
    for (int i = 0; i < 500 && !_server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void LocalSite::Stop() {
    // Makes a second call harmless, as when the destructor follows an explicit Stop, and covers a
    // failed bind, where no thread was started.
    if (!_serving.joinable())
        return;
    _server.stop();
    _serving.join();
}

}  // namespace e2e
