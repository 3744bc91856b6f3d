#include "controls/p_button.h"

#include "controls/command_ids.h"
#include "controls/control_class.h"
#include "platform/win/messages.h"
#include "platform/win/window_system.h"
#include "render/image_sources.h"
#include "render/pixel_round.h"

namespace controls {

namespace win = platform::win;
namespace gfx = platform::gfx;

namespace {

constexpr std::string_view kClassName = "CPButton Class";
constexpr std::string_view kPropertyName = "CPButtonClass";

}  // namespace

CPButton::CPButton(int command, const SkinRef& skin, std::string_view on_up, std::string_view off_up,
                   std::string_view on_down, std::string_view off_down)
    : m_message(static_cast<int>(kMsgCommand)),
      m_command(command),
      m_on_up(load_skin_picture(skin, on_up)),
      m_off_up(load_skin_picture(skin, off_up)),
      m_on_down(load_skin_picture(skin, on_down)),
      m_off_down(load_skin_picture(skin, off_down)) {}

CPButton::~CPButton() { destroy_control_window(m_window, kPropertyName); }

bool CPButton::create_window(win::Window owner) {
    if (m_window != win::Window::none) return true;
    m_window = create_control_window(this, kClassName, kPropertyName, "PushButton", owner);
    if (m_window == win::Window::none) return false;
    m_owner = owner;
    // The size message of the creation came before the property was set.
    const win::Rect client = win::client_rect(m_window);
    m_client = {client.width(), client.height()};
    return true;
}

const render::CHoldVmem& CPButton::current_picture() const {
    if (m_state) return m_hover ? *m_on_down : *m_on_up;
    return m_hover ? *m_off_down : *m_off_up;
}

bool CPButton::hit(win::Point client) const {
    const render::CHoldVmem& picture = current_picture();
    // A width of 0 would divide by zero below. The one factor from the widths serves both axes:
    // for a picture 200 wide in a client area 100 wide, the point (30, 10) is tested as (60, 20).
    if (m_client.width <= 0) return false;
    const double scale = static_cast<double>(picture.width()) / m_client.width;
    const int x = render::rnd(client.x * scale), y = render::rnd(client.y * scale);
    return x >= 0 && x <= picture.width() && y >= 0 && y <= picture.height();
}

void CPButton::handle_move(win::Point client) {
    const bool inside = hit(client);
    if (inside == m_hover) return;
    // Set before the capture calls, so that a capture_lost message caused by the release finds the
    // flag already false and does nothing more. While the pointer is inside, the capture keeps the
    // moves coming, so the one that leaves the picture is seen too.
    m_hover = inside;
    win::invalidate(m_window);
    if (inside)
        win::set_capture(m_window);
    else if (win::capture() == m_window)
        win::release_capture();
}

void CPButton::handle_press(win::Point client) {
    if (!hit(client)) return;
    m_state = m_state ? 0 : 1;
    win::invalidate(m_window);
    win::send(m_owner, static_cast<win::MessageId>(m_message), m_command, 0);
}

win::Result CPButton::procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    switch (id) {
    case win::msg::paint:
        if (auto* canvas = win::param_pointer<gfx::Canvas>(first)) {
            const win::Rect client = win::client_rect(window);
            m_client = {client.width(), client.height()};
            canvas->draw_surface(current_picture().surface(), gfx::RectF(0, 0, client.width(), client.height()));
        }
        return 0;
    case win::msg::erase: return 1;
    case win::msg::size:
        m_client = win::unpack_size(second);
        win::invalidate(window);
        return 0;
    case win::msg::mouse_move: handle_move(win::unpack_point(second)); return 0;
    case win::msg::left_press: handle_press(win::unpack_point(second)); return 0;
    case win::msg::capture_lost:
        if (m_hover) {
            m_hover = false;
            win::invalidate(window);
        }
        return 0;
    default: return win::default_procedure(window, id, first, second);
    }
}

}  // namespace controls
