/*
 * Each scanner finishes its own work on a block, or on the page's end, before its successor gets
 * it.
 */
#include "Kiv/src/Crawler/Scanner.h"

void Scanner::Feed(const char* data, std::size_t length) {
    Scan(std::string_view(data, length));
    if (_next)
        _next->Feed(data, length);
}

void Scanner::Finish() {
    OnFinish();
    if (_next)
        _next->Finish();
}
