#pragma once
// What a crawl tells about its progress, object by object; implemented by
// whoever shows a run (the synchronization dialog, kivctl). Called on the
// crawl's thread only; the receiver must outlive the crawl.

#include <cstddef>
#include <cstdint>
#include <string>

class ProgressReceiver {
public:
    virtual ~ProgressReceiver() = default;
    // The number of items still waiting.
    virtual void QueueLength(std::size_t waiting) = 0;
    // The URL now being handled.
    virtual void CurrentUrl(const std::u16string& url) = 0;
    // Bytes of the current object received so far, and its announced length
    // (0 when not announced).
    virtual void Bytes(std::uint32_t received, std::uint32_t announced) = 0;
    // The current item is finished, successfully or not; written: the size
    // of the channel's new data so far.
    virtual void ObjectDone(std::uint32_t written) = 0;
};
