/*
 * Decodes picture files, at once or on a single background thread, and reads the size a file
 * declares without decoding it. A request given to decode_later waits in the worker's queue, goes
 * through decode_now, and its result is passed to the callback on the worker's thread. One mutex
 * guards the queue, the counts and the stop flag, and is released during the decode and the
 * callback. The size queries run on the calling thread, and the decode observer has a mutex of its
 * own.
 */
#include "platform/gfx/picture_decodes.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/gfx/canvas.h"
#include "platform/gfx/detail/decode_observer.h"
#include "platform/gfx/image_encoder.h"
#include "platform/gfx/image_header.h"

namespace platform::gfx {

namespace {

struct Job {
    PictureRequest request;
    std::function<void(DecodedPicture)> done;
};

// The decoded picture drawn opaque on the request's background, at the
// kept size.
void put_on_background(const PictureRequest& request, DecodedPicture& out) {
    const Image& image = *out.image;
    // Each side falls back to the image's own by itself: an 800x600 image with keep_width 400 and
    // keep_height 0 becomes 400x600, so proportion is the caller's concern.
    const int w = request.keep_width > 0 ? request.keep_width : image.width();
    const int h = request.keep_height > 0 ? request.keep_height : image.height();
    Surface surface(w, h);
    if (!surface.valid()) {
        out.image.reset();
        out.status = platform::fs::Status{false, 0, request.path + ": image too large for memory"};
        return;
    }
    {
        // The inner scope ends the canvas before the surface is encoded and moved away.
        Canvas canvas(surface);
        canvas.clear(*request.background);
        if (w == image.width() && h == image.height())
            canvas.draw_image(image, RectF(0, 0, w, h));
        else
            canvas.draw_image(image.scaled(w, h), RectF(0, 0, w, h));
    }
    // Frees the decoded pixels before the encoder needs memory for its own copy. `image` refers
    // into this optional and must not be used below.
    out.image.reset();
    if (request.encode_png) {
        // A copy that cannot be encoded is not written; the picture is shown.
        if (!encode_image(surface, ImageFormat::png, 80, out.png)) out.png.clear();
    }
    out.surface = std::move(surface);
}

}  // namespace

DecodedPicture decode_now(const PictureRequest& request) {
    DecodedPicture out;
    // On the worker's thread an exception that escaped would end the program, so a standard one is
    // turned into a failed result here.
    try {
        out.image = request.fit_side > 0
                        ? Image::decode_file_fitted(request.path, request.fit_side, &out.declared, &out.status)
                        : Image::decode_file(request.path, &out.status);
        if (out.image && request.background) {
            put_on_background(request, out);
        } else if (out.image && request.keep_width > 0 && request.keep_height > 0 &&
                   (out.image->width() > request.keep_width || out.image->height() > request.keep_height)) {
            // Without a background the picture is only ever shrunk, each side on its own: 800x600
            // with a kept size of 400x1000 gives 400x600.
            const int w = std::min(out.image->width(), request.keep_width);
            const int h = std::min(out.image->height(), request.keep_height);
            out.image = out.image->scaled(w, h);
        }
    } catch (const std::exception&) {
        // Allocation: the picture is refused as one too large.
        out.image.reset();
        out.surface.reset();
        out.png.clear();
        out.status = platform::fs::Status{false, 0, request.path + ": image too large for memory"};
    }
    return out;
}

namespace {

// One worker, started with the first request and stopped (after the decode
// under way) when the program ends.
class Worker {
public:
    // Jobs still queued are dropped without their callbacks being called. The flag is set under
    // the mutex so that the worker cannot miss it between testing its condition and going to
    // sleep.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
            m_jobs.clear();
        }
        m_wake.notify_all();
        // Joined with the mutex released, since the worker has to take it again after its decode
        // before it can see the flag.
        if (m_thread.joinable()) m_thread.join();
    }

    void add(Job job) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(job));
            ++m_pending;
            // Started by the first job only, as the thread stays joinable until the destructor. It
            // blocks on the mutex until this scope ends.
            if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_all();
    }

    // Counts queued jobs and the one under way, which stays pending until its callback has
    // returned.
    bool pending() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pending > 0;
    }

    std::uint64_t finished() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_finished;
    }

    // Must not be called from a job's callback: that job is itself still pending, so the wait
    // would never end.
    void wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return m_pending == 0; });
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            // Tested before the queue is looked at, so stopping takes precedence over waiting
            // jobs.
            if (m_stop) return;
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Released for the slow part, so that other threads can add jobs or ask for the
            // counts, and a callback may itself queue another decode.
            lock.unlock();
            DecodedPicture picture = decode_now(job.request);
            if (job.done) job.done(std::move(picture));
            // Destroys the callback and what it captured before the job counts as finished, so
            // none of it is left in the job once wait returns.
            job = Job{};
            lock.lock();
            ++m_finished;
            if (--m_pending == 0) m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    int m_pending = 0;
    std::uint64_t m_finished = 0;
    bool m_stop = false;
    std::thread m_thread;
};

// Created on first use, even by a mere query, which starts no thread; destroyed at program exit,
// where the destructor joins the thread.
Worker& worker() {
    static Worker instance;
    return instance;
}

std::mutex g_observer_mutex;
std::function<void()> g_observer;

}  // namespace

void decode_later(PictureRequest request, std::function<void(DecodedPicture)> done) {
    worker().add(Job{std::move(request), std::move(done)});
}

bool decodes_pending() { return worker().pending(); }

std::uint64_t decodes_finished() { return worker().finished(); }

void wait_for_decodes() { worker().wait(); }

namespace {

// Where every header but a TIFF's (whose directory may stand anywhere) is
// found: a JPEG's frame header follows its metadata segments.
constexpr std::size_t kHeaderBytes = 256 * 1024;

// The declared size from the file's beginning where that alone tells it
// (the headers are read front to back, so a size found in the beginning is
// the one the whole file gives), else from the whole file.
std::optional<DeclaredSize> declared_size_read(std::string_view cp932_path, Status& read, PictureFormat& format) {
    namespace fs = platform::fs;
    std::string bytes;
    read = fs::read_file_head(cp932_path, bytes, kHeaderBytes, fs::FinalLink::follow, fs::kMostPictureBytes);
    if (!read) return std::nullopt;
    format = picture_format(bytes);
    // A head shorter than the limit is the complete file, so a missing size is final. A file of
    // exactly 262144 bytes cannot be told from a longer one and goes on below.
    if (bytes.size() < kHeaderBytes) return declared_image_size(bytes);  // the whole file
    if (format != PictureFormat::tiff) {
        // Finds nothing when, for example, a JPEG's metadata runs past the head; the whole file is
        // then read.
        if (std::optional<DeclaredSize> declared = declared_image_size(bytes)) return declared;
    }
    read = fs::read_file(cp932_path, bytes, fs::FinalLink::follow, fs::kMostPictureBytes);
    if (!read) return std::nullopt;
    return declared_image_size(bytes);
}

// The declared size and the format; nullopt with the reason in `status`.
std::optional<ImageSize> declared_size_and_format(std::string_view cp932_path, Status& status, PictureFormat& format) {
    Status read;
    const std::optional<DeclaredSize> declared = declared_size_read(cp932_path, read, format);
    if (!read) {
        status = read;
        return std::nullopt;
    }
    // A PNG's four-byte side can reach 4294967295, more than an int holds; the bound of 1000000000
    // keeps the casts below in range.
    if (!declared || declared->width <= 0 || declared->height <= 0 || declared->width > 1000000000 ||
        declared->height > 1000000000) {
        status = Status{false, 0, std::string(cp932_path) + ": the picture declares no size"};
        return std::nullopt;
    }
    status = Status{};
    return ImageSize{static_cast<int>(declared->width), static_cast<int>(declared->height)};
}

}  // namespace

std::optional<ImageSize> declared_size_of_file(std::string_view cp932_path, Status* status) {
    Status read;
    PictureFormat format = PictureFormat::none;
    std::optional<ImageSize> declared = declared_size_and_format(cp932_path, read, format);
    if (status) *status = read;
    return declared;
}

std::optional<ImageSize> decodable_size_of_file(std::string_view cp932_path, int fit_side, Status* status) {
    Status read;
    PictureFormat format = PictureFormat::none;
    const std::optional<ImageSize> declared = declared_size_and_format(cp932_path, read, format);
    // The declared size is known here, but the failure put in `read` makes the function return
    // nothing and tells the caller why.
    if (declared && Image::too_large_to_decode(format, declared->width, declared->height, fit_side))
        read = Status{false, 0,
                      std::string(cp932_path) + ": image too large: " + std::to_string(declared->width) + "x" +
                          std::to_string(declared->height)};
    if (status) *status = read;
    if (!read) return std::nullopt;
    return declared;
}

// Replaces the observer set before; an empty function removes it.
void set_decode_observer(std::function<void()> observer) {
    std::lock_guard<std::mutex> lock(g_observer_mutex);
    g_observer = std::move(observer);
}

namespace detail {

void notify_decode_observer() {
    std::function<void()> observer;
    {
        // Copied under the mutex and called outside it, so an observer may call
        // set_decode_observer without deadlock. One that has just been replaced may therefore
        // still run once more.
        std::lock_guard<std::mutex> lock(g_observer_mutex);
        observer = g_observer;
    }
    if (observer) observer();
}

}  // namespace detail

}  // namespace platform::gfx
