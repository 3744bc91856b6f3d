#include "controls/r_button.h"

#include <cmath>

#include "controls/command_ids.h"
#include "controls/control_class.h"
#include "controls/text_cut.h"
#include "platform/win/messages.h"
#include "platform/win/window_system.h"
#include "render/image_sources.h"
#include "render/pixel_round.h"
#include "render/text_drawing.h"

namespace controls {

namespace win = platform::win;
namespace gfx = platform::gfx;

namespace {

constexpr std::string_view kClassName = "CRButton Class";
constexpr std::string_view kPropertyName = "CRButtonClass";

}  // namespace

CRButton::CRButton(int text_colour, int message, const SkinRef& skin, std::string_view up, std::string_view down,
                   std::string_view over)
    : m_text_colour(text_colour),
      m_message(message),
      m_list(std::make_unique<render::CHoldVmem>()),
      m_up(load_skin_picture(skin, up)),
      m_down(load_skin_picture(skin, down)),
      m_over(load_skin_picture(skin, over)) {}

CRButton::~CRButton() { destroy_control_window(m_window, kPropertyName); }

bool CRButton::create_window(win::Window owner) {
    if (m_window != win::Window::none) return true;
    m_window = create_control_window(this, kClassName, kPropertyName, "crbutton", owner);
    if (m_window == win::Window::none) return false;
    m_owner = owner;
    return true;
}

int CRButton::add_entry(int value, std::string_view text) {
    if (entry_count() >= kRadioEntryLimit) return -1;
    m_values.push_back(value);
    m_texts.push_back(cut_text(text, kRadioTextLimit));
    render::vmem_resize(*m_list, m_up->width(), m_up->height() * entry_count(), render::kVmemKeep, render::kVmemWhite);
    return entry_count() - 1;
}

int CRButton::entry_at(win::Point client) const {
    if (m_window == win::Window::none || m_values.empty()) return -1;
    const win::Rect area = win::client_rect(m_window);
    if (!area.contains(client)) return -1;
    // The list is stretched to the window, so the row comes from the share of the window height:
    // with 3 entries in a height of 120, y = 50 gives 1.25 and so index 1. The caller gets the
    // value stored there, so a negative value would read as no entry.
    const int index = static_cast<int>(std::floor(static_cast<double>(client.y) / area.height() * entry_count()));
    if (index < 0 || index >= entry_count()) return -1;
    return m_values[static_cast<std::size_t>(index)];
}

void CRButton::draw_list() {
    const int h = m_up->height();
    const int t = render::rnd(h * 2.0 / 3.0);
    gfx::Canvas& canvas = m_list->canvas();
    for (int i = 0; i < entry_count(); ++i) {
        const int value = m_values[static_cast<std::size_t>(i)];
        const render::CHoldVmem* picture = m_up.get();
        if (value == m_selected)
            picture = m_down.get();
        else if (value == m_hover)
            picture = m_over.get();
        canvas.copy_surface(picture->surface(), 0, i * h);
        render::draw_text(canvas, m_texts[static_cast<std::size_t>(i)], render::kGothicFace, 1, 0.6 * h, t / 4 + i * h,
                          t, m_text_colour);
    }
}

void CRButton::handle_move(win::Point client, win::Param flags) {
    if (flags & (win::mouse_flag::left | win::mouse_flag::right)) return;
    m_hover = entry_at(client);
    win::invalidate(m_window);
    // The capture lets the control notice the pointer leaving. The move that finds no entry gives
    // it back below, and the next move over an entry takes it again.
    if (!m_captured) {
        win::set_capture(m_window);
        m_captured = true;
    }
    if (m_hover < 0) {
        if (win::capture() == m_window) win::release_capture();
        m_captured = false;
    }
}

void CRButton::handle_left_press(win::Point client) {
    if (m_right_held) return;
    win::set_capture(m_window);
    // The flags must be set before the send: if the owner opens a menu that takes the capture
    // meanwhile, handle_capture_lost clears them, and setting them afterwards would leave the
    // button held.
    m_captured = true;
    m_left_held = true;
    // A press that meets no entry clears the selection and sends nothing.
    m_selected = entry_at(client);
    win::invalidate(m_window);
    if (m_selected >= 0) win::send(m_owner, static_cast<win::MessageId>(m_message), m_selected, 0);
}

void CRButton::handle_right_press(win::Point client) {
    if (m_left_held) return;
    win::set_capture(m_window);
    m_captured = true;
    m_right_held = true;
    const int value = entry_at(client);
    if (value >= 0) win::send(m_owner, static_cast<win::MessageId>(m_message), value - kRightClickOffset, 0);
}

void CRButton::handle_release(bool left) {
    m_hover = -1;
    if (win::capture() == m_window) win::release_capture();
    m_captured = false;
    (left ? m_left_held : m_right_held) = false;
    win::invalidate(m_window);
}

// Another window took the pointer (a menu that the press opened): the
// release will not come here, so nothing stays lit or held.
void CRButton::handle_capture_lost() {
    m_captured = false;
    m_left_held = false;
    m_right_held = false;
    if (m_hover >= 0) {
        m_hover = -1;
        win::invalidate(m_window);
    }
}

win::Result CRButton::procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    switch (id) {
    case win::msg::paint:
        if (auto* canvas = win::param_pointer<gfx::Canvas>(first); canvas && !m_values.empty()) {
            draw_list();
            const win::Rect client = win::client_rect(window);
            canvas->draw_surface(m_list->surface(), gfx::RectF(0, 0, client.width(), client.height()));
        }
        return 0;
    case win::msg::size: win::invalidate(window); return 0;
    case win::msg::mouse_move: handle_move(win::unpack_point(second), first); return 0;
    case win::msg::left_press: handle_left_press(win::unpack_point(second)); return 0;
    case win::msg::right_press: handle_right_press(win::unpack_point(second)); return 0;
    case win::msg::left_release: handle_release(true); return 0;
    case win::msg::right_release: handle_release(false); return 0;
    case win::msg::capture_lost: handle_capture_lost(); return 0;
    default: return win::default_procedure(window, id, first, second);
    }
}

}  // namespace controls
