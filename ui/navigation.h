// FolderHistory: the folders visited in one window, behind the back and
// forward shelf buttons. Entry index + 1 is the shown folder after every
// opening, entry index the folder it came from; entries from index + 2 on
// are the forward path. The history lives as long as the window.
//
// The window's navigation operations (go_back, go_forward, jump_to,
// opening in a new window, going up) are CHoldWind operations declared in
// ui/hold_wind.h and implemented in ui/navigation.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class FolderHistory {
public:
    static constexpr int kCapacity = 100;

    // An opening in this window from `shown` to `path`: drops the forward
    // path. A full history drops its oldest entry to make room.
    void record_step(std::string_view shown, std::string_view path);
    bool can_go_back() const { return m_index > 0; }
    bool can_go_forward() const { return m_index + 1 < m_count; }
    // Moves one step back and returns the folder to show (entry index
    // before the step); empty when there is no step back.
    std::string step_back();
    // Moves one step forward, rewriting the entry it leaves with `shown`,
    // and returns the folder to show; empty when there is no step forward.
    std::string step_forward(std::string_view shown);

    int index() const { return m_index; }
    int count() const { return m_count; }
    // Entry i (the shown folder is entry index + 1); empty outside the
    // capacity.
    std::string entry(int i) const;

private:
    std::vector<std::string> m_entries = std::vector<std::string>(kCapacity);
    int m_index = 0;
    int m_count = 0;
};

}  // namespace ui
