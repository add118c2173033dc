#pragma once
// An answer drawn from the registry, kept with the registry's mark taken
// just before it was read. While the registry shows the same mark nothing
// has been committed since, by any process, so the answer still holds: a
// reader then costs one look at the registry's version instead of its
// queries. Thread-safe.

#include <mutex>
#include <optional>

#include "Platform/Registry/RegistryService.h"

template <class Answer>
class KeptRegistryAnswer {
public:
    // The kept answer when it was read at mark.
    std::optional<Answer> Find(const Platform::RegistryMark& mark) {
        std::lock_guard<std::mutex> hold(_lock);
        if (_mark != mark)
            return std::nullopt;
        return _answer;
    }

    // answer must have been read after mark was taken.
    void Keep(const Platform::RegistryMark& mark, const Answer& answer) {
        std::lock_guard<std::mutex> hold(_lock);
        _mark = mark;
        _answer = answer;
    }

private:
    std::mutex _lock;
    std::optional<Platform::RegistryMark> _mark;
    Answer _answer{};
};
