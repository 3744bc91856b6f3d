/*
 * Lays out a list of rows, paints it into an off-screen surface and turns mouse and key messages
 * into one reported row id. Rows are added first; show then measures them, places the window
 * inside its owner, paints at once and takes capture and focus. Mouse and keys share
 * m_highlighted_row, and their choices meet in report, which records the id and sends it to the
 * owner. The movable flag splits the behaviour: without it the popup closes before reporting, with
 * it the popup stays open. The nested loops watch the state that close and report leave behind.
 * Progress texts go to a second surface, the snapshot, which is copied straight to the window.
 */
#include "controls/hold_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "controls/command_ids.h"
#include "controls/control_class.h"
#include "controls/text_cut.h"
#include "platform/text/codec.h"
#include "platform/win/messages.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "render/pixel_round.h"
#include "render/text_drawing.h"

namespace controls {

namespace win = platform::win;
namespace gfx = platform::gfx;
using render::rnd;

namespace {

constexpr std::string_view kClassName = "CHoldPopup Class";
constexpr std::string_view kPropertyName = "CHoldPopupClass";

// Marker fills by state, and the highlight colours.
constexpr gfx::Color kMarkerNoState = 0x6F6F6F;
constexpr gfx::Color kMarkerNoStateHighlighted = 0x80FFFF;
constexpr gfx::Color kMarkerOff = 0x000000;
constexpr gfx::Color kMarkerHalf = 0xFF80FF;
constexpr gfx::Color kMarkerOn = 0x8080FF;
constexpr gfx::Color kMarkerHighlight = 0x00FFFF;

// The corner that runs around the spinner's block; shared by all popups.
int g_spinner_step = 0;

const char* row_kind(int id) {
    if (id == kRowTitle) return "title";
    if (id == kRowSeparator) return "separator";
    if (id == kRowText) return "text";
    return "command";
}

// Maps a marker value to its fill by thresholds: -1 gives the no-state grey, 0 off, 0.5 half and 1
// on. Only the no-state fill changes with the highlight; draw_command_row puts a ring around the
// other markers instead, using the same -0.1 limit, so a row gets one sign or the other.
gfx::Color marker_fill(double value, bool highlighted) {
    if (value < -0.1) return highlighted ? kMarkerNoStateHighlighted : kMarkerNoState;
    if (value < 0.1) return kMarkerOff;
    if (value < 0.6) return kMarkerHalf;
    return kMarkerOn;
}

}  // namespace

CHoldPopup::CHoldPopup(int message)
    : m_message(message),
      m_drawing(std::make_unique<render::CHoldVmem>()),
      m_snapshot(std::make_unique<render::CHoldVmem>()) {}

CHoldPopup::~CHoldPopup() {
    if (m_window != win::Window::none) {
        // Detach the object from the window first, then give up the capture while the handle is
        // still valid.
        win::remove_property(m_window, kPropertyName);
        if (win::capture() == m_window) win::release_capture();
        win::destroy_window(m_window);
    }
}

bool CHoldPopup::create_window(win::Window owner) {
    if (m_window != win::Window::none) return true;
    if (!register_control_class<CHoldPopup>(kClassName, kPropertyName, control_class_options())) return false;
    // The rectangle is a placeholder of 64 by 64 pixels above the top of the screen; show computes
    // the real size and place.
    m_window = win::create_window(kClassName, "holdpopup", win::Style::popup, {0, -100, 64, -36}, owner);
    if (m_window == win::Window::none) return false;
    m_owner = owner;
    win::set_property(m_window, kPropertyName, this);
    return true;
}

// --- rows -------------------------------------------------------------------------

void CHoldPopup::clear() {
    m_rows.clear();
    // Positions start again from 0, so a first row added with advance 1 lies at position 1, one
    // text height below the top margin. Advances of 1, 0 and 0.5 give positions 1, 1 and 1.5.
    m_row_counter = 0;
    m_chosen_id = -1;
    m_last_choice = 0;
    m_highlighted_row = -1;
}

int CHoldPopup::add(int id, int colour, double marker, int x_offset, double advance, int min_grade,
                    std::string_view text) {
    // A refused row leaves the row counter alone, so the rows after it close up without a gap. A
    // following row with advance 0 then shares the line of the last row that was accepted.
    if (min_grade > m_grade) return -1;
    if (static_cast<int>(m_rows.size()) >= kPopupRowLimit) return -1;
    PopupRow row;
    row.id = id;
    row.colour = colour;
    row.marker = marker;
    row.x_offset = x_offset;
    row.position = m_row_counter + advance;
    row.min_grade = min_grade;
    row.text = cut_text(text, kPopupTextLimit);
    m_row_counter = row.position;
    m_rows.push_back(std::move(row));
    return static_cast<int>(m_rows.size()) - 1;
}

int CHoldPopup::find_row(int id) {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == id) {
            m_default_row = static_cast<int>(i);
            return m_default_row;
        }
    }
    return -1;
}

bool CHoldPopup::set_row_text(int index, std::string_view text) {
    if (index < 0 || index >= row_count()) return false;
    m_rows[static_cast<std::size_t>(index)].text = cut_text(text, kPopupTextLimit);
    return true;
}

bool CHoldPopup::set_row_marker(int index, double marker) {
    if (index < 0 || index >= row_count()) return false;
    m_rows[static_cast<std::size_t>(index)].marker = marker;
    return true;
}

std::string CHoldPopup::snapshot_text() const {
    std::string out;
    // The buffer holds only the numbers and the kind; the row's text is appended separately and so
    // is not limited by it.
    char head[96];
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const PopupRow& r = m_rows[i];
        std::snprintf(head, sizeof head, "%g %d %s %d ", r.position, r.x_offset, row_kind(r.id), r.id);
        out += head;
        if (r.id != kRowSeparator) out += r.text;
        if (static_cast<int>(i) == m_highlighted_row) out += " *";
        out += '\n';
    }
    return out;
}

// --- size and place ------------------------------------------------------------------

// The frame of the popup's picture lies within the margins: the last row
// and the longest text keep a margin of their own inside it.
constexpr int kFrameRoom = 4;

// Finds the smallest size that holds the rows, starting from a popup without any. With text height
// 24 and margins 8 and 4, a title of 10 bytes at offset 0 asks for 24 + 24 * 10 / 2 + 16 = 160
// pixels. A last row at position 3 asks for 24 * 4 + 8 = 104 in height. The frame room then makes
// these 164 and 108.
void CHoldPopup::compute_size() {
    const int h = m_text_height;
    int width = h + 2 * m_margin_x;
    double height = 2 * m_margin_y;
    for (const PopupRow& r : m_rows) {
        const int text_bytes = static_cast<int>(r.text.size());
        width = std::max(width, h + h * (text_bytes + r.x_offset) / 2 + 2 * m_margin_x);
        // Half-width letters of the face can be wider than half a text
        // height: a text that would pass the right edge widens the popup.
        if (r.id != kRowSeparator && !r.text.empty()) {
            // The text start repeats the formulas of row_place, and the two must change together,
            // or the measured width no longer fits what is drawn. In the example above the title
            // starts at 32; if its text measures 130 pixels it ends at 162, past 160, and the
            // width becomes 162 + 8 = 170.
            const int f = h * r.x_offset / 2;
            const int text_x = r.id == kRowText || r.id == kRowTitle
                                   ? h + m_margin_x + f
                                   : static_cast<int>(0.6 * h + 0.5) + f + m_margin_x + h / 2;
            const int text_end =
                static_cast<int>(std::ceil(text_x + render::text_width(r.text, render::kGothicFace, h)));
            if (text_end > width) width = text_end + m_margin_x;
        }
        height = std::max(height, h * (r.position + 1) + 2 * m_margin_y);
    }
    m_width = width + kFrameRoom;
    m_height = rnd(height) + kFrameRoom;
}

// Keeps the popup one text height away from the edges of the owner's client area, or of the work
// area when there is no owner window. The fitting is done in owner client coordinates, then turned
// back to screen coordinates for the move.
void CHoldPopup::place(int screen_x, int screen_y) {
    const int h = m_text_height;
    win::Rect area = win::work_area();
    win::Point at{screen_x, screen_y};
    if (win::is_window(m_owner)) {
        area = win::client_rect(m_owner);
        at = win::screen_to_client(m_owner, at);
    }
    // Right and bottom are fitted before left and top, so a popup too large for the area keeps its
    // top left corner in view. With text height 24, a right edge at 800 and a width of 300, a wish
    // for x 600 becomes 800 - 24 - 300 = 476.
    if (at.x + m_width > area.right - h) at.x = area.right - h - m_width;
    if (at.y + m_height > area.bottom - h) at.y = area.bottom - h - m_height;
    at.x = std::max(at.x, area.left + h);
    at.y = std::max(at.y, area.top + h);
    if (win::is_window(m_owner)) at = win::client_to_screen(m_owner, at);
    win::move_window(m_window, {at.x, at.y, at.x + m_width, at.y + m_height});
}

void CHoldPopup::show(int flag, int screen_x, int screen_y) {
    if (flag != 1) {
        hide();
        return;
    }
    if (!win::is_window(m_window)) return;
    // The size must be known before place can fit it, and m_shown must be set before the update
    // below, because paint draws nothing while it is false.
    compute_size();
    place(screen_x, screen_y);
    m_shown = true;
    win::show_window(m_window, win::Visibility::shown);
    win::bring_to_top(m_window);
    win::invalidate(m_window);
    win::update_window(m_window);
    win::set_capture(m_window);
    // The earlier focus is remembered only when the popup does not hold it already. Showing an
    // open popup again would otherwise store the popup itself as the window to return to.
    if (win::focus() != m_window) m_previous_focus = win::set_focus(m_window);
}

void CHoldPopup::hide() { close(); }

// Ends the showing but keeps the rows, the highlight and the last choice, so a caller may close
// first and report the highlighted row afterwards. m_shown is cleared before the capture is
// released, so a mouse move arriving from then on does not take it back.
void CHoldPopup::close() {
    m_pressed = false;
    m_moving = false;
    m_shown = false;
    if (win::capture() == m_window) win::release_capture();
    if (win::focus() == m_window)
        win::set_focus(win::is_window(m_previous_focus) ? m_previous_focus : win::Window::none);
    m_previous_focus = win::Window::none;
    if (win::is_window(m_window)) win::show_window(m_window, win::Visibility::hidden);
    m_movable = false;
    m_sticky = false;
    m_default_row = -1;
}

// Several rows can share a line, so the row that starts furthest right without passing the pointer
// wins. At text height 24, rows with offsets 0 and 10 start at 0 and 120: x 100 finds the first, x
// 150 the second. Both ends of a band count as inside; on the border between two rows with equal
// offsets the later one wins.
int CHoldPopup::hit_row(win::Point client) const {
    const int h = m_text_height;
    if (client.x < 0 || client.x > m_width || client.y < m_margin_y || client.y > m_height - m_margin_y)
        return m_default_row;
    int best = -1;
    int best_left = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const PopupRow& r = m_rows[i];
        const double band_top = m_margin_y + h * r.position;
        if (client.y < band_top || client.y > band_top + h) continue;
        const int left = h * r.x_offset / 2;
        if (left > client.x) continue;
        if (best < 0 || left >= best_left) {
            best = static_cast<int>(i);
            best_left = left;
        }
    }
    return best;
}

// --- loops ------------------------------------------------------------------------------

int CHoldPopup::run_menu(int screen_x, int screen_y) {
    // The last choice may be left from an earlier run, so only a changed report count proves that
    // this run chose something.
    const int reports_before = m_report_count;
    show(1, screen_x, screen_y);
    const win::Window popup = m_window;
    const bool served = win::run_modal([&] { return !m_shown || !win::is_window(popup); }, popup);
    if (!served) hide();
    return served && m_report_count != reports_before ? m_last_choice : 0;
}

int CHoldPopup::run_box(int screen_x, int screen_y) {
    // A positive last choice ends the loop, so an old one has to go first. Movable is set on each
    // run because closing clears it.
    m_last_choice = 0;
    m_movable = true;
    show(1, screen_x, screen_y);
    const win::Window popup = m_window;
    const bool served = win::run_modal([&] { return m_last_choice > 0 || !win::is_window(popup); }, popup);
    hide();
    return served ? std::max(m_last_choice, 0) : 0;
}

void CHoldPopup::pump() {
    if (win::is_window(m_window)) win::pump(m_window);
}

// --- progress boxes ------------------------------------------------------------------------

void CHoldPopup::snapshot() { render::vmem_copy(*m_snapshot, m_drawing.get()); }

void CHoldPopup::text_on_snapshot(int row, int column, std::string_view text) {
    // Rows count whole text heights and columns half ones. At text height 24 and top margin 4, row
    // 2 and column 5 land at x 60, y 52; the side margin is not added.
    const int h = m_text_height;
    render::draw_text_gdi(m_snapshot->canvas(), text, m_title_colour, render::kGothicFace, column * h / 2,
                          row * h + m_margin_y, h);
}

void CHoldPopup::text_on_snapshot_at(int row, int x, std::string_view text, std::string_view face) {
    const int h = m_text_height;
    render::draw_text_gdi(m_snapshot->canvas(), text, m_title_colour, face, x, row * h + m_margin_y, h);
}

void CHoldPopup::show_snapshot() {
    if (!win::is_window(m_window)) return;
    win::WindowDrawing drawing(m_window);
    // This bypasses paint and leaves the drawing surface untouched, so the next paint message
    // covers the snapshot with the plain rows again.
    drawing.canvas().copy_surface(m_snapshot->surface());
}

void CHoldPopup::spinner() {
    // The marks are two full-width characters each, with the corner in the left or right half.
    // Steps 0 and 1 draw on the upper line, 2 and 3 one text height lower, so the corner runs
    // clockwise. The conversion to CP932 happens once.
    static const std::string marks[4] = {platform::text::to_cp932("┏　"), platform::text::to_cp932("　┓"),
                                         platform::text::to_cp932("　┛"), platform::text::to_cp932("┗　")};
    const int step = g_spinner_step;
    g_spinner_step = (g_spinner_step + 1) % 4;
    const int h = m_text_height;
    const int y = m_margin_y + (step < 2 ? 0 : h);
    render::draw_text_gdi(m_snapshot->canvas(), marks[step], m_title_colour, render::kGothicFace, m_margin_x, y, h);
    show_snapshot();
}

// --- settings ------------------------------------------------------------------------------

void CHoldPopup::apply_look(const PopupLook& look, const render::CHoldVmem* background) {
    set_text_height(rnd(look.text_height));
    m_title_colour = look.title_colour;
    m_command_colour = look.command_colour;
    m_frame_colour = look.frame_colour;
    // Only the pointer is kept, so the picture has to outlive its use by paint or be replaced
    // before it goes.
    m_background = background;
}

// --- painting --------------------------------------------------------------------------------

void CHoldPopup::paint(gfx::Canvas& canvas) {
    // Composes the whole popup off screen and copies it in one step. The snapshot is only sized
    // here; its picture comes from snapshot(), which must therefore follow a paint to catch the
    // current rows.
    if (!m_shown) return;
    render::vmem_resize(*m_drawing, m_width, m_height, render::kVmemKeep, render::kVmemWhite);
    render::vmem_resize(*m_snapshot, m_width, m_height, render::kVmemKeep | render::kVmemNoClear, render::kVmemWhite);
    gfx::Canvas& target = m_drawing->canvas();
    if (m_background && m_background->width() > 0 && m_background->height() > 0)
        target.draw_surface(m_background->surface(), gfx::RectF(0, 0, m_width, m_height));
    draw_rows(target);
    canvas.copy_surface(m_drawing->surface());
}

// Command texts start further right than the marker square, titles and plain texts at one text
// height plus the margin. At text height 24, margin 8 and offset 0 that is 14 + 8 + 12 = 34 for a
// command and 32 for the others.
CHoldPopup::RowPlace CHoldPopup::row_place(const PopupRow& r) const {
    const int h = m_text_height;
    const int f = h * r.x_offset / 2;
    const bool command = r.id != kRowText && r.id != kRowSeparator && r.id != kRowTitle;
    return {rnd(h * r.position) + m_margin_y,
            command ? static_cast<int>(0.6 * h + 0.5) + f + m_margin_x + h / 2 : h + m_margin_x + f};
}

CHoldPopup::Room CHoldPopup::row_room() const {
    Room room{m_width, m_height};
    for (const PopupRow& r : m_rows) {
        const RowPlace place = row_place(r);
        // The tightest row decides. With height 108, text height 24 and a last row at position 3,
        // its top is 76 and 108 - 100 leaves 8 pixels. Separators and empty texts limit only the
        // bottom.
        room.bottom = std::min(room.bottom, m_height - (place.top + m_text_height));
        if (r.id == kRowSeparator || r.text.empty()) continue;
        const int text_end =
            static_cast<int>(std::ceil(place.text_x + render::text_width(r.text, render::kGothicFace, m_text_height)));
        room.right = std::min(room.right, m_width - text_end);
    }
    return room;
}

void CHoldPopup::draw_rows(gfx::Canvas& canvas) const {
    const int h = m_text_height;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const PopupRow& r = m_rows[i];
        const int top = row_place(r).top;
        const int f = h * r.x_offset / 2;
        const int text_x = row_place(r).text_x;
        const int own_or_title = r.colour < 0 ? m_title_colour : r.colour;
        switch (r.id) {
        case kRowText:
            if (!r.text.empty())
                render::draw_text(canvas, r.text, render::kGothicFace, 1, text_x, top, h, own_or_title);
            break;
        case kRowSeparator:
            // The line is inset equally on both sides: at width 200, margin 8 and offset 0 it
            // starts at 8 and is 184 wide.
            canvas.frame_rect(gfx::RectF(f + m_margin_x, top + h / 2, m_width - 2 * (m_margin_x + f), 2),
                              m_frame_colour);
            break;
        case kRowTitle:
            canvas.frame_rect(gfx::RectF(f + m_margin_x, top, m_width - 2 * (m_margin_x + f), h), m_frame_colour);
            render::draw_text(canvas, r.text, render::kGothicFace, 1, text_x, top, h, own_or_title);
            break;
        default: draw_command_row(canvas, r, static_cast<int>(i), top, f); break;
        }
    }
}

void CHoldPopup::draw_command_row(gfx::Canvas& canvas, const PopupRow& r, int index, int top, int offset) const {
    const int h = m_text_height;
    const bool highlighted = index == m_highlighted_row;
    // At text height 24 and margin 8 the square is 14 wide, starts at x 16 and sits 5 below the
    // row's top, which centres it and leaves 4 pixels before the text at 34.
    const int side = rnd(0.6 * h);
    const int x = rnd(h / 3.0 + m_margin_x) + offset;
    const int y = top + (h - side) / 2;
    canvas.fill_rect(gfx::RectF(x, y, side, side), marker_fill(r.marker, highlighted));
    canvas.frame_rect(gfx::RectF(x, y, side, side), m_frame_colour);
    if (highlighted && r.marker >= -0.1)
        canvas.frame_rect(gfx::RectF(x - 1, y - 1, side + 2, side + 2), kMarkerHighlight);
    const int text_x = row_place(r).text_x;
    render::draw_text(canvas, r.text, render::kGothicFace, 1, text_x, top, h,
                      r.colour < 0 ? m_command_colour : r.colour);
}

// --- mouse ------------------------------------------------------------------------------------

void CHoldPopup::report(int row) {
    if (row < 0 || row >= row_count()) return;
    // The id is copied and all state is settled before the send, since the owner may change the
    // rows or show the popup again while handling it. An id of 0 counts as a report for the loops
    // but sends no message.
    const int id = m_rows[static_cast<std::size_t>(row)].id;
    m_chosen_id = id;
    m_last_choice = id;
    ++m_report_count;
    m_highlighted_row = -1;
    if (m_message != 0 && id != 0 && win::is_window(m_owner))
        win::send(m_owner, static_cast<win::MessageId>(m_message), id, win::pointer_param(m_owner_data));
}

void CHoldPopup::handle_move(win::Point client) {
    m_chosen_id = -1;
    if (!m_shown) return;
    if (win::capture() != m_window) win::set_capture(m_window);
    if (m_moving) {
        // The drag is measured in screen coordinates, because client coordinates shift with the
        // moving window. Each move starts from the rectangle at the press, so errors do not add
        // up: a press at 400, 300 and a pointer at 410, 295 shift that rectangle by 10, -5.
        const win::Point now = win::client_to_screen(m_window, client);
        const int dx = now.x - m_press_point.x, dy = now.y - m_press_point.y;
        win::move_window(m_window, m_press_window_rect.offset(dx, dy));
        return;
    }
    const int hit = hit_row(client);
    if (hit != m_highlighted_row) {
        m_highlighted_row = hit;
        win::invalidate(m_window);
    }
}

void CHoldPopup::handle_left_press(win::Point client) {
    m_pressed = true;
    m_chosen_id = -1;
    m_highlighted_row = hit_row(client);
    m_moving = false;
    // In a box, a press anywhere but on a command starts a drag; in a menu it never does.
    const bool on_command = m_highlighted_row >= 0 && m_rows[static_cast<std::size_t>(m_highlighted_row)].id >= 1;
    if (m_movable && !on_command) {
        m_moving = true;
        m_press_point = win::client_to_screen(m_window, client);
        m_press_window_rect = win::window_rect(m_window);
    }
    win::invalidate(m_window);
}

void CHoldPopup::handle_left_release() {
    // A release without a press here is ignored, such as the one ending the click that opened the
    // popup.
    if (!m_pressed) return;
    m_pressed = false;
    if (m_moving) {
        m_moving = false;
        m_highlighted_row = -1;
        win::invalidate(m_window);
        return;
    }
    // A sticky popup survives a click that hits no row.
    if (m_sticky && m_highlighted_row == -1) return;
    // A menu closes before it reports, so the owner's handler can open it again without having it
    // hidden afterwards. That is also why m_shown is tested once more below.
    if (!m_movable) close();
    if (m_highlighted_row != -1) report(m_highlighted_row);
    if (m_shown) win::invalidate(m_window);
}

void CHoldPopup::handle_right_press() {
    // The right button takes the default row wherever the pointer is; unless the pointer moves to
    // another row first, the release reports it.
    m_highlighted_row = m_default_row;
    win::invalidate(m_window);
}

void CHoldPopup::handle_right_release() {
    if (!m_movable) close();
    if (m_highlighted_row != -1) report(m_highlighted_row);
    if (m_shown) win::invalidate(m_window);
}

// --- keys -------------------------------------------------------------------------------------

int CHoldPopup::first_command_row() const {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id >= 1) return static_cast<int>(i);
    return -1;
}

// A box's way out: its cancel row, else its last command row (the only
// button of a message).
int CHoldPopup::escape_row() const {
    int last = -1;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const int id = m_rows[i].id;
        if (id == kCommandBoxCancel || id == kCommandProgressCancel) return static_cast<int>(i);
        if (id >= 1) last = static_cast<int>(i);
    }
    return last;
}

void CHoldPopup::highlight_next_command(int step) {
    const int count = row_count();
    // A box without a highlight stands on its first command, which Enter
    // would choose.
    const int start = m_movable ? first_command_row() : -1;
    // Without a highlight, a menu starts just outside the list: stepping down from -1 reaches row
    // 0, stepping up from count reaches the last row. The range check covers a highlight left from
    // a longer list.
    int row = m_highlighted_row >= 0 && m_highlighted_row < count ? m_highlighted_row
              : start >= 0                                        ? start
              : step > 0                                          ? -1
                                                                  : count;
    // Round the rows once, wrapping at the ends, to the next command row.
    for (int n = 0; n < count; ++n) {
        // Adding count keeps the remainder from going negative: from row 0 of 5, a step of -1
        // gives 4. An empty list skips the loop, so nothing is divided by zero.
        row = (row + step + count) % count;
        if (m_rows[static_cast<std::size_t>(row)].id < 1) continue;
        m_highlighted_row = row;
        win::invalidate(m_window);
        return;
    }
}

void CHoldPopup::handle_key(win::Key key) {
    // Keys wait while the left button is down, so they cannot move the highlight or close the
    // popup in the middle of a click or drag.
    if (!m_shown || m_pressed) return;
    switch (key) {
    case win::Key::up:
    case win::Key::left: highlight_next_command(-1); return;
    case win::Key::down:
    case win::Key::right:
    case win::Key::tab:
        highlight_next_command(win::is_key_held(win::Key::shift) && key == win::Key::tab ? -1 : 1);
        return;
    case win::Key::enter: {
        const bool valid = m_highlighted_row >= 0 && m_highlighted_row < row_count() &&
                           m_rows[static_cast<std::size_t>(m_highlighted_row)].id >= 1;
        // Enter without a highlighted command does nothing in a menu, while a box takes its first
        // command. The row is kept in a local because report clears the highlight.
        const int row = valid ? m_highlighted_row : m_movable ? first_command_row() : -1;
        if (row < 0) return;
        if (!m_movable) close();
        report(row);
        if (m_shown) win::invalidate(m_window);
        return;
    }
    case win::Key::escape:
        // Escape closes a menu without a report, so run_menu returns 0. A box only reports its way
        // out and stays open until its loop or owner hides it.
        if (!m_movable) {
            close();
            return;
        }
        if (const int row = escape_row(); row >= 0) report(row);
        return;
    default: return;
    }
}

win::Result CHoldPopup::procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    switch (id) {
    case win::msg::key_down: handle_key(static_cast<win::Key>(first)); return 0;
    case win::msg::key_up: return 0;
    case win::msg::paint:
        if (auto* canvas = win::param_pointer<gfx::Canvas>(first)) paint(*canvas);
        return 0;
    // Claiming the background as erased avoids a flash, since paint covers the popup from its own
    // surface.
    case win::msg::erase: return 1;
    case win::msg::mouse_move: handle_move(win::unpack_point(second)); return 0;
    case win::msg::left_press: handle_left_press(win::unpack_point(second)); return 0;
    case win::msg::left_release: handle_left_release(); return 0;
    case win::msg::right_press:
        // Right button messages are dropped while the left button is held, so they cannot disturb
        // a press or drag in progress.
        if (!(first & win::mouse_flag::left)) handle_right_press();
        return 0;
    case win::msg::right_release:
        if (!(first & win::mouse_flag::left)) handle_right_release();
        return 0;
    // Clearing m_shown lets a running menu loop end when the window is destroyed from outside.
    case win::msg::destroy: m_shown = false; return 0;
    default: return win::default_procedure(window, id, first, second);
    }
}

}  // namespace controls
