#pragma once
// Qt hands an event that another thread posted to the user-interface thread
// under locks of its own, which the thread sanitizer cannot see (Qt is built
// without it). These two calls tell it so: what the posting thread did
// before posting happened before the event is looked at. Nothing in a build
// without the thread sanitizer.

#if defined(__SANITIZE_THREAD__)
#define KIV_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KIV_THREAD_SANITIZER 1
#endif
#endif

#ifdef KIV_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace WinQt {

// Just before the event goes to Qt's queue.
inline void MarkPosted([[maybe_unused]] const void* event) {
#ifdef KIV_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(event));
#endif
}

// Before the user-interface thread reads an event that may have been posted.
inline void MarkReceived([[maybe_unused]] const void* event) {
#ifdef KIV_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(event));
#endif
}

}  // namespace WinQt
