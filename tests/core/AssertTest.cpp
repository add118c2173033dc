/*
 * Checks that a failed Assert shows a message with its place and condition and then ends the
 * process.
 */
#include <gtest/gtest.h>

#include "Platform/Base/Assert.h"
#include "Platform/MessageBox/MessageBox.h"

namespace {

TEST(AssertDeathTest, ShowsTheCheckAndEndsWithNonZeroCode) {
    EXPECT_EXIT(
        {
            Platform::SetMessageShower([](const Platform::MessageRequest& r) {
                fprintf(stderr, "[%s|%d|%d]", std::string(r.text.begin(), r.text.end()).c_str(),
                        static_cast<int>(r.buttons), static_cast<int>(r.caption.size()));
                // The answer plays no part: even after Retry the process ends with
                // kAssertionExitCode.
                return Platform::MessageAnswer::eRetry;
            });
            int size = 0;
            Assert(size > 0);
        },
        ::testing::ExitedWithCode(Platform::kAssertionExitCode),
        "AssertTest.cpp:[0-9]+ assertion failure:\nsize > 0\\|4\\|0");
}

}  // namespace
