#pragma once
// Where a page rewriter's output goes, and the sink that collects it into
// one text. Not thread-safe.

#include <cstddef>
#include <string>

class ByteSink {
public:
    virtual void Write(const char* bytes, std::size_t length) = 0;
    // The output is complete.
    virtual void Finish() = 0;

protected:
    ~ByteSink() = default;
};

// Appends everything to a text it owns.
class StringSink final : public ByteSink {
public:
    void Write(const char* bytes, std::size_t length) override { _text.append(bytes, length); }
    void Finish() override {}
    std::string& Text() { return _text; }

private:
    std::string _text;
};
