#pragma once
// A site as sites are made today, served on 127.0.0.1 on a port the system
// picks: a start page whose style sheet imports a second one and names a
// background picture and a font by absolute URL, a picture with a srcset
// of two candidates, a link written with blanks around it, a text file that
// holds markup, and pages under a name beyond ASCII, linked once in UTF-8
// and once escaped. The site records every path it was asked for.

#include <httplib.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace e2estyle {

inline constexpr const char* kChannelName = "Styled harbour";
inline constexpr const char* kStartPath = "/style/index.html";
inline constexpr const char* kStartTitle = "Styled harbour";

// A stored object of the site: its path and the type it is served with.
struct SiteObject {
    const char* path;
    const char* contentType;
};

// Everything the start page leads to within the crawl's limits, itself first.
inline constexpr SiteObject kObjects[] = {
    {"/style/index.html", "text/html"},        {"/style/css/main.css", "text/css"},
    {"/style/css/colors.css", "text/css"},     {"/style/pics/back.png", "image/png"},
    {"/style/pics/one.png", "image/png"},      {"/style/pics/two.png", "image/png"},
    {"/style/pics/fallback.png", "image/png"}, {"/style/fonts/lark.woff2", "font/woff2"},
    {"/style/other.html", "text/html"},        {"/style/notes.txt", "text/plain"},
    {"/style/caf\xC3\xA9.html", "text/html"},  {"/style/caf\xC3\xA9s.html", "text/html"},
};

// The text file's bytes: markup that a browser must not take for a page.
inline constexpr const char* kNotesText =
    "<html><body><script>document.title = 'run'</script><a href='http://127.0.0.1:1/x'>x</a></body></html>\n";

// The colours the test looks for, as CSS writes them.
inline constexpr const char* kPageColour = "rgb(200, 30, 30)";  // the imported sheet's background
struct Colour {
    unsigned char red, green, blue;
};
inline constexpr Colour kBackColour{0, 0, 255};        // the box's background picture
inline constexpr Colour kChosenColour{0, 160, 0};      // the srcset candidate for one device pixel
inline constexpr Colour kFallbackColour{255, 255, 0};  // the img's src
inline constexpr Colour kPageRgb{200, 30, 30};

// Where the page puts them, in CSS pixels from the top left corner.
struct Point {
    int x, y;
};
inline constexpr Point kInBox{20, 20};
inline constexpr Point kInPicture{75, 15};
inline constexpr Point kOnPage{300, 200};

// A PNG picture of one colour.
std::string PlainPng(int width, int height, Colour colour);

class StyledSite {
public:
    StyledSite();
    ~StyledSite() { Stop(); }
    StyledSite(const StyledSite&) = delete;
    StyledSite& operator=(const StyledSite&) = delete;

    // The port it listens on, or 0 when it could not listen.
    int Port() const { return _port; }
    // "127.0.0.1:PORT".
    std::string Host() const { return "127.0.0.1:" + std::to_string(_port); }
    // Stops listening and waits for the serving thread; any later request fails.
    void Stop();
    // The paths asked for so far, escapes decoded.
    std::set<std::string> Asked() const;

private:
    struct Answer {
        std::string contentType;
        std::string body;
    };

    std::map<std::string, Answer> _answers;  // by path, escapes decoded
    httplib::Server _server;
    int _port = 0;
    std::thread _serving;
    mutable std::mutex _askedLock;
    std::set<std::string> _asked;
};

}  // namespace e2estyle
