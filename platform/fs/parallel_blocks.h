// Work on the elements [0, count) done in blocks by the calling thread and up
// to a few more threads, all of which end before the call returns. For work
// whose elements are independent of each other; below `least` elements, or
// where no thread can be had, the calling thread does it all. Kept in the
// lowest layer every user of it sees (the folder scan, the key file store,
// the shelf).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::fs {

template <typename Work>  // void(std::size_t begin, std::size_t end)
void in_parallel_blocks(std::size_t count, std::size_t block, std::size_t least, unsigned most_threads, Work work) {
    if (count < least || most_threads <= 1) {
        work(std::size_t{0}, count);
        return;
    }
    std::atomic<std::size_t> next{0};
    auto take_blocks = [&] {
        for (;;) {
            const std::size_t begin = next.fetch_add(block);
            if (begin >= count) return;
            work(begin, std::min(begin + block, count));
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto blocks = static_cast<unsigned>((count + block - 1) / block);
    const unsigned threads = std::min({most_threads, cores, blocks});
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(take_blocks);
        } catch (const std::system_error&) {
            break;  // the threads there are do the work
        }
    }
    take_blocks();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace platform::fs
