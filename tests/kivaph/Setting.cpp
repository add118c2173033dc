#include "HandlerLibrary.h"

namespace {
// gtest owns and runs it before the first test.
::testing::Environment* const kSetting = ::testing::AddGlobalTestEnvironment(new kivaph_test::HandlerSetting);
}  // namespace
