// Bitmaps of the bars, buttons, pads, choice lists and popups. Everything
// here is opaque; the pad and answer masks are pure black regions on white,
// because the buttons combine them with AND/OR and hit-test their pixels.
#pragma once

#include "platform/gfx/surface.h"
#include "tools/artwork/skin.h"

namespace artwork {

enum class BarPanel { side, top };
enum class PadRegion { top, right, bottom, left };
enum class EntryGroup { attribute, text_kind };
enum class EntryState { rest, selected, hover };
enum class Answer { yes, no };

struct ToggleLook {
    bool on = false;
    bool hover = false;
};

void draw_side_bar_base(platform::gfx::Surface& surface, Skin skin);
void draw_top_bar_base(platform::gfx::Surface& surface, Skin skin);
// The two buttons that show and hide the bars.
void draw_bar_button(platform::gfx::Surface& surface, Skin skin, BarPanel panel, ToggleLook look);
// The four-way pan pad and its region masks (the diagonals divide it).
void draw_pan_pad(platform::gfx::Surface& surface, Skin skin, bool pressed);
void draw_pan_mask(platform::gfx::Surface& surface, PadRegion region);
// The two-way zoom pad: fewer tiers (larger) above, more tiers below.
void draw_zoom_pad(platform::gfx::Surface& surface, Skin skin, bool pressed);
void draw_zoom_mask(platform::gfx::Surface& surface, PadRegion region);
// The switch for icons on the items.
void draw_icon_toggle(platform::gfx::Surface& surface, Skin skin, ToggleLook look);
// One entry of a choice list; its label is written from x = 0.6 x height.
void draw_list_entry(platform::gfx::Surface& surface, Skin skin, EntryGroup group, EntryState state);
void draw_popup_back(platform::gfx::Surface& surface, Skin skin);
// OK and NO of the input row, and their one region.
void draw_answer_button(platform::gfx::Surface& surface, Skin skin, Answer answer, bool pressed);
void draw_answer_mask(platform::gfx::Surface& surface);

}  // namespace artwork
