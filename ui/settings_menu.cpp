/*
 * Turns a snapshot of the current settings into the flat row table of the settings menu. The
 * snapshot is first reduced to the switches that the commands' markers read, then a chained
 * builder appends title, headings, separators, plain text and commands in display order, and its
 * vector is moved out at the end. The rows hold the state of that moment, so a changed setting
 * shows up only in a newly built table.
 */
#include "ui/settings_menu.h"

#include "controls/command_ids.h"
#include "ui/bar.h"
#include "ui/commands/command_list.h"

namespace ui::menus {

namespace {

constexpr const char* kSeparatorText = "----------";

// Leaves out the three paths, which become plain text rows instead. A switch not copied here would
// keep its default, and its marker would ignore the context.
commands::Switches switches_of(const SettingsMenuContext& c) {
    commands::Switches s;
    s.binder_style = c.binder_style;
    s.haikei_style = c.haikei_style;
    s.shows = c.shows;
    s.disp_icon_sw = c.disp_icon_sw;
    s.disp_image_by_icon = c.disp_image_by_icon;
    s.gdiout = c.gdiout;
    s.grade = c.grade;
    return s;
}

// Rows in the order the user sees them; x offsets in half text heights. A
// command's text, grade and marker come from the command list.
class SettingsRows {
public:
    explicit SettingsRows(const SettingsMenuContext& c) : m_switches(switches_of(c)) {
        // Pushed in the constructor so that the title comes first in whatever chain follows.
        m_rows.push_back({controls::kRowTitle, kProductVersion});
    }

    SettingsRows& separator() {
        m_rows.push_back({controls::kRowSeparator, kSeparatorText});
        return *this;
    }
    SettingsRows& heading(const char* text) { return plain(text, 0); }
    SettingsRows& plain(std::string text, int x_offset) {
        m_rows.push_back({controls::kRowText, std::move(text), 0, 1, x_offset});
        return *this;
    }
    // A command on a new row.
    SettingsRows& row(int id, int x_offset) { return add(id, 1, x_offset); }
    // A command on the row before.
    SettingsRows& beside(int id, int x_offset) { return add(id, 0, x_offset); }
    // Empties the builder, so it has to be the last call.
    std::vector<MenuRow> take() { return std::move(m_rows); }

private:
    // An advance of 1 starts a row and 0 stays on the current one: binder_style_a at offset 5 and
    // binder_style_b at 20 share a line, 2.5 and 10 text heights in. A command without a marker
    // function gets -1.
    SettingsRows& add(int id, double advance, int x_offset) {
        const commands::CommandRow& row = commands::command(id);
        const double marker = row.marker ? row.marker(m_switches) : -1;
        m_rows.push_back({id, row.text, row.grade, advance, x_offset, -1, marker});
        return *this;
    }

    commands::Switches m_switches;
    std::vector<MenuRow> m_rows;
};

}  // namespace

// Which rows appear, and in what order, does not depend on the context; an empty path still gets
// its row.
std::vector<MenuRow> settings_menu_rows(const SettingsMenuContext& c) {
    namespace cmd = wind_cmd;
    SettingsRows rows(c);
    rows.separator()
        .heading("<バインダースタイル>")
        .row(cmd::binder_style_a, 5)
        .beside(cmd::binder_style_b, 20)
        .beside(cmd::binder_style_c, 35)
        .separator()
        .heading("<書棚スタイル>")
        .row(cmd::skin_sky_blue, 5)
        .beside(cmd::skin_jet_black, 25)
        .separator()
        .heading("<操作ボタン>")
        .row(cmd::pan_button_shown, 5)
        .row(cmd::zoom_button_shown, 5)
        .row(cmd::icon_button_shown, 5)
        .beside(cmd::icons_on_items, 40)
        .row(cmd::choice_groups_shown, 5)
        .beside(cmd::full_choice, 25)
        .beside(cmd::simple_choice, 40)
        .separator()
        .heading("<その他>")
        .row(cmd::image_icons, 5)
        .row(cmd::fine_text, 5)
        .separator()
        .heading("<操作グレード>　右クリックメニュー")
        .row(cmd::grade_simple, 5)
        .row(cmd::grade_normal, 5)
        .row(cmd::grade_pro, 5)
        .row(cmd::grade_administrator, 5)
        .separator()
        .heading("<ホームポジション>")
        .row(cmd::home_at_program, 5)
        .plain(c.exe_dir, 5)
        .row(cmd::home_here, 5)
        .plain(c.shown_folder, 5)
        .row(cmd::home_elsewhere, 5)
        .heading("<現在のホームポジション>")
        .plain(c.home_position, 5)
        .separator()
        .row(cmd::update, 5)
        .separator()
        .row(cmd::detailed_manual, 5)
        .row(cmd::simple_help, 5)
        .separator();
    return rows.take();
}

}  // namespace ui::menus
