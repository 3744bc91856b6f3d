// Pictures decoded off the window's thread: a decode can take a good part
// of a second (a large photo, a slow disk), and the window must keep
// drawing meanwhile. One worker takes the requests in order; what it
// decoded is handed to the request's `done`, on the worker, which hands it
// on to the window (by posting to its queue).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/gfx/image.h"

namespace platform::gfx {

struct PictureRequest {
    std::string path;  // CP932
    int fit_side = 0;  // 0: decoded whole (decode_file), else decode_file_fitted
    // A copy scaled to at most this size is kept (0: as decoded).
    int keep_width = 0;
    int keep_height = 0;
};

struct DecodedPicture {
    std::optional<Image> image;
    ImageSize declared;  // the size the file declares, when decoded fitted
    Status status;
};

// Queues a decode; `done` runs on the worker thread once it is done.
void decode_later(PictureRequest request, std::function<void(DecodedPicture)> done);
// Whether a queued decode has not finished yet (its `done` included).
bool decodes_pending();
// Waits until every queued decode has finished: a scripted run uses it to
// meet the pictures' messages before its next step.
void wait_for_decodes();

// The size a picture file declares in its header, read without decoding;
// nullopt (with the reason) when the file cannot be read or tells none.
std::optional<ImageSize> declared_size_of_file(std::string_view cp932_path, Status* status = nullptr);

// Called on the decoding thread at every picture decode (tests see which
// threads decode); empty: none.
void set_decode_observer(std::function<void()> observer);

}  // namespace platform::gfx
