// CHoldPopup: the program's menus and boxes. A list of rows (titles, plain
// texts, separators and commands) drawn over a background picture in an
// undecorated window above its owner. A menu closes when a row is chosen or
// when the user clicks beside it; a box (movable) stays open, is dragged by
// its background, and its owner decides when it closes.
//
//   CHoldPopup menu(kMsgCommand);
//   menu.create_window(owner);
//   menu.apply_look(look, background);
//   menu.clear();
//   menu.add(kRowTitle, -1, -1, 0, 1, 0, "title");
//   menu.add(10005, -1, -1, 0, 1, 0, "command");   // -1 when above the grade
//   menu.show(1, screen_x, screen_y);               // chosen row -> message to owner
//   int id = box.run_box(screen_x, screen_y);       // boxes: nested loop until a command
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/popup_look.h"
#include "platform/win/types.h"
#include "render/vmem.h"

namespace controls {

// Capacity of a popup: further rows are not added, longer texts are cut on
// a character boundary.
inline constexpr int kPopupRowLimit = 100;
inline constexpr std::size_t kPopupTextLimit = 511;

struct PopupRow {
    int id = 0;           // kRowTitle, kRowSeparator, kRowText, or a command
    int colour = -1;      // -1: the popup's colour for this kind of row
    double marker = -1;   // square marker of a command row; below -0.1: no state
    int x_offset = 0;     // in half text heights
    double position = 0;  // in text heights
    int min_grade = 0;
    std::string text;  // CP932, at most kPopupTextLimit bytes
};

class CHoldPopup {
public:
    // message: sent to the owner when a row is chosen (0 sends nothing).
    explicit CHoldPopup(int message = 0);
    virtual ~CHoldPopup();
    CHoldPopup(const CHoldPopup&) = delete;
    CHoldPopup& operator=(const CHoldPopup&) = delete;

    // Creates the (hidden) window above the owner; once only. False when
    // the window could not be made.
    bool create_window(platform::win::Window owner);
    platform::win::Window window() const { return m_window; }
    platform::win::Window owner() const { return m_owner; }

    // --- rows ---------------------------------------------------------------------
    // No rows, row counter 0, chosen id -1, last choice 0.
    void clear();
    // Adds a row at row counter + advance (1 a new row, 0 the same row, fractions
    // half rows) and returns its index; -1 when the minimum grade is above the
    // popup's grade or the popup is full.
    int add(int id, int colour, double marker, int x_offset, double advance, int min_grade, std::string_view text);
    // The first row with the id, also made the default row; -1 when none.
    int find_row(int id);
    int row_count() const { return static_cast<int>(m_rows.size()); }
    const PopupRow& row(int index) const { return m_rows[static_cast<std::size_t>(index)]; }
    // Changes the text of a row (cut like add); false for no such row.
    bool set_row_text(int index, std::string_view text);
    // Changes the marker value of a row; false for no such row.
    bool set_row_marker(int index, double marker);
    // One line per row: "<position> <x offset> <kind> <id> <text>", kind one of
    // title, separator, text, command; a highlighted row ends with " *".
    std::string snapshot_text() const;

    // --- showing ---------------------------------------------------------------------
    // flag 1: size, place near the screen point inside the owner, show, paint
    // and take the mouse capture and the keyboard. Any other flag: hide (see
    // hide()).
    void show(int flag, int screen_x = 0, int screen_y = 0);
    // Releases the capture, gives the keyboard back, hides, clears movable,
    // sticky and the default row.
    void hide();
    bool shown() const { return m_shown; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Row under a client point (the default row outside the rows; -1 none).
    int hit_row(platform::win::Point client) const;

    // Shows the popup as a menu and serves it in a nested loop until it
    // closes. The id of the row chosen, 0 when none was (or a quit came).
    int run_menu(int screen_x, int screen_y);
    // Shows the popup as a box (movable) and serves it in a nested loop
    // until a command row (id 1 or more) is chosen; hides it and returns
    // that id, 0 when a quit came first.
    int run_box(int screen_x, int screen_y);
    // Dispatches every message already waiting for the popup's window.
    void pump();

    // --- progress boxes ----------------------------------------------------------------
    // Copies the drawn popup into the snapshot surface (its clean image).
    void snapshot();
    // Draws a text on the snapshot at row, column (half text heights).
    void text_on_snapshot(int row, int column, std::string_view text);
    // The same in another face, at x pixels; row_text_x gives where the
    // text of a row with that x offset begins.
    void text_on_snapshot_at(int row, int x, std::string_view text, std::string_view face);
    int row_text_x(int x_offset) const { return m_text_height + m_margin_x + m_text_height * x_offset / 2; }
    // Copies the snapshot surface to the window.
    void show_snapshot();
    // Draws the next corner mark of the running spinner and shows the snapshot.
    void spinner();

    // --- settings -----------------------------------------------------------------------
    // Text height (rounded), title, command and separator colours, and the
    // background picture (not owned).
    void apply_look(const PopupLook& look, const render::CHoldVmem* background);
    int message() const { return m_message; }
    void set_message(int message) { m_message = message; }
    int grade() const { return m_grade; }
    void set_grade(int grade) { m_grade = grade; }
    int title_colour() const { return m_title_colour; }
    void set_title_colour(int colour) { m_title_colour = colour; }
    int command_colour() const { return m_command_colour; }
    void set_command_colour(int colour) { m_command_colour = colour; }
    int frame_colour() const { return m_frame_colour; }
    void set_frame_colour(int colour) { m_frame_colour = colour; }
    int text_height() const { return m_text_height; }
    // The pixels the drawn rows leave free: right of the longest text and
    // below the last row, up to the popup's edges.
    struct Room {
        int right = 0;
        int bottom = 0;
    };
    Room row_room() const;
    void set_text_height(int height) { m_text_height = height < 1 ? 1 : height; }
    const render::CHoldVmem* background() const { return m_background; }
    void set_background(const render::CHoldVmem* background) { m_background = background; }
    bool movable() const { return m_movable; }
    void set_movable(bool movable) { m_movable = movable; }
    bool sticky() const { return m_sticky; }
    void set_sticky(bool sticky) { m_sticky = sticky; }
    int default_row() const { return m_default_row; }
    void set_default_row(int row) { m_default_row = row; }
    void* owner_data() const { return m_owner_data; }
    void set_owner_data(void* data) { m_owner_data = data; }

    // --- state ------------------------------------------------------------------------------
    int last_choice() const { return m_last_choice; }
    int chosen_id() const { return m_chosen_id; }
    int highlighted_row() const { return m_highlighted_row; }
    void set_highlighted_row(int row) { m_highlighted_row = row; }
    const render::CHoldVmem& drawing_surface() const { return *m_drawing; }
    const render::CHoldVmem& snapshot_surface() const { return *m_snapshot; }

    virtual platform::win::Result procedure(platform::win::Window window, platform::win::MessageId id,
                                            platform::win::Param first, platform::win::Param second);

private:
    void compute_size();
    void place(int screen_x, int screen_y);
    void paint(platform::gfx::Canvas& canvas);
    // Where a row is drawn: its top and where its text begins.
    struct RowPlace {
        int top = 0;
        int text_x = 0;
    };
    RowPlace row_place(const PopupRow& row) const;
    void draw_rows(platform::gfx::Canvas& canvas) const;
    void draw_command_row(platform::gfx::Canvas& canvas, const PopupRow& row, int index, int top, int offset) const;
    void close();
    void report(int row);
    void handle_move(platform::win::Point client);
    void handle_left_press(platform::win::Point client);
    void handle_left_release();
    void handle_right_press();
    void handle_right_release();
    // Keys: Up/Down (and Left/Right, Tab) highlight the next command row,
    // Enter chooses the highlighted one (a box without one its first),
    // Escape closes a menu and answers a box with its way out.
    void handle_key(platform::win::Key key);
    void highlight_next_command(int step);
    int first_command_row() const;
    int escape_row() const;

    int m_message = 0;
    int m_last_choice = 0;
    int m_title_colour = 0x000000;
    int m_command_colour = 0x000000;
    int m_frame_colour = 0x000000;
    int m_text_height = 24;
    int m_margin_x = 8;
    int m_margin_y = 4;
    bool m_shown = false;
    int m_width = 0;
    int m_height = 0;
    std::vector<PopupRow> m_rows;
    double m_row_counter = 0;
    int m_grade = 0;
    bool m_pressed = false;
    int m_highlighted_row = -1;
    int m_chosen_id = -1;
    int m_report_count = 0;  // tells a loop whether a row was reported meanwhile
    bool m_movable = false;
    bool m_sticky = false;
    bool m_moving = false;
    platform::win::Point m_press_point;
    platform::win::Rect m_press_window_rect;
    int m_default_row = -1;
    void* m_owner_data = nullptr;
    std::unique_ptr<render::CHoldVmem> m_drawing;
    std::unique_ptr<render::CHoldVmem> m_snapshot;
    const render::CHoldVmem* m_background = nullptr;
    platform::win::Window m_owner = platform::win::Window::none;
    platform::win::Window m_window = platform::win::Window::none;
    // Who had the keyboard before the popup was shown.
    platform::win::Window m_previous_focus = platform::win::Window::none;
};

}  // namespace controls
