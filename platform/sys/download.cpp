/*
 * Fetches a URL into a file, or asks for its size and date, through libcurl functions reached by
 * pointers. Both entry points build a Request, which sets up one easy handle, and get a
 * DownloadStatus from outcome(). For a file, curl hands the body to write_body, which fills a
 * temporary file and notes trouble in a Sink; download_file reads that Sink afterwards to choose
 * the message. The rename to the destination comes last, after sync and close.
 */
#include "platform/sys/download.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/sys/curl_library.h"
#include "platform/text/codec.h"

namespace platform::sys {
namespace {

// How often a running transfer hands control back to its caller.
constexpr int kStepMilliseconds = 100;

// A time of 0 or less becomes 1 ms, since curl takes a timeout of 0 to mean its default rather
// than no time; 2.5 gives 2500.
long milliseconds(double seconds) { return static_cast<long>(std::max(seconds, 0.001) * 1000.0); }

// Owns one easy handle and its header list.
class Request {
public:
    // On failure the object still exists but handle() is null, and callers must test that before
    // anything else: lib() dereferences a pointer that may be null too.
    Request(const std::string& url, double timeout_seconds, double connect_seconds = 0)
        : m_lib(detail::curl_library(m_failure)) {
        if (m_lib == nullptr) return;
        m_curl = m_lib->easy_init();
        if (m_curl == nullptr) {
            m_failure = "no transfer handle";
            return;
        }
        auto timeout_ms = milliseconds(timeout_seconds);
        if (connect_seconds > 0) m_lib->easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(connect_seconds));
        m_headers = m_lib->slist_append(m_headers, "Cache-Control: no-cache");
        m_headers = m_lib->slist_append(m_headers, "Pragma: no-cache");
        m_lib->easy_setopt(m_curl, CURLOPT_URL, url.c_str());
        m_lib->easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "http,https");
        m_lib->easy_setopt(m_curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        m_lib->easy_setopt(m_curl, CURLOPT_FOLLOWLOCATION, 1L);
        m_lib->easy_setopt(m_curl, CURLOPT_MAXREDIRS, 5L);
        m_lib->easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, timeout_ms);
        m_lib->easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        // Curl keeps the pointer and does not copy the list, so m_headers has to live as long as
        // the handle uses it.
        m_lib->easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
        m_lib->easy_setopt(m_curl, CURLOPT_USERAGENT, "quirelta4817");
        m_lib->easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_error);
    }
    ~Request() {
        // The handle goes before the list it points to. Without a library both are null and m_lib
        // is not touched.
        if (m_curl) m_lib->easy_cleanup(m_curl);
        if (m_headers) m_lib->slist_free_all(m_headers);
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    CURL* handle() const { return m_curl; }
    // Why there is no handle.
    const std::string& failure() const { return m_failure; }
    const detail::CurlLibrary& lib() const { return *m_lib; }

    // Runs the request; fills code and message of a failure.
    DownloadStatus perform(const std::string& url) { return outcome(url, m_lib->easy_perform(m_curl)); }

    // Runs the request in steps, calling `between` about ten times a second
    // until it ends; false from it stops the transfer (and gives false).
    bool perform_in_steps(CURLcode& result, const std::function<bool()>& between) {
        CURLM* multi = m_lib->multi_init();
        // Without a multi handle the transfer still runs, but blocks to its end and `between` is
        // not called.
        if (multi == nullptr) {
            result = m_lib->easy_perform(m_curl);
            return true;
        }
        m_lib->multi_add_handle(multi, m_curl);
        result = CURLE_OK;
        bool stopped = false;
        int running = 1;
        auto last_step = std::chrono::steady_clock::now();
        while (running > 0) {
            if (m_lib->multi_perform(multi, &running) != CURLM_OK) {
                result = CURLE_OUT_OF_MEMORY;
                break;
            }
            if (running == 0) break;
            m_lib->multi_poll(multi, nullptr, 0, kStepMilliseconds, nullptr);
            // Data arriving wakes the poll early; the caller is asked at the
            // step's pace, not once per piece of data.
            const auto now = std::chrono::steady_clock::now();
            // Wake-ups 40, 90 and 130 ms after the last step lead to one call, at 130.
            if (now - last_step < std::chrono::milliseconds(kStepMilliseconds)) continue;
            last_step = now;
            if (between && !between()) {
                stopped = true;
                break;
            }
        }
        // The transfer's own result comes as a message from the multi handle. A stopped transfer
        // leaves none, so result stays CURLE_OK and the caller has to look at the return value as
        // well.
        int left = 0;
        while (CURLMsg* message = m_lib->multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == m_curl) result = message->data.result;
        }
        m_lib->multi_remove_handle(multi, m_curl);
        m_lib->multi_cleanup(multi);
        return !stopped;
    }

    DownloadStatus outcome(const std::string& url, CURLcode result) {
        DownloadStatus status;
        m_lib->easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status.http_code);
        if (result != CURLE_OK) {
            std::string reason = m_error[0] ? m_error : m_lib->easy_strerror(result);
            status.message = "cannot download " + url + ": " + reason;
        } else if (status.http_code < 200 || status.http_code > 299) {
            // Curl counts a 404 as a completed transfer, so the status has to be checked here.
            status.message = "cannot download " + url + ": HTTP " + std::to_string(status.http_code);
        } else {
            status.ok = true;
        }
        return status;
    }

private:
    // Has to stay declared before m_lib: members are initialised in this order, and curl_library()
    // writes its reason into this string while m_lib is being set.
    std::string m_failure;
    const detail::CurlLibrary* m_lib;
    CURL* m_curl = nullptr;
    curl_slist* m_headers = nullptr;
    char m_error[CURL_ERROR_SIZE] = {};
};

struct Sink {
    int fd = -1;
    int write_error = 0;
    std::uint64_t received = 0;
    std::uint64_t most = kMostDownloadBytes;
    bool too_large = false;
};

std::size_t write_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    std::size_t total = size * count;
    // Subtracting avoids the overflow a sum could have. With most 100 and received 90, a piece of
    // 10 fits and one of 11 is refused whole, before any of it is written.
    if (total > sink->most - sink->received) {
        sink->too_large = true;
        return 0;  // makes curl stop
    }
    std::size_t done = 0;
    while (done < total) {
        ssize_t n = ::write(sink->fd, data + done, total - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno; EIO keeps write_error non-zero so that
            // download_file sees it.
            sink->write_error = n < 0 ? errno : EIO;
            return 0;  // makes curl stop
        }
        done += static_cast<std::size_t>(n);
    }
    sink->received += total;
    return total;
}

// A new file is readable by everyone; a replaced one keeps its mode.
mode_t mode_for(const std::string& destination) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link gives 0644; the rename later replaces the
    // link itself.
    if (lstat(destination.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return 0644;
}

}  // namespace

DownloadStatus download_file(std::string_view url_text, std::string_view destination, const DownloadLimits& limits,
                             const DownloadProgress& progress) {
    std::string url = text::to_utf8(url_text);
    std::string target = text::to_utf8(destination);
    DownloadStatus status;
    Request request(url, limits.total_seconds, limits.connect_seconds);
    if (request.handle() == nullptr) {
        status.message = "cannot download " + url + ": " + request.failure();
        return status;
    }
    std::vector<char> temp_name(target.begin(), target.end());
    const char suffix[] = ".download-XXXXXX";
    // sizeof counts the closing zero, which mkostemp needs. It replaces the X's in place, and the
    // file lies in the destination's folder so that the rename stays within one file system.
    temp_name.insert(temp_name.end(), suffix, suffix + sizeof suffix);
    Sink sink;
    sink.most = limits.most_bytes;
    sink.fd = mkostemp(temp_name.data(), O_CLOEXEC);
    if (sink.fd < 0) {
        status.message = "cannot write " + text::to_cp932(target) + ": " + std::strerror(errno);
        return status;
    }
    std::string temp_path(temp_name.data());
    // mkostemp creates the file with mode 0600; fchmod sets the wanted mode without the umask.
    fchmod(sink.fd, mode_for(target));

    CURL* curl = request.handle();
    request.lib().easy_setopt(curl, CURLOPT_WRITEFUNCTION, write_body);
    request.lib().easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // A larger announced length is refused before any data comes.
    request.lib().easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                              static_cast<curl_off_t>(std::min<std::uint64_t>(limits.most_bytes, INT64_MAX)));
    CURLcode result = CURLE_OK;
    const bool finished = request.perform_in_steps(result, [&] {
        if (!progress) return true;
        curl_off_t total = -1;
        request.lib().easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        return progress(sink.received, static_cast<std::uint64_t>(std::max<curl_off_t>(total, 0)));
    });
    status = request.outcome(url, result);
    // These cases are tested before the others because an abort by write_body reaches outcome() as
    // a plain curl write error, and the Sink knows the real cause.
    if (sink.too_large || result == CURLE_FILESIZE_EXCEEDED) {
        status.ok = false;
        status.too_large = true;
        status.message = "cannot download " + url + ": larger than " + std::to_string(limits.most_bytes) +
                         " bytes, the most taken for it";
    } else if (!finished) {
        // A cancelled transfer carries CURLE_OK, so after a 2xx header outcome() has set ok, and
        // it must be cleared here.
        status.ok = false;
        status.message = "download of " + url + " cancelled";
    } else if (sink.write_error != 0) {
        status.ok = false;
        status.message = "cannot write " + text::to_cp932(target) + ": " + std::strerror(sink.write_error);
    }
    // The data is forced to disk before the rename, so that a crash cannot leave the new name on a
    // half-written file.
    if (status.ok && fsync(sink.fd) != 0) {
        status.ok = false;
        status.message = "cannot write " + text::to_cp932(target) + ": " + std::strerror(errno);
    }
    if (::close(sink.fd) != 0 && status.ok) {
        status.ok = false;
        status.message = "cannot write " + text::to_cp932(target) + ": " + std::strerror(errno);
    }
    if (status.ok && std::rename(temp_path.c_str(), target.c_str()) != 0) {
        status.ok = false;
        status.message = "cannot replace " + text::to_cp932(target) + ": " + std::strerror(errno);
    }
    if (!status.ok) ::unlink(temp_path.c_str());
    return status;
}

RemoteFileInfo query_remote_file(std::string_view url_text, double timeout_seconds) {
    std::string url = text::to_utf8(url_text);
    RemoteFileInfo info;
    Request request(url, timeout_seconds);
    if (request.handle() == nullptr) {
        info.status.message = "cannot ask for " + url + ": " + request.failure();
        return info;
    }
    CURL* curl = request.handle();
    request.lib().easy_setopt(curl, CURLOPT_NOBODY, 1L);
    request.lib().easy_setopt(curl, CURLOPT_FILETIME, 1L);
    info.status = request.perform(url);
    if (!info.status) return info;
    curl_off_t size = -1;
    if (request.lib().easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) == CURLE_OK && size >= 0)
        info.size = size;
    // Seconds since the epoch, -1 when unknown; FileTime counts nanoseconds, so 5 becomes
    // 5'000'000'000.
    curl_off_t modified = -1;
    if (request.lib().easy_getinfo(curl, CURLINFO_FILETIME_T, &modified) == CURLE_OK && modified >= 0)
        info.last_modified = static_cast<fs::FileTime>(modified) * 1'000'000'000;
    return info;
}

}  // namespace platform::sys
