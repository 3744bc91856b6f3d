// The side bar along the right edge: the two bar buttons, the pan and zoom
// pads, the icon button, the attribute choice groups and the settings entry
// over the side bar's base picture.
#include "ui/side_bar.h"

#include <array>
#include <string>

#include "controls/command_ids.h"
#include "controls/d4_button.h"
#include "controls/p_button.h"
#include "controls/r_button.h"
#include "controls/skin_ref.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "render/image_sources.h"
#include "render/vmem.h"

namespace ui {

namespace win = platform::win;

namespace {

// Two buttons side by side are as wide as one pad: the bar buttons at x + 3 and x + 35 span x + 3
// to x + 67, the same columns as a pad or a choice group.
constexpr int kButton = 32;
constexpr int kPad = 64;
constexpr int kGroupGap = 16;

// move_window takes edges, not a size, so width and height are added to the corner here.
void place_window(win::Window window, int x, int y, int width, int height) {
    win::move_window(window, {x, y, x + width, y + height});
}

// Every state other than kShown hides the window.
void show_by_state(win::Window window, int show_state) {
    win::show_window(window, show_state == kShown ? win::Visibility::shown : win::Visibility::hidden);
}

// Entries are stacked, so the height follows from the picture and the entry count: nine entries
// with a picture 20 high would need 180.
int group_height(const controls::CRButton& group) { return group.entry_picture_height() * group.entry_count(); }

// The loading result is not checked here; draw() looks at the picture's width before using it.
std::unique_ptr<render::CHoldVmem> base_picture(const controls::SkinRef& skin) {
    auto base = std::make_unique<render::CHoldVmem>();
    render::load_skin_image(*base, skin.exe_dir, "BMP_MENU_SIDE_BASE", skin.skin);
    return base;
}

// The entry texts below are UTF-8 literals, while the choice groups are given CP932.
std::string cp932(std::string_view utf8) { return platform::text::to_cp932(utf8); }

}  // namespace

// Creates the control objects and their entries only. Their windows come with create_windows(),
// and their positions with the first draw() that is not painting.
SideBar::SideBar(const controls::SkinRef& skin, int side_text, int side_bar_sw) : m_bar(kWidth, base_picture(skin)) {
    m_bar.set_sw(side_bar_sw);
    m_side_bar_button =
        std::make_unique<controls::CPButton>(controls::kCommandSideBarToggle, skin, "BMP_MENU_SIDE_ON_UP",
                                             "BMP_MENU_SIDE_OFF_UP", "BMP_MENU_SIDE_ON_DOWN", "BMP_MENU_SIDE_OFF_DOWN");
    // Pictures and commands are paired by position (top, right, bottom, left), so both arrays must
    // keep the same order.
    m_pan_button = std::make_unique<controls::CD4Button>(
        controls::kMsgCommand, skin, "BMP_MENU_D4_UP", "BMP_MENU_D4_DOWN",
        std::array<std::string, 4>{"BMP_MENU_D4_B_TOP", "BMP_MENU_D4_B_RIGHT", "BMP_MENU_D4_B_BOTTOM",
                                   "BMP_MENU_D4_B_LEFT"},
        std::array<int, 4>{controls::kCommandPanTop, controls::kCommandPanRight, controls::kCommandPanBottom,
                           controls::kCommandPanLeft});
    // Only the first two places are used, and the second is bottom here but right in the pan pad:
    // a place number has no fixed direction across the two pads.
    m_zoom_button = std::make_unique<controls::CD4Button>(
        controls::kMsgCommand, skin, "BMP_MENU_ZOOM_UP", "BMP_MENU_ZOOM_DOWN",
        std::array<std::string, 4>{"BMP_MENU_ZOOM_B_TOP", "BMP_MENU_ZOOM_B_BOTTOM", "", ""},
        std::array<int, 4>{controls::kCommandZoomTop, controls::kCommandZoomBottom, 0, 0});
    m_atr_bar_button =
        std::make_unique<controls::CPButton>(controls::kCommandAttrBarToggle, skin, "BMP_MENU_TOP_ON_UP",
                                             "BMP_MENU_TOP_OFF_UP", "BMP_MENU_TOP_ON_DOWN", "BMP_MENU_TOP_OFF_DOWN");
    m_disp_icon_button = std::make_unique<controls::CPButton>(
        controls::kCommandIconToggle, skin, "BMP_MENU_DISP_ICON_ON_UP", "BMP_MENU_DISP_ICON_OFF_UP",
        "BMP_MENU_DISP_ICON_ON_DOWN", "BMP_MENU_DISP_ICON_OFF_DOWN");
    m_title_radio = std::make_unique<controls::CRButton>(side_text, controls::kMsgTitleGroup, skin, "BMP_TR_UP",
                                                         "BMP_TR_DOWN", "BMP_TR_OVER");
    m_s_title_radio = std::make_unique<controls::CRButton>(side_text, controls::kMsgShortTitleGroup, skin, "BMP_TR_UP",
                                                           "BMP_TR_DOWN", "BMP_TR_OVER");
    m_text_kind_radio = std::make_unique<controls::CRButton>(side_text, controls::kMsgTextKindGroup, skin, "BMP_TRM_UP",
                                                             "BMP_TRM_DOWN", "BMP_TRM_OVER");
    m_setting_radio = std::make_unique<controls::CRButton>(side_text, controls::kMsgSettingsEntry, skin, "BMP_TR_UP",
                                                           "BMP_TR_DOWN", "BMP_TR_OVER");

    // The value identifies the attribute and is what set_selected() is given; the table order is
    // the display order. The first four entries also make up the short group, so moving an entry
    // across that border changes both groups.
    static constexpr struct {
        int value;
        const char* text;
    } kTitleEntries[] = {{1, "ﾀｲﾄﾙ"},   {2, "メモ"},   {6, "コード"}, {0, "ﾌｫﾙﾀﾞｰ"}, {3, "担当"},
                         {4, "開始日"}, {5, "終了日"}, {7, "表ｻｲｽﾞ"}, {8, "深ｻｲｽﾞ"}};
    for (const auto& entry : kTitleEntries) m_title_radio->add_entry(entry.value, cp932(entry.text));
    // Gives the short group the values 1, 2, 6 and 0. Attributes 3, 4, 5, 7 and 8 have an entry in
    // the full group only.
    for (int i = 0; i < 4; ++i) m_s_title_radio->add_entry(kTitleEntries[i].value, cp932(kTitleEntries[i].text));
    m_text_kind_radio->add_entry(0, cp932("背文字"));
    m_text_kind_radio->add_entry(1, cp932("下文字"));
    m_text_kind_radio->add_entry(2, cp932("検　索"));
    m_setting_radio->add_entry(1, cp932("[設定]"));
}

// Defined here because deleting the controls through their unique_ptr members needs the complete
// control types, which this file includes.
SideBar::~SideBar() = default;

// Each window is created before its state or selection is set. The side bar button takes its state
// from the bar, which the constructor has already switched, so the two start out in agreement; the
// other starting values come from the caller.
void SideBar::create_windows(win::Window parent, int atr_bar_sw, int disp_icon_sw, int spine_attribute, int text_kind) {
    m_side_bar_button->create_window(parent);
    m_side_bar_button->set_state(m_bar.sw());
    m_pan_button->create_window(parent);
    m_zoom_button->create_window(parent);
    m_atr_bar_button->create_window(parent);
    m_atr_bar_button->set_state(atr_bar_sw);
    m_disp_icon_button->create_window(parent);
    m_disp_icon_button->set_state(disp_icon_sw);
    m_title_radio->create_window(parent);
    m_s_title_radio->create_window(parent);
    m_text_kind_radio->create_window(parent);
    m_setting_radio->create_window(parent);
    m_title_radio->set_selected(spine_attribute);
    m_s_title_radio->set_selected(spine_attribute);
    m_text_kind_radio->set_selected(text_kind);
    // The entry's single value is 1, so -1 matches nothing and it starts unselected.
    m_setting_radio->set_selected(-1);
}

// Both title groups follow the attribute, whether shown or not, so they agree when the show states
// change later. The repaint is skipped for a group that has no window.
void SideBar::show_attribute(int attribute) {
    for (controls::CRButton* group : {m_title_radio.get(), m_s_title_radio.get()}) {
        group->set_selected(attribute);
        if (platform::win::is_window(group->window())) platform::win::invalidate(group->window());
    }
}

// Only records the states; windows move, appear or vanish at the next draw() that is not painting.
// The text kind group has no state here because draw() derives it from the two title groups.
void SideBar::apply_show_states(const ShowStates& states) {
    m_pan_button->set_show_state(states.pan);
    m_zoom_button->set_show_state(states.zoom);
    m_disp_icon_button->set_show_state(states.disp_icon);
    m_title_radio->set_show_state(states.title);
    m_s_title_radio->set_show_state(states.short_title);
    // No single control owns this switch over the choice groups, so the bar keeps it itself.
    m_rd_title_button_all_show = states.all;
}

// The counterpart of apply_show_states(): reads back the same six values from where that method
// put them. The settings menu takes its markers from this, so a new state has to be added to both
// methods.
ShowStates SideBar::show_states() const {
    ShowStates states;
    states.pan = m_pan_button->show_state();
    states.zoom = m_zoom_button->show_state();
    states.disp_icon = m_disp_icon_button->show_state();
    states.title = m_title_radio->show_state();
    states.short_title = m_s_title_radio->show_state();
    states.all = m_rd_title_button_all_show;
    return states;
}

// Keeps the bar at the right edge over the full height. The child windows follow only when draw()
// next lays them out.
void SideBar::place(int width, int height) { m_bar.set_rect(width - kWidth, 0, kWidth, height); }

int SideBar::side_bar_button_state() const { return m_side_bar_button->state(); }
int SideBar::atr_bar_button_state() const { return m_atr_bar_button->state(); }
int SideBar::disp_icon_button_state() const { return m_disp_icon_button->state(); }

// Setting the state is followed by a repaint request, since the button's picture depends on it.
void SideBar::set_disp_icon_button_state(int disp_icon_sw) {
    m_disp_icon_button->set_state(disp_icon_sw);
    if (win::is_window(m_disp_icon_button->window())) win::invalidate(m_disp_icon_button->window());
}

// The entry acts as a push button, not a lasting choice. CHoldWind::open_settings_menu() calls
// this before its early returns, so the entry is released even when no menu opens.
void SideBar::clear_settings_entry() {
    m_setting_radio->set_selected(-1);
    if (win::is_window(m_setting_radio->window())) win::invalidate(m_setting_radio->window());
}

// Leaves out the side bar and attribute bar buttons, which draw() keeps visible while the bar is
// hidden. The controls' own show states stay untouched, so the next layout with the bar shown can
// restore them.
void SideBar::hide_all_but_bar_buttons() {
    for (win::Window w :
         {m_pan_button->window(), m_zoom_button->window(), m_disp_icon_button->window(), m_title_radio->window(),
          m_s_title_radio->window(), m_text_kind_radio->window(), m_setting_radio->window()}) {
        win::show_window(w, win::Visibility::hidden);
    }
}

// With painting set, only the base picture is drawn; child windows are left alone, as moving or
// showing them could call for further painting. Otherwise the child windows are laid out first.
// place() must have set the rectangle before, because every position derives from it.
void SideBar::draw(platform::gfx::Canvas& dc, bool painting) {
    const double* rect = m_bar.rect();
    const int x = static_cast<int>(rect[0]);
    const int y = static_cast<int>(rect[1]);
    const int bottom = static_cast<int>(rect[1] + rect[3]);

    // Done before the test for a hidden bar, so these two buttons stay within reach in both
    // states.
    if (!painting) {
        place_window(m_atr_bar_button->window(), x + 3, y, kButton, kButton);
        place_window(m_side_bar_button->window(), x + 35, y, kButton, kButton);
        win::show_window(m_atr_bar_button->window(), win::Visibility::shown);
        win::show_window(m_side_bar_button->window(), win::Visibility::shown);
    }
    if (!m_bar.shown()) {
        if (!painting) hide_all_but_bar_buttons();
        return;
    }

    if (!painting) {
        // Running top edge of the next control; a hidden control takes no space. With y = 0 and
        // everything shown, pan is at 32, zoom at 96, the icon button at 160, and top ends at 192.
        // Without pan, zoom moves up to 32 and the icon button to 96.
        int top = y + kButton;
        if (m_pan_button->show_state() == kShown) {
            place_window(m_pan_button->window(), x + 3, top, kPad, kPad);
            top += kPad;
        }
        if (m_zoom_button->show_state() == kShown) {
            place_window(m_zoom_button->window(), x + 3, top, kPad, kPad);
            top += kPad;
        }
        if (m_disp_icon_button->show_state() == kShown) {
            place_window(m_disp_icon_button->window(), x + 3, top, kPad, kButton);
            top += kButton;
        }
        // These start hidden, so with the common switch at any value but 1 all three groups
        // vanish, whatever states the title groups hold themselves.
        int text_kind_state = kHidden;
        int title_state = kHidden;
        int short_title_state = kHidden;
        if (m_rd_title_button_all_show == 1) {
            title_state = m_title_radio->show_state();
            short_title_state = m_s_title_radio->show_state();
            if (title_state == kShown) {
                // The gap goes above a group, so a hidden group leaves none behind: from 192 the
                // first shown group starts at 208.
                top += kGroupGap;
                place_window(m_title_radio->window(), x + 3, top, kPad, group_height(*m_title_radio));
                top += group_height(*m_title_radio);
            }
            if (short_title_state == kShown) {
                top += kGroupGap;
                place_window(m_s_title_radio->window(), x + 3, top, kPad, group_height(*m_s_title_radio));
                top += group_height(*m_s_title_radio);
            }
            // The text kind choice appears only together with at least one title group. It is the
            // last of the stack, so top is not advanced after it.
            if (title_state == kShown || short_title_state == kShown) {
                top += kGroupGap;
                place_window(m_text_kind_radio->window(), x + 3, top, kPad, group_height(*m_text_kind_radio));
                text_kind_state = kShown;
            }
        }
        // Measured up from the bar's foot, independent of top: with bottom at 600 and an entry 20
        // high it starts at 580.
        const int setting_height = group_height(*m_setting_radio);
        place_window(m_setting_radio->window(), x + 3, bottom - setting_height, kPad, setting_height);

        // Visibility comes after all the placing, so a window that appears is already in its new
        // position. The groups use the local states, in which the common switch is counted, not
        // their own.
        show_by_state(m_pan_button->window(), m_pan_button->show_state());
        show_by_state(m_zoom_button->window(), m_zoom_button->show_state());
        show_by_state(m_disp_icon_button->window(), m_disp_icon_button->show_state());
        show_by_state(m_title_radio->window(), title_state);
        show_by_state(m_s_title_radio->window(), short_title_state);
        show_by_state(m_text_kind_radio->window(), text_kind_state);
        show_by_state(m_setting_radio->window(), kShown);
    }

    // Reached in both modes while the bar is shown. An empty picture is skipped; any other is
    // scaled to the bar's rectangle.
    if (m_bar.base() && m_bar.base()->width() > 0) {
        dc.draw_surface(m_bar.base()->surface(), platform::gfx::RectF(rect[0], rect[1], rect[2], rect[3]),
                        platform::gfx::Sampling::smooth);
    }
}

}  // namespace ui
