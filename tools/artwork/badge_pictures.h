// Small badges drawn over items, on transparent backgrounds.
#pragma once

#include "platform/gfx/surface.h"
#include "tools/artwork/skin.h"

namespace artwork {

void draw_mark_badge(platform::gfx::Surface& surface, Skin skin);     // a tag with a star
void draw_alarm_badge(platform::gfx::Surface& surface, Skin skin);    // an alarm clock
void draw_lock_badge(platform::gfx::Surface& surface, Skin skin);     // a padlock
void draw_monitor_badge(platform::gfx::Surface& surface, Skin skin);  // a screen with an eye

}  // namespace artwork
