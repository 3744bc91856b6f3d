/*
 * Carries the appearance's popup text height and colours into a popup look, with the separator
 * colour serving as the frame colour.
 */
#include "ui/popup_look.h"

#include "shelf/appearance.h"

namespace ui {

controls::PopupLook popup_look(const shelf::Appearance& appearance) {
    controls::PopupLook look;
    look.text_height = appearance.m_popup_text_height;
    look.title_colour = appearance.m_popup_title_text_color;
    look.command_colour = appearance.m_popup_command_text_color;
    look.frame_colour = appearance.m_popup_sepa_color;
    return look;
}

}  // namespace ui
