// Following the shown folder on disk: folders made, renamed or removed by
// other programs, and the state file saved by another copy of this program,
// show without a refresh. The reload is the one of a refresh: this copy's
// unsaved changes are saved first (merged as every save merges, so they
// win), then the folder is read again with the other copy's changes.
#include <set>
#include <string>
#include <vector>

#include "platform/fs/folder_watch.h"
#include "platform/fs/fs.h"
#include "platform/win/window_system.h"
#include "shelf/shelf.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace {

std::string stamp_of(const std::string& path) {
    platform::fs::Entry entry;
    if (!platform::fs::stat_path(path, entry)) return "-;";
    return std::to_string(entry.write_time) + "," + std::to_string(entry.size) + ";";
}

// The state file as it stands. The data folder's key file is not looked
// at: the program removes it itself when the boss bookend goes, and reading
// the folder again would bring the boss back from the data folder at once.
std::string state_stamp(const shelf::CHoldTana& tana) {
    return stamp_of(tana.folder() + std::string(shelf::kStateFileName));
}

// Whether the listed folder holds other folders than the shelf shows (the
// program's own making and removing keeps them the same).
bool folders_differ(const shelf::CHoldTana& tana) {
    std::vector<platform::fs::Entry> entries;
    if (!platform::fs::list_folder(tana.list_folder(), entries)) return false;
    std::set<std::string> on_disk;
    for (const platform::fs::Entry& e : entries) {
        if ((e.is_folder || e.links_to_folder) && e.name != shelf::kOwnName) on_disk.insert(e.name);
    }
    std::set<std::string> shown;
    for (const shelf::CHoldBind& item : tana.items()) {
        if (item.type() == shelf::kTypeFolder) shown.insert(item.name());
    }
    return on_disk != shown;
}

}  // namespace

void CHoldWind::watch_shown_folder() {
    if (!m_watch) m_watch = std::make_unique<platform::fs::FolderWatch>();
    const std::string folder = m_tana->folder();
    std::vector<std::string> folders{folder};
    if (m_tana->list_folder() != folder) folders.push_back(m_tana->list_folder());
    const win::Window window = m_hwnd;
    m_watch->watch(folders, [window] { win::post(window, wind_msg::disk_changed); });
    m_disk_change_pending = false;
    m_state_stamp = state_stamp(*m_tana);
}

void CHoldWind::handle_disk_changed() {
    if (m_watch) m_watch->rearm();
    const bool busy =
        m_mouse.left_down() || m_mouse.right_down() || win::capture() != win::Window::none || m_input_row->is_open();
    if (busy) {
        m_disk_change_pending = true;
        return;
    }
    m_disk_change_pending = false;
    shelf::CHoldTana& tana = *m_tana;
    if (!folders_differ(tana) && state_stamp(tana) == m_state_stamp) return;
    if (tana.needs_save()) {
        // A folder without the program's files asks before the first save:
        // its changes wait for the user's own refresh or leaving.
        const bool stored = platform::fs::is_folder(tana.folder() + std::string(shelf::kOwnName)) ||
                            platform::fs::exists(tana.folder() + std::string(shelf::kStateFileName));
        if (!stored) return;
        if (tana.write_folder() != shelf::SaveOutcome::written && tana.needs_save()) return;
    }
    reload(false);
    redraw_all();
}

}  // namespace ui
