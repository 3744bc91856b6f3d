// Bookend items: the parent bookend (the folder's data directory) and its
// child bookend items (plain dividers, jump and launch bookend items), their
// creation, lookup, removal and the bulk operations on them.
#include <cstdio>

#include "platform/fs/fs.h"
#include "platform/text/codec.h"
#include "shelf/detail/path_checks.h"
#include "shelf/detail/stored_paths.h"
#include "shelf/shelf.h"

namespace shelf {

using namespace detail;

namespace {

// Keeps the bookends of a shelf as ordinary entries of m_items. A child belongs to the parent with
// the same name(), not to an index, so the links survive sorting. add_bookend creates the parent
// on first need and appends a plain child, which make_jump_bookend or make_launch_bookend can then
// turn into another kind. Every removal goes through remove_item, which notes a deleted child in
// its parent and marks the shelf dirty. Erasing shifts the later indexes, so the loops that delete
// step forward only when nothing was removed.
bool is_divider(const CHoldBind& item) { return (item.item_class() & kMaskDivider) != 0; }

// The count times 100, padded to five digits: 3 gives "00300". From a count of 1000 on, the code
// grows to six digits.
std::string code_of_count(int count) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%05d", count * 100);
    return buffer;
}

std::string bookend_title(int count) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "(%03d)", count);
    return platform::text::to_cp932("ブックエンド") + buffer;
}

// The parent's title: the shown folder's last component without extension;
// the root has none, so it shows the path itself.
std::string parent_title(const std::string& folder) {
    if (folder.empty()) return platform::text::to_cp932("ブックエンド");
    std::string last = last_component(folder);
    if (last.empty() || last == "/") return folder;
    std::string extension = extension_of(last);
    // A name that is nothing but an extension is kept whole, as the title would otherwise be
    // empty.
    if (!extension.empty() && extension.size() < last.size()) last.resize(last.size() - extension.size());
    return last;
}

std::string name_without_extension(const std::string& name) {
    std::string extension = extension_of(name);
    return name.substr(0, name.size() - extension.size());
}

}  // namespace

// The folder totals as a load counts them: the files of the listed folder
// but its state file, their sizes, its subfolders but the data directory,
// and the shown folder's data directory.
void CHoldTana::count_folder_totals() {
    // Counting starts from zero, so repeated calls don't add up.
    m_file_count = 0;
    m_file_size = 0;
    m_dir_count = 0;
    std::vector<platform::fs::Entry> entries;
    platform::fs::list_folder(m_list_folder, entries);
    for (const platform::fs::Entry& entry : entries) {
        if (!entry.is_folder) {
            if (entry.name == kStateFileName) continue;
            m_file_size += entry.size;
            ++m_file_count;
        } else if (!equals_nocase(entry.name, kOwnName)) {
            ++m_dir_count;
        }
    }
    entries.clear();
    // The data directory was left out of the first pass and is looked for in m_folder instead. It
    // therefore counts once, even when the listed and the shown folder are the same.
    platform::fs::list_folder(m_folder, entries);
    for (const platform::fs::Entry& entry : entries) {
        if (entry.is_folder && equals_nocase(entry.name, kOwnName)) {
            ++m_dir_count;
            break;
        }
    }
}

// Returns the index of the new child, always the last item, or -1 when the parent has no room
// left. A null code means one is derived from the number of children.
int CHoldTana::add_bookend(int tier, const std::string* code, double x) {
    int parent = -1;
    for (int i = 0; i < item_count(); ++i) {
        if (m_items[i].type() == kTypeParentBookend) {
            parent = i;
            break;
        }
    }
    if (parent < 0) {
        grow_items();
        CHoldBind boss(this);
        boss.set_name(std::string(kOwnName));
        boss.set_type(kTypeParentBookend);
        boss.set_dan(0);
        boss.set_pos_x(-1);
        boss.set_width(m_appearance.m_bookend_width);
        boss.set_height(m_appearance.m_bookend_height);
        boss.set_box_color(-1);
        boss.set_text_color(-1);
        boss.set_title(capped(parent_title(m_folder), kCapText));
        boss.set_bunrui_code("bookend");
        boss.load_image();
        m_items.push_back(std::move(boss));
        // Kept as an index, because a later push_back can move the items and leave a reference
        // dangling.
        parent = item_count() - 1;
        // Only the creation of a parent clears the selection; adding a child to an existing one
        // leaves it alone.
        for (CHoldBind& item : m_items) item.set_selected(0);
    }

    const std::string parent_name = m_items[parent].name();
    int count = 0;
    for (const CHoldBind& item : m_items) {
        if (item.type() == kTypeChildBookend && item.name() == parent_name) ++count;
    }
    // The count excludes the child about to be made, so the one that brings the total to exactly
    // kMaxChildren is still accepted.
    if (count > kMaxChildren - 1) {
        char buffer[256];
        std::snprintf(
            buffer, sizeof buffer,
            platform::text::to_cp932("残念ですが！\r\n%d個以上の追加ブックエンドには対応していません。").c_str(),
            kMaxChildren);
        show_message(m_wind, buffer, "CAUTION");
        return -1;
    }

    grow_items();
    CHoldBind child(this);
    child.set_name(parent_name);
    child.set_type(kTypeChildBookend);
    // A negative tier falls back to tier 0.
    child.set_dan(tier < 0 ? 0 : tier);
    child.set_pos_x(x);
    child.set_width(m_appearance.m_bookend_width);
    child.set_height(m_appearance.m_bookend_height);
    child.set_box_color(-1);
    child.set_text_color(-1);
    // The number is the count before this child is added: the first gets "(000)" and code "00000",
    // the third "(002)" and "00200".
    child.set_title(bookend_title(count));
    child.set_bunrui_code(capped(code ? *code : code_of_count(count), kCapShort));
    child.set_guid(new_guid());
    child.load_image();
    child.set_modified(true);  // a new bookend is saved
    m_items.push_back(std::move(child));
    return item_count() - 1;
}

// Gives -1 for a bad index, for an item that isn't a child and for a child without a parent;
// otherwise the first parent with the same name.
int CHoldTana::find_parent_bookend(int index) const {
    if (!valid_index(index) || m_items[index].type() != kTypeChildBookend) return -1;
    for (int i = 0; i < item_count(); ++i) {
        if (m_items[i].type() == kTypeParentBookend && m_items[i].name() == m_items[index].name()) return i;
    }
    return -1;
}

CHoldTana::Removal CHoldTana::remove_item(int index) {
    if (!valid_index(index)) return Removal::kept;
    int parent = find_parent_bookend(index);
    if (parent >= 0) {
        // A guid this copy made is not the one another copy may have
        // stored: such a record is found by its title.
        const CHoldBind& gone = m_items[index];
        // Must run before the erase, since gone refers to the element that is about to disappear.
        m_items[parent].add_deleted_child(gone.guid_made_here() ? std::string() : gone.guid(),
                                          gone.stored_match_title());
    }
    // Later items move down by one, so callers have to correct any index they still hold.
    m_items.erase(m_items.begin() + index);
    m_dirty = 1;
    return Removal::removed;
}

CHoldTana::Removal CHoldTana::delete_parent_bookend(int index) {
    if (!valid_index(index) || m_items[index].type() != kTypeParentBookend) return Removal::kept;
    // A copy, because the removals below shift the items under a reference.
    const std::string parent_name = m_items[index].name();
    for (int i = 0; i < item_count();) {
        if (m_items[i].type() == kTypeChildBookend && m_items[i].name() == parent_name) {
            (void)remove_item(i);  // a valid index: always removed
            // A child removed in front of the parent pulls it down by one. With children at 0 and
            // 3 and the parent at 2, the first removal moves the parent to 1; the second child,
            // now at 2, leaves it there.
            if (i < index) --index;
        } else {
            ++i;
        }
    }
    // Only the key file goes; the directory itself goes only when nothing
    // else (pictures, the background) is left in it.
    const std::string data_dir = m_folder + parent_name;
    if (platform::fs::is_folder(data_dir)) {
        const std::string key_file = data_dir + "/" + std::string(kStateFileName);
        if (platform::fs::is_file(key_file)) platform::fs::remove_file(key_file);
        platform::fs::remove_folder(data_dir);
    }
    // Last, so that the children could still find their parent. The parent has none itself, so no
    // deleted child is noted for it.
    return remove_item(index);
}

CHoldTana::Removal CHoldTana::delete_bookend(int index) {
    if (!valid_index(index)) return Removal::kept;
    Removal deleted = Removal::kept;
    CHoldBind& target = m_items[index];
    if (target.type() == kTypeChildBookend) {
        deleted = remove_item(index);
    } else if (target.type() == kTypeParentBookend) {
        int children = 0;
        for (CHoldBind& item : m_items) {
            if (item.type() == kTypeChildBookend && item.name() == target.name()) {
                // The children are selected before the question is asked and counted to decide
                // whether it is needed at all.
                item.set_selected(1);
                ++children;
            }
        }
        if (children == 0) {
            deleted = delete_parent_bookend(index);
        } else {
            target.set_selected(1);
            MessageBoxRequest warning;
            warning.text = platform::text::to_cp932(
                "これはブックエンドのボスです。\r\nこれを削除すると、他の全てのチャイルドブックエンドも削除されます。\r"
                "\n");
            warning.title = platform::text::to_cp932("警告！");
            warning.type = BoxType::two_buttons;
            warning.first_label = platform::text::to_cp932("全部削除");
            warning.second_label = platform::text::to_cp932("キャンセル");
            // Any answer but kAnswerOk keeps the parent and its children.
            if (ask(warning) == kAnswerOk) deleted = delete_parent_bookend(index);
        }
    } else {
        return Removal::kept;
    }
    // Clears the selection after a cancelled question too. It doesn't use target, which may no
    // longer refer to the same item after a removal.
    for (CHoldBind& item : m_items) item.set_selected(0);
    return deleted;
}

// Finds the divider on the tier with the greatest position not beyond x, or -1. With dividers at
// 10, 40 and 90, an x of 50 finds the one at 40.
int CHoldTana::nearest_divider(int tier, double x) const {
    int found = -1;
    for (int i = 0; i < item_count(); ++i) {
        const CHoldBind& item = m_items[i];
        if (item.dan() != tier || !is_divider(item)) continue;
        // A divider exactly at x counts. Positions of -1000 and below are passed over.
        if (item.pos_x() > x || item.pos_x() <= -1000) continue;
        if (found < 0 || item.pos_x() > m_items[found].pos_x()) found = i;
    }
    return found;
}

// Without a divider to the left, the code comes from the child count of the first parent, the same
// code add_bookend would derive for its next child. Without a parent it is "00000".
std::string CHoldTana::divider_code(int tier, double x) const {
    int divider = nearest_divider(tier, x);
    if (divider >= 0) return m_items[divider].bunrui_code();
    for (const CHoldBind& parent : m_items) {
        if (parent.type() != kTypeParentBookend) continue;
        int count = 0;
        for (const CHoldBind& item : m_items) {
            if (item.type() == kTypeChildBookend && item.name() == parent.name()) ++count;
        }
        return code_of_count(count);
    }
    return "00000";
}

void CHoldTana::add_launch_items(const std::string& pattern, int tier, double x) {
    if (m_folder.empty() || m_list_folder.empty()) return;
    // Taken once before the loop, so all items added by this call share one code although each
    // addition raises the child count.
    const std::string code = divider_code(tier, x);
    // A pattern may name a folder below the listed one ("sub/*.txt").
    const std::string folder = m_list_folder + folder_of(pattern);
    const std::string name_pattern = pattern.substr(folder_of(pattern).size());
    std::vector<platform::fs::Entry> entries;
    platform::fs::list_folder(folder, entries);
    for (const platform::fs::Entry& entry : entries) {
        if (entry.name == "." || entry.name == ".." || entry.is_folder) continue;
        if (!matches_pattern(entry.name, name_pattern)) continue;
        if (equals_nocase(name_without_extension(entry.name), kOwnName)) continue;
        const std::string path = folder + entry.name;
        // A file that already has a launch bookend is skipped, so running the same pattern again
        // adds no duplicates.
        if (find_launch_bookend(path) >= 0) continue;
        int added = add_bookend(tier, &code, x);
        if (added < 0) break;  // the limit was reported once
        // add_bookend has set a numbered title, and make_launch_bookend puts in the file name only
        // when the title is empty.
        m_items[added].set_title({});
        make_launch_bookend(added, path);
    }
    // Counted again at once, so the file counter stays right until the
    // next load.
    count_folder_totals();
}

int CHoldTana::find_launch_bookend(const std::string& path) const {
    for (int i = 0; i < item_count(); ++i) {
        if (m_items[i].item_class() == kClassLaunchBookend && launch_target(m_items[i]) == path) return i;
    }
    return -1;
}

// Replaces the whole selection with the launch bookends whose file is gone and returns their
// number. delete_selected_child_items can then remove them. With no folder set, the selection
// stays as it was.
int CHoldTana::select_missing_launch_targets() {
    if (m_folder.empty() || m_list_folder.empty()) return 0;
    int count = 0;
    for (CHoldBind& item : m_items) {
        item.set_selected(0);
        if (item.item_class() == kClassLaunchBookend && !names_file(launch_target(item))) {
            item.set_selected(1);
            ++count;
        }
    }
    return count;
}

int CHoldTana::select_missing_jump_targets() {
    if (m_folder.empty() || m_list_folder.empty()) return 0;
    int count = 0;
    for (CHoldBind& item : m_items) {
        item.set_selected(0);
        // A jump bookend's link is itself the folder path, so it is tested directly, without
        // launch_target.
        if (item.item_class() == kClassJumpBookend && !names_folder(item.link())) {
            item.set_selected(1);
            ++count;
        }
    }
    return count;
}

int CHoldTana::delete_selected_child_items() {
    if (m_folder.empty() || m_list_folder.empty()) return 0;
    int removed = 0;
    for (int i = 0; i < item_count();) {
        // Selected items of other types stay. After a removal the next item slides into position
        // i, so i isn't advanced.
        if (m_items[i].selected() && m_items[i].type() == kTypeChildBookend) {
            if (remove_item(i) == Removal::removed) ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

void CHoldTana::copy_code_to_right(int index) {
    if (!valid_index(index)) return;
    const std::string code = m_items[index].bunrui_code();
    const int tier = m_items[index].dan();
    for (int i = index + 1; i < item_count(); ++i) {
        CHoldBind& item = m_items[i];
        // "Right" means later in the array, so the items must be in shelf order. Other tiers are
        // skipped before the divider test, so only a divider on the same tier ends the run.
        if (item.dan() != tier) continue;
        if (is_divider(item)) break;
        item.set_bunrui_code(code);
        item.set_modified(true);
    }
}

void CHoldTana::make_jump_bookend(int index, const std::string& folder) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[index];
    std::string path = folder;
    // The stored folder path ends in a slash, but an empty one stays empty.
    if (!path.empty() && path.back() != '/') path += '/';
    item.set_modified(true);
    if (item.title().empty()) item.set_title(capped(path, kCapText));
    item.set_link(capped(path, kCapText));
    assign_capped(item.link_path(), path, kCapPath);
    // An item with a picture keeps its size; only one without takes the standard size of its new
    // kind.
    if (!item.has_picture()) {
        item.set_width(m_appearance.m_stargate_width);
        item.set_height(m_appearance.m_stargate_height);
    }
}

void CHoldTana::make_launch_bookend(int index, const std::string& file) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[index];
    item.set_modified(true);
    if (item.title().empty()) item.set_title(capped(last_component(file), kCapText));
    // The link holds the prefix and the full file path, while link_path gets only the file's
    // folder. Each is cut to its own cap.
    item.set_link(capped(std::string(kLaunchPrefix) + file, kCapText));
    assign_capped(item.link_path(), folder_of(file), kCapPath);
    if (!item.has_picture()) {
        item.set_width(m_appearance.m_kidou_width);
        item.set_height(m_appearance.m_kidou_height);
    }
}

void CHoldTana::take_divider_code(int index) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    const int divider = nearest_divider(item.dan(), item.pos_x());
    // Unlike divider_code there is no fallback: without a divider the item keeps its code and
    // isn't marked as modified.
    if (divider < 0) return;
    item.set_bunrui_code(m_items[static_cast<std::size_t>(divider)].bunrui_code());
    item.set_modified(true);
}

void CHoldTana::make_plain_bookend(int index) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[index];
    item.set_modified(true);
    // Link, link path and the read-only mark are all reset, while title and code stay as they
    // were.
    item.set_link({});
    item.link_path().clear();
    item.set_target_read_only(0);
    if (!item.has_picture()) {
        item.set_width(m_appearance.m_bookend_width);
        item.set_height(m_appearance.m_bookend_height);
    }
}

}  // namespace shelf
