/*
 * One atomic counter, so threads can create and destroy objects without a lock.
 */
#include "handler/LiveObjects.h"

#include <atomic>

namespace {
std::atomic<std::int32_t> liveObjects{0};
}

void ObjectCreated() {
    ++liveObjects;
}

void ObjectDestroyed() {
    --liveObjects;
}

std::int32_t LiveObjectCount() {
    return liveObjects.load();
}
