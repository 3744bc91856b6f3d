// SideBar: the bar along the right edge and its controls: the two bar
// buttons, the pan and zoom pads, the icon button, the two attribute choice
// groups, the text kind group and the settings entry, over the side bar's
// base picture. It keeps their show states (the "layout" show keys of the
// settings file) and lays them out.
#pragma once

#include <memory>
#include <string_view>

#include "platform/gfx/canvas.h"
#include "platform/win/types.h"
#include "ui/bar.h"
#include "ui/settings_file.h"

namespace controls {
class CPButton;
class CD4Button;
class CRButton;
struct SkinRef;
}  // namespace controls

namespace ui {

class SideBar {
public:
    static constexpr int kWidth = 67;

    // Makes the controls (their windows come with create_windows) and the
    // base picture of the skin.
    SideBar(const controls::SkinRef& skin, int side_text_colour, int side_bar_sw);
    ~SideBar();
    SideBar(const SideBar&) = delete;
    SideBar& operator=(const SideBar&) = delete;

    // The windows of the controls, in the order of the window's controls.
    // `atr_bar_sw` and `disp_icon_sw` are the two buttons' states; the groups
    // start on `spine_attribute` and `text_kind`.
    void create_windows(platform::win::Window parent, int atr_bar_sw, int disp_icon_sw, int spine_attribute,
                        int text_kind);
    // The show states read from the settings file.
    void apply_show_states(const ShowStates& states);
    // The show states as they are now (for the exit save).
    ShowStates show_states() const;

    const Bar& bar() const { return m_bar; }
    bool shown() const { return m_bar.shown(); }
    // Along the right edge of a client area `width` x `height`.
    void place(int width, int height);
    // The bar buttons' and the icon button's states after a click on one.
    int side_bar_button_state() const;
    int atr_bar_button_state() const;
    int disp_icon_button_state() const;
    // The side bar button was clicked: the bar follows its state.
    void follow_button() { m_bar.set_sw(side_bar_button_state()); }
    // The icon button shows the icons' switch when it was set elsewhere.
    void set_disp_icon_button_state(int disp_icon_sw);
    // The settings entry never stays chosen.
    void clear_settings_entry();

    // Places, shows and hides the controls (not while a paint is served) and
    // draws the base picture.
    void draw(platform::gfx::Canvas& dc, bool painting);

    // Both attribute groups show `attribute` as their choice.
    void show_attribute(int attribute);

    // The controls, for the tools that look at the window.
    const controls::CPButton& side_bar_button() const { return *m_side_bar_button; }
    const controls::CPButton& atr_bar_button() const { return *m_atr_bar_button; }
    const controls::CD4Button& pan_button() const { return *m_pan_button; }
    const controls::CD4Button& zoom_button() const { return *m_zoom_button; }
    const controls::CPButton& disp_icon_button() const { return *m_disp_icon_button; }
    const controls::CRButton& title_radio() const { return *m_title_radio; }
    const controls::CRButton& s_title_radio() const { return *m_s_title_radio; }
    const controls::CRButton& text_kind_radio() const { return *m_text_kind_radio; }
    const controls::CRButton& setting_radio() const { return *m_setting_radio; }

private:
    void hide_all_but_bar_buttons();

    Bar m_bar;
    int m_rd_title_button_all_show = 1;
    std::unique_ptr<controls::CPButton> m_side_bar_button;
    std::unique_ptr<controls::CD4Button> m_pan_button;
    std::unique_ptr<controls::CD4Button> m_zoom_button;
    std::unique_ptr<controls::CPButton> m_atr_bar_button;
    std::unique_ptr<controls::CPButton> m_disp_icon_button;
    std::unique_ptr<controls::CRButton> m_title_radio;
    std::unique_ptr<controls::CRButton> m_s_title_radio;
    std::unique_ptr<controls::CRButton> m_text_kind_radio;
    std::unique_ptr<controls::CRButton> m_setting_radio;
};

}  // namespace ui
