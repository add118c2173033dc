#pragma once
// A source over a constant text: the status pages. The text is not owned and
// must remain live while the source points at it (the pages are constants).

#include <string_view>

#include "handler/DataSource.h"

class TextSource final : public DataSource {
public:
    // Points the source at text from its start.
    void PointAt(std::string_view text) {
        _text = text;
        _position = 0;
    }
    HRESULT Read(void* buffer, ULONG capacity, ULONG* count) override {
        return ReadFromMemory(_text.data(), _text.size(), _position, buffer, capacity, count);
    }
    ULONG Size() const override { return static_cast<ULONG>(_text.size()); }

private:
    std::string_view _text;
    std::size_t _position = 0;
};
