// The program's own boxes, each a CHoldPopup made for one question and
// deleted after it: the message box with its three button sets, the
// progress box polled by a long task, and the multi-selection question.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"
#include "shelf/shelf_window.h"

namespace shelf {
struct Appearance;
}
namespace render {
class CHoldVmem;
}
namespace controls {
class CHoldPopup;
}

namespace ui {

// The look every box copies from the main window's popup.
struct BoxLook {
    const shelf::Appearance* appearance = nullptr;
    const render::CHoldVmem* background = nullptr;
};

// An empty box with the look, its popup window made over the owner.
std::unique_ptr<controls::CHoldPopup> make_box(platform::win::Window owner, const BoxLook& look);

// Where a task that leads out of the main window (the help, the manual and
// the update of the settings menu) shows its boxes and finds its files.
struct TaskSite {
    platform::win::Window owner = platform::win::Window::none;  // of the boxes
    BoxLook look;
    std::string exe_dir;   // the program's folder, CP932, trailing '/'
    std::string temp_dir;  // the program's temporary folder, CP932, trailing '/'
    // The settings file's "update" section: the server's base address
    // (empty: no network) and the updater's public key (64 hex digits).
    std::string update_server;
    std::string update_public_key;
};

// The pieces of a text split at every separator (an empty text gives one
// empty piece).
std::vector<std::string> split_text(std::string_view text, std::string_view separator);

// Fills a cleared popup with the rows of the message box.
void fill_message_box(controls::CHoldPopup& box, const shelf::MessageBoxRequest& request);
// The answer for the command that ended a box of the type.
int message_box_result(shelf::BoxType type, int command);

// Shows the box at the mouse cursor over the owner and waits until one of
// its commands is chosen; the answer (kAnswerNone for one button).
int message_box(const shelf::MessageBoxRequest& request, platform::win::Window owner, const BoxLook& look);

// "全部で %d個 が選択されています。" under the command's own title: 6 all,
// 7 only this one, 2 cancel.
int ask_multi_selection(int count, std::string_view title, platform::win::Window owner, const BoxLook& look);

// The column of row 3 where a progress box shows the current item.
inline constexpr int kProgressColumn = 5;

// A progress box: not closed by clicks beside it, polled between the steps
// of the task that shows it.
class ProgressBox {
public:
    ProgressBox(platform::win::Window owner, const BoxLook& look, std::string_view cancel_label, std::string_view title,
                std::string_view text, int spacer_width);
    // A progress box of rows of its own: `fill` adds them to the empty box
    // (its cancel command kCommandProgressCancel among them).
    ProgressBox(platform::win::Window owner, const BoxLook& look,
                const std::function<void(controls::CHoldPopup&)>& fill);
    ~ProgressBox();
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

    // Shows it at a screen point and keeps its clean image.
    void show_at(platform::win::Point screen);
    // Handles the box's waiting input, writes the current item's text at
    // row 3, column `column`; true once the cancel command was chosen.
    bool step(std::string_view current, int column = kProgressColumn);
    bool cancelled() const;
    controls::CHoldPopup& popup() { return *m_popup; }

private:
    std::unique_ptr<controls::CHoldPopup> m_popup;
};

}  // namespace ui
