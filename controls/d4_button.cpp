/*
 * A pad with up to four clickable regions whose shapes come from mask pictures. region_at maps a
 * client point to a mask pixel and yields 1 to 4, or 0 for none. Mouse moves store that number as
 * the hovered region, and each paint calls compose to show the down picture inside it. The
 * region's command goes to the owner on the press, not on the release.
 */
#include "controls/d4_button.h"

#include "controls/control_class.h"
#include "platform/win/messages.h"
#include "platform/win/window_system.h"
#include "render/image_sources.h"
#include "render/pixel_round.h"

namespace controls {

namespace win = platform::win;
namespace gfx = platform::gfx;

namespace {

constexpr std::string_view kClassName = "CD4Button Class";
constexpr std::string_view kPropertyName = "CD4ButtonClass";

}  // namespace

CD4Button::CD4Button(int message, const SkinRef& skin, std::string_view up, std::string_view down,
                     const std::array<std::string, 4>& masks, const std::array<int, 4>& commands)
    : m_message(message),
      m_commands(commands),
      m_up(load_skin_picture(skin, up)),
      m_down(load_skin_picture(skin, down)),
      m_composed(std::make_unique<render::CHoldVmem>()),
      m_work(std::make_unique<render::CHoldVmem>()) {
    // An empty name leaves a null mask; region_at and compose both skip such a region.
    for (std::size_t i = 0; i < masks.size(); ++i)
        if (!masks[i].empty()) m_masks[i] = load_skin_picture(skin, masks[i]);
}

CD4Button::~CD4Button() { destroy_control_window(m_window, kPropertyName); }

bool CD4Button::create_window(win::Window owner) {
    if (m_window != win::Window::none) return true;
    m_window = create_control_window(this, kClassName, kPropertyName, "d4button", owner);
    if (m_window == win::Window::none) return false;
    m_owner = owner;
    // The size message of the creation came before the property was set.
    const win::Rect client = win::client_rect(m_window);
    m_client = {client.width(), client.height()};
    return true;
}

// Regions count from 1, so region 2 reads m_commands[1]. The result 0 means no command, and
// handle_press sends nothing for it.
int CD4Button::command(int region) const {
    return region >= 1 && region <= 4 ? m_commands[static_cast<std::size_t>(region - 1)] : 0;
}

// The scale comes from the widths and serves both axes, so the client area should keep the
// proportions of m_up. With a picture 128 wide in a client 64 wide, the point (20, 10) becomes
// (40, 20).
int CD4Button::region_at(win::Point client) const {
    if (m_client.width <= 0) return 0;
    const double scale = static_cast<double>(m_up->width()) / m_client.width;
    const int x = render::rnd(client.x * scale), y = render::rnd(client.y * scale);
    // Under capture, points outside the window arrive too, so the range is checked before any
    // pixel is read.
    if (x < 0 || x >= m_up->width() || y < 0 || y >= m_up->height()) return 0;
    // Where masks overlap, the lowest region wins. Every pixel that is not exactly white belongs
    // to the region.
    for (std::size_t i = 0; i < m_masks.size(); ++i) {
        const render::CHoldVmem* mask = m_masks[i].get();
        if (!mask || x >= mask->width() || y >= mask->height()) continue;
        if (mask->surface().pixel(x, y) != gfx::white) return static_cast<int>(i) + 1;
    }
    return 0;
}

// The resting pad with the pressed picture inside the hovered region only:
// AND the mask in (the region turns black), build the down picture masked
// to the region (inverted mask AND down) and OR it in.
void CD4Button::compose() {
    // Starting from the up picture each time removes the region shown before.
    render::vmem_copy(*m_composed, m_up.get());
    const render::CHoldVmem* mask =
        m_hover_region > 0 ? m_masks[static_cast<std::size_t>(m_hover_region - 1)].get() : nullptr;
    if (!mask) return;
    gfx::Canvas& composed = m_composed->canvas();
    // Per pixel, a black mask gives 0 here and then 0 OR down, which is down; a white mask keeps
    // up and then ORs in 0. Other mask values would mix bits of both pictures.
    composed.raster(mask->surface(), gfx::RasterOp::and_source);
    render::vmem_resize(*m_work, mask->width(), mask->height(), render::kVmemKeep, render::kVmemBlack);
    gfx::Canvas& work = m_work->canvas();
    work.raster(mask->surface(), gfx::RasterOp::copy_inverted);
    work.raster(m_down->surface(), gfx::RasterOp::and_source);
    composed.raster(m_work->surface(), gfx::RasterOp::or_source);
}

void CD4Button::handle_move(win::Point client, win::Param) {
    m_hover_region = region_at(client);
    // Capture lets a move off the pad clear the hover. The capture taken by a press is also given
    // back here, by the first move after the release that finds no region.
    if (!m_pressed) {
        if (m_hover_region > 0)
            win::set_capture(m_window);
        else if (win::capture() == m_window)
            win::release_capture();
    }
    win::invalidate(m_window);
}

void CD4Button::handle_press(win::Point client) {
    win::set_capture(m_window);
    const int region = region_at(client);
    const int command_number = command(region);
    m_pressed = true;
    m_press_point = client;
    // The state is set before the send, because the owner's handler may run inside this call.
    if (region > 0 && command_number > 0) win::send(m_owner, static_cast<win::MessageId>(m_message), command_number, 0);
}

win::Result CD4Button::procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    switch (id) {
    case win::msg::paint:
        if (auto* canvas = win::param_pointer<gfx::Canvas>(first)) {
            compose();
            const win::Rect client = win::client_rect(window);
            m_client = {client.width(), client.height()};
            canvas->draw_surface(m_composed->surface(), gfx::RectF(0, 0, client.width(), client.height()));
        }
        return 0;
    case win::msg::erase: return 1;
    case win::msg::size:
        // region_at divides by this width, so it has to follow each size change.
        m_client = win::unpack_size(second);
        win::invalidate(window);
        return 0;
    case win::msg::mouse_move: handle_move(win::unpack_point(second), first); return 0;
    case win::msg::left_press: handle_press(win::unpack_point(second)); return 0;
    case win::msg::left_release:
        // The pad rests after a release, even with the mouse still over a region, until the next
        // move.
        m_hover_region = 0;
        m_pressed = false;
        win::invalidate(window);
        return 0;
    default: return win::default_procedure(window, id, first, second);
    }
}

}  // namespace controls
