// Saving the shelf state: tier names, changed folder sections, the parent
// bookend with its merged child records, the view rectangle and the backup
// settings. A failed write is never reported as success.
//
// Copies of the program on one shared folder save it at the same time: the
// read-merge-write of both key files is done while holding a lock on the
// state file, and a file that changed between reading and writing (where the
// lock could not be had) is merged again into what is there now.
#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "platform/fs/file_lock.h"
#include "platform/fs/fs.h"
#include "platform/text/codec.h"
#include "shelf/detail/ini_access.h"
#include "shelf/shelf.h"
#include "store/merged_write.h"

namespace shelf {

using namespace detail;

namespace {

// How long a save waits for another copy's save of the same folder before
// it goes on without the lock.
constexpr auto kSaveLockWait = std::chrono::seconds(5);

bool place_differs(const CHoldBind& item) {
    return item.dan() != item.stored_dan() || item.pos_x() != item.stored_pos_x();
}

std::string permission_text(const std::string& folder) {
    return folder + "\r\n" + platform::text::to_cp932("このフォルダには状態を記録するファイル") + "\r\n" +
           std::string(kStateFileName) + "\r\n" +
           platform::text::to_cp932("がありません。作成しますか。\r\n[ＯＫ]なら次回この配置で再現します。");
}

}  // namespace

bool CHoldTana::needs_save() {
    if (m_wind && m_wind->shift_held()) return false;
    for (int i = 0; i <= m_dan_max && i < kTierTableSize; ++i) {
        if (m_dan[i].modified) return true;
    }
    for (const CHoldBind& item : m_items) {
        if (item.modified()) return true;
    }
    return m_dirty != 0;
}

SaveOutcome CHoldTana::write_folder() {
    // Memory running out in a save fails it as a full disk would: what is
    // to be saved stays marked, and the user is told once a visit.
    try {
        return save_folder();
    } catch (const std::bad_alloc&) {
        if (!m_save_failure_reported) {
            m_save_failure_reported = 1;
            report_out_of_memory("に状態を保存するメモリーが足りませんでした。");
        }
        return SaveOutcome::failed;
    }
}

// The steps of one save, in the order save_folder takes them.
struct CHoldTana::FolderSave {
    explicit FolderSave(CHoldTana& of) : shelf(of) {}

    CHoldTana& shelf;
    const std::string data_dir = shelf.m_folder + std::string(kOwnName);
    const std::string state_path = shelf.m_folder + std::string(kStateFileName);
    // Items whose place alone is written (see find_items_placed_only).
    std::vector<char> placed_only;
    bool has_parent = false;
    bool data_dir_ready = true;
    // What went wrong first: the path and the reason, for the one report.
    std::string failed_path;
    std::string failure;

    void note_failure(const std::string& path, const std::string& reason) {
        if (failed_path.empty()) {
            failed_path = path;
            failure = reason;
        }
    }

    // A folder with neither key file gets one only when the user agrees.
    bool may_create_state() {
        if (platform::fs::is_folder(data_dir) || platform::fs::exists(state_path)) return true;
        MessageBoxRequest question;
        question.text = permission_text(shelf.m_folder);
        question.title = "PERMISSION (tana)";
        question.type = BoxType::two_buttons;
        return shelf.ask(question) == kAnswerOk;
    }

    // The packing of a load moves items without marking them: a save also
    // writes the place of every item that does not stand where the files
    // say, so that the saved arrangement is the one shown. Only the place:
    // what other copies stored for such an item is kept.
    void find_items_placed_only() {
        placed_only.assign(shelf.m_items.size(), 0);
        for (std::size_t i = 0; i < shelf.m_items.size(); ++i) {
            const CHoldBind& item = shelf.m_items[i];
            placed_only[i] = !item.modified() && item.type() != kTypeParentBookend && place_differs(item);
        }
    }

    // Each parent bookend's list of the child records to merge: the changed
    // children's lines, and the places of those only moved.
    void collect_child_records() {
        std::vector<CHoldBind>& items = shelf.m_items;
        for (CHoldBind& parent : items) {
            if (parent.type() != kTypeParentBookend) continue;
            has_parent = true;
            parent.add_image_list().clear();
            parent.children().clear();
            parent.children_made_guids().clear();
            parent.children_places().clear();
            for (std::size_t i = 0; i < items.size(); ++i) {
                CHoldBind& child = items[i];
                if (child.type() != kTypeChildBookend || child.name() != parent.name()) continue;
                if (placed_only[i]) {
                    std::string guid = child.guid_made_here() ? std::string() : child.guid();
                    parent.children_places().push_back({guid, child.stored_match_title(), child.dan(), child.pos_x()});
                }
                if (!child.modified()) continue;
                std::string line;
                child.to_record_line(line, false);
                parent.children().push_back(std::move(line));
                if (child.guid_made_here())
                    parent.children_made_guids().push_back({child.guid(), child.stored_match_title()});
            }
            parent.set_bookend_sub_max(static_cast<int>(parent.children().size()));
        }
    }

    // The hidden data directory, where a parent bookend is to be saved.
    void prepare_data_directory() {
        if (!has_parent) return;
        if (!platform::fs::is_folder(data_dir)) {
            platform::fs::Status made = platform::fs::make_folder(data_dir);
            if (!made && !platform::fs::is_folder(data_dir)) {
                data_dir_ready = false;
                note_failure(data_dir, made.message);
            }
        }
        if (data_dir_ready && !platform::fs::is_hidden(data_dir)) platform::fs::set_hidden(data_dir, true);
    }

    // The parent bookend's own key file, its child records merged.
    void write_parent_key_file() {
        if (!data_dir_ready) return;
        for (CHoldBind& item : shelf.m_items) {
            if (item.name() != kOwnName || item.type() == kTypeChildBookend) continue;
            std::string reason;
            if (!item.write_attributes(nullptr, &reason) && !reason.empty())
                note_failure(item.own_state_file(), reason);
        }
    }

    // What this save changes in the state file, merged into the store.
    void merge_state(CHoldini& state) {
        for (int i = 0; i <= shelf.m_dan_max && i < kTierTableSize; ++i) {
            if (shelf.m_dan[i].modified) ini_put_text(state, "dan_name", std::to_string(i), shelf.m_dan[i].name);
        }
        for (std::size_t i = 0; i < shelf.m_items.size(); ++i) {
            CHoldBind& item = shelf.m_items[i];
            if (item.type() == kTypeChildBookend || item.name() == kOwnName) continue;
            if (placed_only[i])
                item.write_place(state);
            else
                item.write_attributes(&state);
        }
        ini_put_real(state, "m_world_size", "x", shelf.m_world_size[0]);
        ini_put_real(state, "m_world_size", "y", shelf.m_world_size[1]);
        ini_put_real(state, "m_world_size", "width", shelf.m_world_size[2]);
        ini_put_real(state, "m_world_size", "height", shelf.m_world_size[3]);
        ini_put_real(state, "m_world_size", "m_disp_dan", shelf.m_disp_dan);
        ini_put_real(state, "m_world_size", "m_dan_max", shelf.m_dan_max);
        ini_put_text(state, "hokan", "hokan_dir", shelf.m_hokan_dir);
        ini_put_real(state, "hokan", "hokan_muki", shelf.m_hokan_muki);
    }

    // The state file, merged into what other copies saved meanwhile (into
    // the kept parse while the file is still the one it stands for).
    void write_state_file() {
        std::string reason;
        const bool written = store::write_merged(
            state_path, [this](CHoldini& state) { merge_state(state); }, &reason, &shelf.m_state_parse);
        if (!written) note_failure(state_path, reason);
        if (platform::fs::is_file(state_path) && !platform::fs::is_hidden(state_path)) {
            platform::fs::set_hidden(state_path, true);
        }
    }

    // Clears what was saved, after writing the spine files of the changed
    // items. Every flag stays when the state itself could not be written,
    // so the next save writes it all again.
    void clear_saved_marks() {
        const bool state_saved = failed_path.empty();
        if (state_saved) {
            for (int i = 0; i <= shelf.m_dan_max && i < kTierTableSize; ++i) shelf.m_dan[i].modified = 0;
        }
        for (int i = 0; i < shelf.item_count(); ++i) {
            CHoldBind& item = shelf.m_items[static_cast<std::size_t>(i)];
            if (placed_only[static_cast<std::size_t>(i)] && state_saved) {
                item.set_stored_dan(item.dan());
                item.set_stored_pos_x(item.pos_x());
                item.set_stored_title(item.title());
            }
            if (!item.modified()) continue;
            std::string spine_error;
            bool spine_ok = shelf.write_spine_txt(i, &spine_error);
            if (!spine_ok) note_failure(shelf.item_folder(i) + "spine.txt", spine_error);
            if (state_saved && spine_ok) {
                item.set_modified(false);
                item.set_stored_dan(item.dan());
                item.set_stored_pos_x(item.pos_x());
                item.set_stored_title(item.title());
            }
        }
    }

    // A failure is told once a folder visit.
    SaveOutcome outcome() {
        if (failed_path.empty()) {
            shelf.m_dirty = 0;
            return SaveOutcome::written;
        }
        if (!shelf.m_save_failure_reported) {
            shelf.m_save_failure_reported = 1;
            MessageBoxRequest message;
            message.text =
                failed_path + "\r\n" + platform::text::to_cp932("に状態を保存できませんでした。") + "\r\n" + failure;
            message.title = "CAUTION";
            shelf.ask(message);
        }
        return SaveOutcome::failed;
    }
};

SaveOutcome CHoldTana::save_folder() {
    if (m_wind && m_wind->shift_held()) return SaveOutcome::skipped;
    if (!needs_save()) return SaveOutcome::unchanged;
    FolderSave save(*this);
    if (!save.may_create_state()) return SaveOutcome::declined;
    save.find_items_placed_only();
    save.collect_child_records();
    {
        // Held from creating the data directory to the state file's write.
        platform::fs::FileLock lock(save.state_path, kSaveLockWait);
        save.prepare_data_directory();
        save.write_parent_key_file();
        save.write_state_file();
    }
    save.clear_saved_marks();
    return save.outcome();
}

}  // namespace shelf
