// Downloads over HTTP(S). The caller names the whole URL; no host is built
// in. Nothing is served from a cache.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/fs/fs.h"

namespace platform::sys {

struct DownloadStatus {
    bool ok = false;
    long http_code = 0;      // 0 when no response arrived
    bool too_large = false;  // refused for its size (announced or received)
    std::string message;     // empty when ok
    explicit operator bool() const { return ok; }
};

// Called about ten times a second while the transfer runs, also while no
// data arrives (a silent server), so that a caller can keep a window
// responsive; total is 0 while unknown. Returning false stops the download
// (reported as cancelled).
using DownloadProgress = std::function<bool(std::uint64_t received, std::uint64_t total)>;

// The most one download takes unless its caller says less.
constexpr std::uint64_t kMostDownloadBytes = std::uint64_t{256} << 20;

// How long a transfer may take: to connect, and in all; and how large its
// data may be (a larger announced length is refused before any data comes,
// and the transfer ends at the first byte beyond it).
struct DownloadLimits {
    double connect_seconds = 10;
    double total_seconds = 60;
    std::uint64_t most_bytes = kMostDownloadBytes;
};

// Fetches `url` into `destination` (CP932 path). The data goes straight to
// the file as it arrives, under a temporary name beside the destination, and renamed over it only after a
// complete download with a 2xx answer; on any failure the destination is
// left as it was. A limit passed ends the transfer as a failure.
DownloadStatus download_file(std::string_view url, std::string_view destination, const DownloadLimits& limits,
                             const DownloadProgress& progress = {});

struct RemoteFileInfo {
    DownloadStatus status;
    std::int64_t size = -1;          // -1 when the server does not say
    fs::FileTime last_modified = 0;  // 0 when the server does not say
};

// Asks for the size and the last-modified time of `url` (a HEAD request).
RemoteFileInfo query_remote_file(std::string_view url, double timeout_seconds);

}  // namespace platform::sys
