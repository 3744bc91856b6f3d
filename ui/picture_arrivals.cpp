// Items' pictures come from the picture thread as window messages. The
// program's own folder is read before the child window exists: a picture
// decoded then is told once the window is there.
#include <mutex>

#include "platform/win/window_system.h"
#include "shelf/shelf.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

struct CHoldWind::PictureNotices {
    std::mutex mutex;
    win::Window window = win::Window::none;
    bool missed = false;
    bool gone = false;

    void tell() {
        std::lock_guard<std::mutex> lock(mutex);
        if (gone) return;
        if (window == win::Window::none) {
            missed = true;
            return;
        }
        win::post(window, wind_msg::pictures_ready);
    }
};

std::function<void()> CHoldWind::picture_ready_notice() {
    if (!m_picture_notices) m_picture_notices = std::make_shared<PictureNotices>();
    return [notices = m_picture_notices] { notices->tell(); };
}

void CHoldWind::direct_picture_notices(win::Window window) {
    if (!m_picture_notices) m_picture_notices = std::make_shared<PictureNotices>();
    std::lock_guard<std::mutex> lock(m_picture_notices->mutex);
    m_picture_notices->window = window;
    m_picture_notices->gone = window == win::Window::none;
    if (window != win::Window::none && m_picture_notices->missed) {
        m_picture_notices->missed = false;
        win::post(window, wind_msg::pictures_ready);
    }
}

void CHoldWind::handle_pictures_ready() {
    if (m_tana && m_tana->install_pictures()) redraw_all();
}

}  // namespace ui
