#pragma once
// A small generated web site for demonstrations and benchmarks: pages that
// link to each other, inline images, a file, a redirect and a meta refresh.
// Every object is generated from its number, so a run is repeatable.

#include <cstddef>
#include <optional>
#include <string>

namespace demosite {

struct SiteShape {
    int pages = 30;                 // /page/0.html .. /page/N-1.html; /index.html is page 0
    int images = 20;                // /img/0.gif .. /img/M-1.gif
    std::size_t pageBytes = 4000;   // approximate size of a page
    std::size_t imageBytes = 3000;  // approximate size of an image
    int linksPerPage = 4;
    int imagesPerPage = 2;
};

struct Response {
    int status = 200;
    std::string contentType;
    std::string body;
    std::string location;  // for redirects
};

// The response for a request path, or nothing for an unknown path (404).
std::optional<Response> Answer(const SiteShape& shape, const std::string& path);

}  // namespace demosite
