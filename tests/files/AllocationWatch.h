#pragma once
// Sees the largest single allocation of the test binary made while a watch
// lives, so that a test can tell that corrupted input allocated nothing
// beyond what it justifies. One watch at a time.

#include <cstddef>

namespace test {

class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    std::size_t Largest() const;
};

}  // namespace test
