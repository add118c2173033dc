#pragma once
// What the progress dialog (108) shows of a run: per channel row its state
// image and its size, and for the object being fetched its URL, the
// progress bar's position, the bytes received and the queue's length. A
// plain value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Kiv/src/SyncDialogs/SyncResources.h"

struct ProgressView {
    struct Row {
        int image = SyncPictures::eWaiting;
        // The written size of the channel's new data, once reported.
        std::optional<std::uint32_t> size;
        bool operator==(const Row&) const = default;
    };

    std::vector<Row> rows;
    // The row that started last, to be scrolled into view.
    std::optional<std::size_t> current;
    std::u16string url;
    int bar = 0;
    std::u16string bytes;
    std::u16string queue;
};
