// The main window as the commands see it: its drawing and its boxes behind
// the small interfaces of ui/commands/command_context.h.
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "ui/hold_wind.h"

namespace ui {

commands::CommandContext CHoldWind::command_context() {
    return {*m_tana, m_mouse, *this, *this, *this, *this, *this, *this};
}

void CHoldWind::redraw_shelf() { draw_shelf(); }

void CHoldWind::redraw_everything() { redraw_all(); }

int CHoldWind::settle_items(int index) {
    platform::win::WindowDrawing drawing(m_hwnd);
    return settle(drawing.canvas(), index);
}

void CHoldWind::glide_to_places() {
    platform::win::WindowDrawing drawing(m_hwnd);
    glide_items(drawing.canvas());
}

WorldPoint CHoldWind::world_point(platform::win::Point client) const { return client_to_world(client); }

void CHoldWind::scroll_tiers_by(int direction) {
    platform::win::WindowDrawing drawing(m_hwnd);
    scroll_tiers(drawing.canvas(), direction);
}

void CHoldWind::scroll_page_by(int direction) {
    platform::win::WindowDrawing drawing(m_hwnd);
    scroll_page(drawing.canvas(), direction);
}

void CHoldWind::show_folder_background(const std::string& folder) { load_folder_background(folder); }

bool CHoldWind::use_background_picture(const std::string& picture) { return set_background(picture) == 1; }

void CHoldWind::drop_background_picture() { remove_background(); }

int CHoldWind::ask(const shelf::MessageBoxRequest& request) { return message_box(request); }

int CHoldWind::ask_all_or_one(const std::string& title, int target) { return choose_all_or_one(title, target); }

bool CHoldWind::choose_file(std::string& path) { return pick_file(path) != 0; }

bool CHoldWind::choose_folder(std::string& folder, std::string_view title) { return pick_folder(folder, title) != 0; }

std::optional<platform::win::Color> CHoldWind::choose_colour(platform::win::Color initial) {
    return platform::win::choose_colour(m_hwnd, initial);
}

void CHoldWind::open_progress_box(const std::string& cancel_label, const std::string& title, const std::string& text,
                                  int spacer_width) {
    open_progress(cancel_label, title, text, spacer_width);
}

bool CHoldWind::step_progress_box(const std::string& current) { return progress_step(current); }

void CHoldWind::close_progress_box() { close_progress(); }

void CHoldWind::go_into_item(int index) { enter_item(index); }

void CHoldWind::go_to_folder(std::string_view folder) { jump_to(std::string(folder)); }

void CHoldWind::go_to_folder_in_new_window(std::string_view folder) { jump_in_new_window(folder); }

void CHoldWind::open_folder_in_new_window(std::string_view folder) { open_in_new_window(folder); }

void CHoldWind::go_to_chosen_folder() { pick_and_open_folder(); }

void CHoldWind::go_up() { open_upper_folder(); }

void CHoldWind::read_folder_again(bool save_first) { reload(save_first); }

void CHoldWind::open_row(std::string_view text, int purpose, const InputRowPlace& place,
                         InputRow::Selection selection) {
    open_input_row(text, purpose, place, selection);
}

void CHoldWind::set_row_monitor_target(std::string target, bool full) {
    m_input_row->set_monitor_target(std::move(target), full);
}

int CHoldWind::edit_new_title(int index) {
    platform::win::WindowDrawing drawing(m_hwnd);
    return edit_new_item_title(drawing.canvas(), index);
}

void CHoldWind::edit_spine_text(int index) {
    begin_attr_edit(index, kColumnSpineText);
    platform::win::WindowDrawing drawing(m_hwnd);
    draw_atr_bar(drawing.canvas());
    m_atr_bar->focus_editor();
}

void CHoldWind::close_attribute_editor() { end_attr_edit(); }

int CHoldWind::give_jump_target(std::string_view folder, int index, bool edit_title) {
    if (!edit_title) return set_jump_target(folder, index, nullptr);
    platform::win::WindowDrawing drawing(m_hwnd);
    return set_jump_target(folder, index, &drawing.canvas());
}

int CHoldWind::give_launch_target(std::string_view file, int index, bool edit_title) {
    if (!edit_title) return set_launch_target(file, index, nullptr);
    platform::win::WindowDrawing drawing(m_hwnd);
    return set_launch_target(file, index, &drawing.canvas());
}

shelf::LocalTime CHoldWind::time_now() { return local_time(); }

void CHoldWind::show_backup(bool at_cursor) { show_backup_dialog(at_cursor); }

void CHoldWind::hide_backup() { hide_backup_dialog(); }

void CHoldWind::choose_storage_place() { browse_storage_place(); }

void CHoldWind::show_storage_place() { open_storage_place(); }

void CHoldWind::start_backup_run() { run_backup(); }

ShowStates CHoldWind::side_bar_controls() const { return m_side_bar->show_states(); }

void CHoldWind::show_side_bar_controls(const ShowStates& states) { m_side_bar->apply_show_states(states); }

void CHoldWind::attr_bar_follows_button() { m_atr_bar->set_sw(m_side_bar->atr_bar_button_state()); }

void CHoldWind::side_bar_follows_button() { m_side_bar->follow_button(); }

int CHoldWind::icon_button_state() const { return m_side_bar->disp_icon_button_state(); }

void CHoldWind::set_icon_button_state(int state) { m_side_bar->set_disp_icon_button_state(state); }

int CHoldWind::fine_text() const { return gdiout(); }

void CHoldWind::set_fine_text(int on) { set_gdiout(on); }

void CHoldWind::choose_skin_for_next_start(int style) { set_haikei_style_setting(style); }

void CHoldWind::set_operation_grade(int grade) { set_grade(grade); }

const std::string& CHoldWind::program_folder() const { return m_exe_dir; }

void CHoldWind::restart_attribute_editor() { restart_attr_edit(); }

int CHoldWind::spine_text_attribute() const { return m_text_choices.spine_attribute(); }

int CHoldWind::lower_text_attribute() const { return m_text_choices.lower_attribute(); }

bool CHoldWind::follow_service(Service service) {
    const ServiceLinks::Link& link = service == Service::update   ? m_service_links.start_update
                                     : service == Service::manual ? m_service_links.show_manual
                                                                  : m_service_links.show_help;
    if (!link) return false;
    link(task_site());
    return true;
}

}  // namespace ui
