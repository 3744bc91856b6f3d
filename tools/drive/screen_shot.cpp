/*
 * Builds one picture from the frame's window image and the images of the shown popups, then
 * encodes it as a PNG at the given path. It stops at the first failure with a message in the error
 * argument, which success leaves untouched.
 */
#include "tools/drive/screen_shot.h"

#include "controls/hold_popup.h"
#include "platform/gfx/image_encoder.h"
#include "platform/win/window_system.h"
#include "tools/drive/popup_view.h"

namespace drive {

namespace win = platform::win;

bool write_screen_shot(win::Window frame, const std::string& path, std::string& error) {
    platform::gfx::Surface picture = win::window_image(frame);
    if (!picture.valid() || picture.width() == 0) {
        error = "the frame shows nothing to take a picture of";
        return false;
    }
    const win::Point origin = win::client_to_screen(frame, {0, 0});
    // Popup rectangles are in screen coordinates, so the frame's client origin is subtracted: left
    // 130 with an origin of 100 lands at x 30.
    for (const controls::CHoldPopup* popup : shown_popups()) {
        const platform::gfx::Surface image = win::window_image(popup->window());
        const win::Rect r = win::window_rect(popup->window());
        picture.copy_from(image, r.left - origin.x, r.top - origin.y);
    }
    const platform::fs::Status status = platform::gfx::write_image_file(picture, path, platform::gfx::ImageFormat::png);
    if (!status) {
        error = "cannot write " + path + ": " + status.message;
        return false;
    }
    return true;
}

}  // namespace drive
