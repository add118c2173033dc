#pragma once
// A source over a text made for one answer (the index page, a served style
// sheet), which it owns.

#include <string>

#include "handler/DataSource.h"

class IndexPageSource final : public DataSource {
public:
    explicit IndexPageSource(std::string page) : _page(std::move(page)) {}
    HRESULT Read(void* buffer, ULONG capacity, ULONG* count) override {
        return ReadFromMemory(_page.data(), _page.size(), _position, buffer, capacity, count);
    }
    ULONG Size() const override { return static_cast<ULONG>(_page.size()); }

private:
    std::string _page;
    std::size_t _position = 0;
};
