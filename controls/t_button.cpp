#include "controls/t_button.h"

#include "controls/control_class.h"
#include "controls/text_cut.h"
#include "platform/text/codec.h"
#include "platform/win/messages.h"
#include "platform/win/window_system.h"
#include "render/image_sources.h"
#include "render/text_drawing.h"

namespace controls {

namespace win = platform::win;
namespace gfx = platform::gfx;

namespace {

constexpr std::string_view kClassName = "CTButton Class";
constexpr std::string_view kPropertyName = "CTButtonClass";

}  // namespace

// The label draws no picture, so the skin is not needed.
CTButton::CTButton(const SkinRef&) : m_text(platform::text::to_cp932("こんな感じ")) {}

CTButton::~CTButton() { destroy_control_window(m_window, kPropertyName); }

bool CTButton::create_window(win::Window owner) {
    if (m_window != win::Window::none) return true;
    m_window = create_control_window(this, kClassName, kPropertyName, "textbutton", owner);
    if (m_window == win::Window::none) return false;
    m_owner = owner;
    return true;
}

void CTButton::set_text(std::string_view text) {
    m_text = cut_text(text, kLabelTextLimit);
    if (m_window != win::Window::none) win::invalidate(m_window);
}

int CTButton::width_for_height(int height) const { return (static_cast<int>(m_text.size()) + 2) * (height / 2) / 2; }

win::Result CTButton::procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    switch (id) {
    case win::msg::paint:
        if (auto* canvas = win::param_pointer<gfx::Canvas>(first)) {
            const win::Rect client = win::client_rect(window);
            const int h = client.height();
            const int width = width_for_height(h);
            if (width != client.width()) {
                const win::Rect at = win::window_rect(window);
                win::move_window(window, {at.left, at.top, at.left + width, at.bottom});
                // This paint covers the old size only: the new one comes next.
                win::invalidate(window);
            }
            render::fill_rect(*canvas, 0, 0, width, h, m_background_colour);
            render::draw_text(*canvas, m_text, render::kGothicFace, 1, h / 4, h / 4, h / 2, m_text_colour);
        }
        return 0;
    case win::msg::erase: return 1;
    default: return win::default_procedure(window, id, first, second);
    }
}

}  // namespace controls
