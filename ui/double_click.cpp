// The double click on the shelf: entering folders, opening them in the file
// manager, opening a book's cover file, following jump bookends and
// launching launch bookends. The target is what the preceding press hit.
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/shell/shell.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "shelf/shelf.h"
#include "store/path_helpers.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace {

// The answer comes from the first real subfolder found. The dot entries are skipped, because a
// listing that contains them would make an empty folder look full. A folder that can't be listed
// counts as having no subfolder.
bool has_subfolder(const std::string& folder) {
    std::vector<platform::fs::Entry> entries;
    if (!platform::fs::list_folder(folder, entries)) return false;
    for (const platform::fs::Entry& e : entries) {
        if (e.is_folder && e.name != "." && e.name != "..") return true;
    }
    return false;
}

// The name is appended as it stands, so the folder has to bring its own trailing slash.
bool has_data_directory(const std::string& folder) {
    return platform::fs::is_folder(folder + std::string(shelf::kOwnName));
}

// The folder in the file manager; a refusal (no file manager registered,
// the folder gone) is told with the desktop's reason.
void explore(CHoldWind& wind, const std::string& folder) {
    const platform::shell::Status shown = platform::shell::shell().explore_folder(folder);
    if (shown) return;
    shelf::MessageBoxRequest box;
    box.title = platform::text::to_cp932("エクスプローラーで開く");
    // Only the literals are converted; the folder and the shell's reason are inserted as they
    // come.
    box.text = platform::text::to_cp932("【") + folder + platform::text::to_cp932("】\r\nを開けませんでした。\r\n") +
               shown.message;
    box.type = shelf::BoxType::one_button;
    wind.message_box(box);
}

}  // namespace

void CHoldWind::handle_double_click() {
    if (m_mouse.right_down()) return;
    const int target = m_mouse.press_index();
    shelf::CHoldTana& tana = *m_tana;
    if (target == shelf::kHitOutside || target == shelf::kHitFrame) {
        // The folder that holds this shelf's background pictures.
        explore(*this, tana.folder() + std::string(shelf::kOwnName) + "/face/");
    } else if (target == shelf::kHitShelf) {
        explore(*this, tana.list_folder());
    } else if (tana.valid_index(target)) {
        switch (tana.item(target).item_class()) {
        case shelf::kClassLaunchBookend: (void)tana.launch_item(target); break;  // a failure was told
        case shelf::kClassJumpBookend: double_click_jump_bookend(target); break;
        case shelf::kClassFolder:
        case shelf::kClassParentBookend:
        case shelf::kClassPlainBookend: double_click_folder_item(target); break;
        default: break;
        }
    }
    win::release_capture();
}

void CHoldWind::double_click_folder_item(int index) {
    shelf::CHoldTana& tana = *m_tana;
    const shelf::CHoldBind& item = tana.item(index);
    const std::string listed = tana.list_folder() + item.name() + "/";
    const std::string shown = tana.folder() + item.name() + "/";
    const bool is_folder = item.item_class() == shelf::kClassFolder;
    const bool is_book = item.drawing().with_picture;

    bool has_content = false;
    if (const shelf::CHoldTana::MonitorList monitor = shelf::CHoldTana::read_monitor_target(shown); monitor.found) {
        has_content = has_subfolder(monitor.target) || has_data_directory(monitor.target);
    } else if (item.link_folder()) {
        // A link is never surveyed: one look at what it leads to decides.
        has_content = has_subfolder(listed) || has_data_directory(listed);
    } else {
        (void)tana.survey_surface(index, nullptr);  // a valid index: always complete
        has_content = tana.item(index).surface_dir_count() > 0 || has_data_directory(listed);
    }

    if (is_book) {
        if (const std::optional<std::string> cover = shelf::CHoldTana::find_cover_file(listed)) start_document(*cover);
        return;
    }
    if (is_folder && has_content) {
        enter_item(index);
        redraw_all();
        return;
    }
    explore(*this, listed);
}

void CHoldWind::double_click_jump_bookend(int index) {
    shelf::CHoldTana& tana = *m_tana;
    const shelf::CHoldBind& item = tana.item(index);
    std::string folder = item.link();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (folder.empty() || !platform::fs::is_folder(folder)) {
        report_missing_folder(item.link());
        return;
    }
    if (item.drawing().with_picture) {
        const std::string book = store::absolute_path(item.link(), tana.list_folder(), store::PathStyle::posix);
        if (const std::optional<std::string> cover = shelf::CHoldTana::find_cover_file(book)) start_document(*cover);
        return;
    }
    if (has_subfolder(folder) || platform::fs::is_file(folder + std::string(shelf::kStateFileName))) {
        open_folder(folder);
        redraw_all();
        return;
    }
    explore(*this, folder);
}

}  // namespace ui
