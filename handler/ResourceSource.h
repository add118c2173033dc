#pragma once
// A source over one of the handler's pictures; a missing picture has size 0.
// The picture's bytes are constants of the library.

#include "handler/DataSource.h"
#include "handler/GifResources.h"

class ResourceSource final : public DataSource {
public:
    explicit ResourceSource(int number) : _resource(FindGifResource(number)) {}
    HRESULT Read(void* buffer, ULONG capacity, ULONG* count) override {
        return ReadFromMemory(_resource.bytes, _resource.size, _position, buffer, capacity, count);
    }
    ULONG Size() const override { return static_cast<ULONG>(_resource.size); }

private:
    GifResource _resource;
    std::size_t _position = 0;
};
