#pragma once
// The web site that the reading tests synchronize, served on 127.0.0.1 on a
// port the system picks: a start page with two pictures (one linked
// relatively, one absolutely) and links of the kinds that matter to a reader
// (relative, absolute, to a redirect, to a page that refreshes to another,
// with a query, with an escape, to a page that is not there), and their
// targets. The redirect's target and the refresh's target are linked from
// nowhere else, so a store holds them only when the crawler followed the two.

#include <httplib.h>

#include <map>
#include <string>
#include <thread>

namespace e2e {

inline constexpr const char* kChannelName = "Harbour news";

struct SitePage {
    const char* path;
    const char* title;
    const char* text;
};

inline constexpr SitePage kStartPage{"/news/index.html", "Harbour news", "Boats came in at dawn."};

// A link of the start page (its element id) and the page a reader ends on:
// the site's page, or the handler's status page where the site had none.
struct StartPageLink {
    const char* id;
    const char* what;
    SitePage target;
    bool onSite = true;
};

inline constexpr StartPageLink kStartPageLinks[] = {
    {"story", "a relative link", {"/news/story.html", "The fishing story", "Nets were full by noon."}},
    {"weather", "an absolute link", {"/news/weather.html", "Weather", "Fog lifts by evening."}},
    {"moved", "a link to a redirect", {"/news/arrived.html", "Arrived", "The moved story arrived safely."}},
    {"refresh", "a link to a meta refresh", {"/news/tide.html", "Tide table", "High water at six."}},
    {"query",
     "a link with a query of two words, written with an entity",
     {"/news/list.html?day=2&port=1", "Boats of the day", "Seven boats, two ferries."}},
    {"escaped",
     "a link with an escaped blank",
     {"/news/sea%20charts.html", "Sea charts", "Charts of the bay."}},
    {"gone",
     "a link to a page that the site did not have",
     {"/news/gone.html", "Document not available", "The document isn't available for off-line browsing."},
     false},
};

// A picture of the start page (its element id) with its size.
struct StartPagePicture {
    const char* id;
    const char* path;
    int width;
    int height;
};

inline constexpr StartPagePicture kStartPagePictures[] = {
    {"boat", "/news/pics/boat.gif", 3, 2},
    {"lark", "/pics/lark.gif", 4, 5},
};

// A GIF87a picture of one colour.
std::string PlainGif(int width, int height);

class LocalSite {
public:
    LocalSite();
    ~LocalSite() { Stop(); }
    LocalSite(const LocalSite&) = delete;
    LocalSite& operator=(const LocalSite&) = delete;

    // The port it listens on, or 0 when it could not listen.
    int Port() const { return _port; }
    // "127.0.0.1:PORT".
    std::string Host() const { return "127.0.0.1:" + std::to_string(_port); }
    // Stops listening and waits for the serving thread; any later request fails.
    void Stop();

private:
    struct Answer {
        int status;
        std::string contentType;
        std::string body;
        std::string location = "";
    };

    std::map<std::string, Answer> _answers;  // by request target
    httplib::Server _server;
    int _port = 0;
    std::thread _serving;
};

}  // namespace e2e
