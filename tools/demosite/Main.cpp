// kivdemosite: serves the generated demo site on 127.0.0.1 until stopped.
//   kivdemosite [--port N] [--pages N] [--images N] [--page-bytes N] [--image-bytes N]
// Prints the site's address ("http://127.0.0.1:PORT/") on its first line.

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/demosite/DemoSite.h"

namespace {

// On a match, i moves on to the value, so the caller's loop then steps past both words. A name
// without a value after it answers false and ends in the usage message. Text that is not a number
// reads as 0.
bool ReadOption(int argc, char** argv, int& i, const char* name, long& value) {
    if (std::strcmp(argv[i], name) != 0 || i + 1 >= argc)
        return false;
    value = std::strtol(argv[++i], nullptr, 10);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    demosite::SiteShape shape;
    long port = 0, pages = shape.pages, images = shape.images;
    long pageBytes = static_cast<long>(shape.pageBytes), imageBytes = static_cast<long>(shape.imageBytes);
    for (int i = 1; i < argc; ++i) {
        if (ReadOption(argc, argv, i, "--port", port) || ReadOption(argc, argv, i, "--pages", pages) ||
            ReadOption(argc, argv, i, "--images", images) ||
            ReadOption(argc, argv, i, "--page-bytes", pageBytes) ||
            ReadOption(argc, argv, i, "--image-bytes", imageBytes))
            continue;
        std::fprintf(
            stderr,
            "usage: kivdemosite [--port N] [--pages N] [--images N] [--page-bytes N] [--image-bytes N]\n");
        return 2;
    }
    // Page takes remainders by the page count, so there must be at least one page; zero images is
    // allowed and gives pages without pictures.
    shape.pages = pages > 0 ? static_cast<int>(pages) : 1;
    shape.images = images >= 0 ? static_cast<int>(images) : 0;
    shape.pageBytes = pageBytes > 0 ? static_cast<std::size_t>(pageBytes) : 1;
    shape.imageBytes = imageBytes > 0 ? static_cast<std::size_t>(imageBytes) : 1;

    httplib::Server server;
    server.set_tcp_nodelay(true);  // each answer goes out at once, not after the next acknowledgement
    // The pattern matches any path, leaving the choice to Answer. The shape is captured by
    // reference: it must outlive the server's run and stay unchanged while requests are handled.
    server.Get(".*", [&shape](const httplib::Request& request, httplib::Response& response) {
        std::optional<demosite::Response> answer = demosite::Answer(shape, request.path);
        if (!answer) {
            response.status = 404;
            response.set_content("<html><body>Not found</body></html>", "text/html");
            return;
        }
        response.status = answer->status;
        if (!answer->location.empty())
            response.set_header("Location", answer->location);
        response.set_content(answer->body, answer->contentType.c_str());
    });
    // Port 0, the default, lets the system pick a free port. Binding comes apart from listening so
    // that the real port is known in time to be printed.
    int bound = port > 0
                    ? (server.bind_to_port("127.0.0.1", static_cast<int>(port)) ? static_cast<int>(port) : -1)
                    : server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        std::fprintf(stderr, "kivdemosite: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::printf("http://127.0.0.1:%d/\n", bound);
    // Output to a pipe is buffered, and the next call blocks while the server runs, so without the
    // flush a program waiting for the address would not see it.
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
