/*
 * Replaces the global operator new and delete with malloc and free, so that a live AllocationWatch
 * learns the largest single request. The forms of new pass their size to Record, directly or
 * through the scalar form, and it keeps the maximum in an atomic shared by all threads.
 */
#include "AllocationWatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};

void Record(std::size_t size) {
    if (!watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = largest.load();
    // A failed exchange reloads seen, so the loop ends once this size is stored or one at least as
    // large is.
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
}

}  // namespace

// The binary's allocator: malloc, with every request recorded while watched.
void* operator new(std::size_t size) {
    Record(size);
    // malloc(0) may return null, which would look like exhausted memory.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Record(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace test {

AllocationWatch::AllocationWatch() {
    // Cleared before recording starts, so that no size from this watch is lost.
    largest = 0;
    watching = true;
}

AllocationWatch::~AllocationWatch() {
    watching = false;
}

std::size_t AllocationWatch::Largest() const {
    return largest.load();
}

}  // namespace test
