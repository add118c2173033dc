#pragma once
// The common part of the page scanners: a state kept between blocks, so a
// page may be fed in any number of pieces, and an optional next scanner in
// a chain that sees every block after this one. Not thread-safe.

#include <cstddef>
#include <string_view>

class Scanner {
public:
    Scanner() = default;
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;
    virtual ~Scanner() = default;

    // Runs every byte of the block through this scanner, then hands the
    // block to the next one.
    void Feed(const char* data, std::size_t length);
    void Feed(std::string_view block) { Feed(block.data(), block.size()); }
    // Ends the page here and down the chain.
    void Finish();

    // next is not owned and must remain live while this scanner is fed;
    // nullptr ends the chain.
    void Chain(Scanner* next) { _next = next; }

protected:
    virtual void Scan(std::string_view block) = 0;
    virtual void OnFinish() {}

private:
    Scanner* _next = nullptr;
};
