// What a command works with instead of the whole main window: the shown
// shelf, the window's pointing state (the menu target, the current item,
// the menu point, a drop), and small interfaces for the window's drawing,
// boxes, ways to other folders, editors, backup dialog and settings. The
// main window implements them privately (ui/command_context.cpp) and hands
// them out with CHoldWind::command_context; a test may give a handler
// others.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/types.h"
#include "shelf/shelf_window.h"
#include "ui/input_row.h"
#include "ui/settings_file.h"
#include "ui/shelf_input.h"

namespace shelf {
class CHoldTana;
}  // namespace shelf

namespace ui {

class MouseInteraction;

namespace commands {

// The window's drawing as a command asks for it.
class CommandDrawing {
public:
    virtual ~CommandDrawing() = default;
    virtual void redraw_shelf() = 0;
    // The bars, the input row and the shelf.
    virtual void redraw_everything() = 0;
    // The arrangement settled with its animation; the item's new index.
    virtual int settle_items(int index) = 0;
    // The items glide from their recorded drag places to their places.
    virtual void glide_to_places() = 0;
    // A client point of the window in world units.
    virtual WorldPoint world_point(platform::win::Point client) const = 0;
    // The view a tier up (+1) or down (-1), a page right (+1) or left (-1).
    virtual void scroll_tiers_by(int direction) = 0;
    virtual void scroll_page_by(int direction) = 0;
    // The folder's background picture (or the skin's) loaded to be drawn.
    virtual void show_folder_background(const std::string& folder) = 0;
    // A picture made the shown folder's background (asking first whether
    // to keep the former one): true when done.
    virtual bool use_background_picture(const std::string& picture) = 0;
    // The shown folder's own background removed (kept first on request).
    virtual void drop_background_picture() = 0;
};

// The window's boxes as a command asks them (texts in CP932).
class CommandBoxes {
public:
    virtual ~CommandBoxes() = default;
    // One of the shelf::kAnswer codes.
    virtual int ask(const shelf::MessageBoxRequest& request) = 0;
    // The multi-selection rule for a command on `target`: the target's
    // former selected flag, or -1 when cancelled.
    virtual int ask_all_or_one(const std::string& title, int target) = 0;
    // A file or folder chosen starting at `path`; false when cancelled.
    virtual bool choose_file(std::string& path) = 0;
    virtual bool choose_folder(std::string& folder, std::string_view title) = 0;
    virtual std::optional<platform::win::Color> choose_colour(platform::win::Color initial) = 0;
    // The progress box of a long command: opened, stepped with the current
    // item's text (true once its cancel row was chosen), closed.
    virtual void open_progress_box(const std::string& cancel_label, const std::string& title, const std::string& text,
                                   int spacer_width) = 0;
    virtual bool step_progress_box(const std::string& current) = 0;
    virtual void close_progress_box() = 0;
};

// The window's ways to other folders as a command takes them. Each leaves
// the shown folder saved; one in a new window leaves this one as it is.
class CommandNavigation {
public:
    virtual ~CommandNavigation() = default;
    // Into the folder item at `index` (a monitor folder's target included).
    virtual void go_into_item(int index) = 0;
    virtual void go_to_folder(std::string_view folder) = 0;
    virtual void go_to_folder_in_new_window(std::string_view folder) = 0;
    // A program window of its own on the folder, as the folder menu opens one.
    virtual void open_folder_in_new_window(std::string_view folder) = 0;
    virtual void go_to_chosen_folder() = 0;
    virtual void go_up() = 0;
    // The shown folder read again, saved first or with its changes dropped.
    virtual void read_folder_again(bool save_first) = 0;
};

// The window's editors as a command opens them: the input row and the
// attribute editor of a new item, and the targets of new bookends, which
// the window shows with their looks.
class CommandEditing {
public:
    virtual ~CommandEditing() = default;
    // The input row opened for `purpose` with `text`, remembering the place
    // its command pointed at.
    virtual void open_row(std::string_view text, int purpose, const InputRowPlace& place,
                          InputRow::Selection selection) = 0;
    // The monitor folder a confirmed row makes (the whole tree when `full`).
    virtual void set_row_monitor_target(std::string target, bool full) = 0;
    // The item alone selected with its title in the attribute editor; it
    // settles. Its index afterwards.
    virtual int edit_new_title(int index) = 0;
    // The attribute editor on the item's spine text, with the keyboard.
    virtual void edit_spine_text(int index) = 0;
    // The attribute editor closed (the shelf is about to change under it).
    virtual void close_attribute_editor() = 0;
    // A bookend given a folder or a file as its target; with `edit_title`
    // as edit_new_title does. Its index afterwards.
    virtual int give_jump_target(std::string_view folder, int index, bool edit_title) = 0;
    virtual int give_launch_target(std::string_view file, int index, bool edit_title) = 0;
    // The local time an alarm row proposes.
    virtual shelf::LocalTime time_now() = 0;
};

// The window's backup dialog as its rows drive it.
class CommandBackupDialog {
public:
    virtual ~CommandBackupDialog() = default;
    // Shown at the mouse cursor, or again where it stands.
    virtual void show_backup(bool at_cursor) = 0;
    virtual void hide_backup() = 0;
    // The storage place chosen in the folder chooser, or shown in the file
    // manager.
    virtual void choose_storage_place() = 0;
    virtual void show_storage_place() = 0;
    // The backup run after its checks.
    virtual void start_backup_run() = 0;
};

// The window's own settings and the bars that show some of them.
class CommandSettings {
public:
    virtual ~CommandSettings() = default;
    // Which of the side bar's controls are shown; a change lays it out again.
    virtual ShowStates side_bar_controls() const = 0;
    virtual void show_side_bar_controls(const ShowStates& states) = 0;
    // The attribute bar and the side bar as their switch buttons now say.
    virtual void attr_bar_follows_button() = 0;
    virtual void side_bar_follows_button() = 0;
    // The icon button's state (1 on), and the button set to show one.
    virtual int icon_button_state() const = 0;
    virtual void set_icon_button_state(int state) = 0;
    // Fine text (1 on), kept in the per-user values.
    virtual int fine_text() const = 0;
    virtual void set_fine_text(int on) = 0;
    // The skin the next start draws (1 sky blue, 2 jet black).
    virtual void choose_skin_for_next_start(int style) = 0;
    virtual void set_operation_grade(int grade) = 0;
    virtual const std::string& program_folder() const = 0;
    // The attribute editor shows its item's text anew.
    virtual void restart_attribute_editor() = 0;
    // The attributes (shelf::kSelect...) the spine text and the lower text
    // show, which the attribute editor edits in their places.
    virtual int spine_text_attribute() const = 0;
    virtual int lower_text_attribute() const = 0;
    // A way out of the program through services/; false when the program
    // has none.
    enum class Service { update, manual, help };
    virtual bool follow_service(Service service) = 0;
};

struct CommandContext {
    shelf::CHoldTana& shelf;
    MouseInteraction& pointing;
    CommandDrawing& drawing;
    CommandBoxes& boxes;
    CommandNavigation& navigation;
    CommandEditing& editing;
    CommandBackupDialog& backup;
    CommandSettings& settings;
};

}  // namespace commands
}  // namespace ui
