#pragma once
// Whether Kiv's preferences want the picture menu shown: the number
// "Show initially splash window" in Kiv's key. Only a 4-byte number
// counts; a missing key or value, or one of another type, means no.

namespace starter {

bool IsSplashWanted();

}  // namespace starter
