// Loading a folder into the shelf: the listing, the state file, the parent
// bookend and its child records.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/fs/fs.h"
#include "platform/sys/clock.h"
#include "shelf/detail/ini_access.h"
#include "shelf/detail/stored_paths.h"
#include "shelf/shelf.h"

namespace shelf {

using namespace detail;

namespace {

std::string date_text(platform::fs::FileTime t) {
    // The file time as a calendar date without time-zone conversion.
    platform::sys::SystemTime date = platform::sys::file_time_to_utc(t);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d/%02d/%02d", date.year, date.month, date.day);
    return buffer;
}

// A path naming an existing file opens its folder; any other path is a folder.
std::string as_folder(std::string_view path) {
    std::string folder(path);
    if (!folder.empty() && folder.back() == '/') return folder;
    if (platform::fs::is_file(folder)) return folder_of(folder);
    return folder + "/";
}

// The data directory of a folder as listed: the exact name when it is there,
// else the first folder of that name in another letter case.
bool find_data_directory(const std::string& folder, platform::fs::Entry& out) {
    std::string exact = folder + std::string(kOwnName);
    if (platform::fs::is_folder(exact) && platform::fs::stat_path(exact, out)) {
        out.name = std::string(kOwnName);
        return true;
    }
    std::vector<platform::fs::Entry> entries;
    if (!platform::fs::list_folder(folder, entries)) return false;
    for (platform::fs::Entry& entry : entries) {
        if (entry.is_folder && equals_nocase(entry.name, kOwnName)) {
            out = std::move(entry);
            return true;
        }
    }
    return false;
}

}  // namespace

CHoldTana::CHoldTana(ShelfWindow* window) : m_wind(window) { layout_shelf_buttons(); }

CHoldTana::~CHoldTana() = default;

int CHoldTana::ask(const MessageBoxRequest& request) {
    return m_wind ? m_wind->message_box(request) : kAnswerNone;
}

void CHoldTana::clear_items() {
    m_items.clear();
    m_items.shrink_to_fit();
    m_undo_pos = 0;
    m_undo_newest = 0;
    m_undo_oldest = 0;
    for (TierEntry& entry : m_dan) entry = TierEntry{};
}

void CHoldTana::grow_items() {
    // At least 100 more, and geometric growth so that a large folder does
    // not move every record again for each hundred items.
    if (m_items.capacity() - m_items.size() < 10)
        m_items.reserve(std::max(m_items.size() + 100, m_items.capacity() * 2));
}

int CHoldTana::append_folder_item(const platform::fs::Entry& entry) {
    grow_items();
    CHoldBind item(this);
    assign_capped(item.name, entry.name, kCapText);
    item.created_date = date_text(entry.create_time);
    item.written_date = date_text(entry.write_time);
    m_items.push_back(std::move(item));
    return item_count() - 1;
}

void CHoldTana::read_folder(std::string_view folder, LaunchTargetCheck check) {
    if (folder.empty()) return;
    assign_capped(m_folder, as_folder(folder), kCapText);
    m_list_folder = m_folder;
    m_is_monitor = read_monitor_target(m_folder, m_list_folder);
    clear_items();
    m_save_failure_reported = 0;

    auto state = std::make_unique<CHoldini>(m_folder + std::string(kStateFileName));
    m_world_size[0] = ini_real(*state, "m_world_size", "x", -30);
    m_world_size[1] = ini_real(*state, "m_world_size", "y", -30);
    m_world_size[2] = ini_real(*state, "m_world_size", "width", 700);
    m_world_size[3] = ini_real(*state, "m_world_size", "height", 700);
    m_disp_dan = static_cast<int>(ini_int(*state, "m_world_size", "m_disp_dan", 2));
    m_dan_max = static_cast<int>(ini_int(*state, "m_world_size", "m_dan_max", kTierTableSize));
    assign_capped(hokan_dir, ini_text(*state, "hokan", "hokan_dir", ""), kCapPath);
    hokan_muki = static_cast<int>(ini_int(*state, "hokan", "hokan_muki", 0));
    m_backup_mirror_sw = 0;
    m_backup_copy_data_sw = 0;

    // Names beyond the table are not read.
    int named = std::min(m_dan_max, kTierTableSize);
    for (int i = 0; i < named; ++i) m_dan[i].name = ini_text(*state, "dan_name", std::to_string(i), "");

    if (m_haikei_sw == 1 && m_wind) m_wind->load_folder_background(m_folder);

    m_file_count = 0;
    m_file_size = 0;
    m_dir_count = 0;
    std::vector<platform::fs::Entry> entries;
    platform::fs::list_folder(m_list_folder, entries);
    for (const platform::fs::Entry& entry : entries) {
        if (entry.name == "." || entry.name == "..") continue;
        if (!entry.is_folder) {
            if (entry.name == kStateFileName) continue;
            m_file_size += entry.size;
            ++m_file_count;
        } else if (!equals_nocase(entry.name, kOwnName)) {
            append_folder_item(entry);
            ++m_dir_count;
        }
    }

    platform::fs::Entry data_dir;
    if (find_data_directory(m_folder, data_dir)) {
        append_folder_item(data_dir);
        ++m_dir_count;
    }

    int listed = item_count();
    for (int i = 0; i < listed; ++i) {
        if (m_items[i].type == kTypeChildBookend) continue;
        if (m_items[i].name != kOwnName) {
            m_items[i].read_attributes(state.get());
            continue;
        }
        m_items[i].read_attributes(nullptr);
        m_items[i].type = kTypeParentBookend;
        std::vector<std::string> records = m_items[i].children;
        std::string parent_name = m_items[i].name;
        for (int k = 0; k < m_items[i].bookend_sub_max && k < static_cast<int>(records.size()); ++k) {
            grow_items();
            CHoldBind child;
            CHoldBind::parse_record_line(records[k], this, child);
            child.name = parent_name;
            child.type = kTypeChildBookend;
            child.load_image();
            m_items.push_back(std::move(child));
        }
    }

    for (int i = 0; i < item_count(); ++i) {
        int kind = m_items[i].item_class();
        if (kind == kClassFolder || kind == kClassJumpBookend) refresh_spine(i);
    }

    // Sections of folders that are gone are dropped from the store in
    // memory only: the file keeps them (saving never removes a section).
    if (ini_drop_unread_attribute_sections(*state)) ini_clear_changed(*state);
    ini_save(*state, nullptr);
    state.reset();

    arrange();

    for (int i = 0; i <= m_dan_max && i < kTierTableSize; ++i) m_dan[i].modified = 0;
    for (CHoldBind& item : m_items) item.modified = 0;

    if (check == LaunchTargetCheck::on) refresh_launch_read_only();
    m_dirty = 0;
}

}  // namespace shelf
