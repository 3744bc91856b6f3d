// The settings menu's three ways out of the program: the simple help, the
// detailed manual and the update. They are carried out by the layer above
// the main window (services/), which the start-up code hands in; each gets
// the site of the main window it was chosen in.
#pragma once

#include <functional>

#include "ui/message_boxes.h"

namespace ui {

struct ServiceLinks {
    using Link = std::function<void(const TaskSite& site)>;
    Link show_help;     // "簡易ヘルプ"
    Link show_manual;   // "詳細マニュアル"
    Link start_update;  // "最新版へアップデート"
};

}  // namespace ui
