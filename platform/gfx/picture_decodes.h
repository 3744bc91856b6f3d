// Pictures decoded off the window's thread: a decode can take a good part
// of a second (a large photo, a slow disk), and the window must keep
// drawing meanwhile. One worker takes the requests in order; what it
// decoded is handed to the request's `done`, on the worker, which hands it
// on to the window (by posting to its queue).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/gfx/image.h"
#include "platform/gfx/surface.h"

namespace platform::gfx {

struct PictureRequest {
    std::string path;  // CP932
    int fit_side = 0;  // 0: decoded whole (decode_file), else decode_file_fitted
    // A copy scaled to at most this size is kept (0: as decoded).
    int keep_width = 0;
    int keep_height = 0;
    // Set: the picture comes as `surface` instead, drawn opaque on this
    // colour, of exactly the kept size (0: as decoded).
    std::optional<Color> background;
    // With a background: that surface also comes encoded as PNG, for a
    // reduced copy to be written.
    bool encode_png = false;
};

struct DecodedPicture {
    std::optional<Image> image;
    std::optional<Surface> surface;
    std::string png;
    ImageSize declared;  // the size the file declares, when decoded fitted
    Status status;
};

// The decode a request asks for, on the calling thread (a shelf without a
// window).
DecodedPicture decode_now(const PictureRequest& request);
// Queues a decode; `done` runs on the worker thread once it is done.
void decode_later(PictureRequest request, std::function<void(DecodedPicture)> done);
// Whether a queued decode has not finished yet (its `done` included).
bool decodes_pending();
// How many queued decodes have finished so far (their `done` included).
std::uint64_t decodes_finished();
// Waits until every queued decode has finished: a scripted run uses it to
// meet the pictures' messages before its next step.
void wait_for_decodes();

// The size a picture file declares in its header, read without decoding;
// nullopt (with the reason) when the file cannot be read or tells none.
std::optional<ImageSize> declared_size_of_file(std::string_view cp932_path, Status* status = nullptr);
// The same, and refused (with the decoder's reason) when the decoder would
// refuse a picture of that size decoded to fit fit_side x fit_side.
std::optional<ImageSize> decodable_size_of_file(std::string_view cp932_path, int fit_side, Status* status = nullptr);

// Called on the decoding thread at every picture decode (tests see which
// threads decode); empty: none.
void set_decode_observer(std::function<void()> observer);

}  // namespace platform::gfx
