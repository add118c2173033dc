#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <new>

#include "Platform/MessageBox/MessageBox.h"
#include "TestSupport.h"

namespace {

// The allocator's last resort on the process's only thread: the box, and
// the end of the process with code 1 (a thread that merely left would have
// ended it with 0).
TEST(OutOfMemoryDeathTest, ShowsTheBoxAndEndsWithExitCodeOne) {
    if (test::kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's allocator reports exhaustion itself";
    EXPECT_EXIT(
        {
            Platform::SetMessageShower([](const Platform::MessageRequest& r) {
                std::fprintf(stderr, "[%s|%d|%d]", std::string(r.text.begin(), r.text.end()).c_str(),
                             static_cast<int>(r.buttons), static_cast<int>(r.caption.size()));
                return Platform::MessageAnswer::eOk;
            });
            volatile std::size_t huge = std::numeric_limits<std::size_t>::max() / 2;
            void* never = ::operator new(huge);
            std::printf("%p\n", never);
        },
        ::testing::ExitedWithCode(1), "\\[out of memory\\|0\\|0\\]");
}

}  // namespace
