// The folder history and the navigation operations of the window: back,
// forward, jumping to a folder, opening in a new program window, going up
// and entering a folder item.
#include "ui/navigation.h"

#include <algorithm>

#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "render/view_fit.h"
#include "store/text_helpers.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

// ---- FolderHistory --------------------------------------------------------

void FolderHistory::record_step(std::string_view shown, std::string_view path) {
    // The step writes entry index + 2; without room the oldest entry goes.
    if (m_index + 2 >= kCapacity) {
        std::rotate(m_entries.begin(), m_entries.begin() + 1, m_entries.end());
        m_entries.back().clear();
        --m_index;
    }
    ++m_index;
    m_count = m_index + 1;  // the forward path is dropped
    m_entries[static_cast<std::size_t>(m_index)] = std::string(shown);
    m_entries[static_cast<std::size_t>(m_index + 1)] = std::string(path);
}

std::string FolderHistory::step_back() {
    if (!can_go_back()) return {};
    std::string folder = m_entries[static_cast<std::size_t>(m_index)];
    --m_index;
    return folder;
}

std::string FolderHistory::step_forward(std::string_view shown) {
    if (!can_go_forward()) return {};
    ++m_index;
    m_entries[static_cast<std::size_t>(m_index)] = std::string(shown);
    return m_entries[static_cast<std::size_t>(m_index + 1)];
}

std::string FolderHistory::entry(int i) const {
    if (i < 0 || i >= kCapacity) return {};
    return m_entries[static_cast<std::size_t>(i)];
}

// ---- CHoldWind ------------------------------------------------------------

void CHoldWind::record_history_step(std::string_view path) {
    m_history.record_step(m_tana->m_folder, path);
}

}  // namespace ui
