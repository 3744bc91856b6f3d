// Loading a folder into the shelf: the listing, the state file, the parent
// bookend and its child records.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/fs/file_identity.h"
#include "platform/fs/file_lock.h"
#include "platform/fs/folder_lookup.h"
#include "platform/fs/folder_scan.h"
#include "platform/fs/fs.h"
#include "platform/fs/parallel_blocks.h"
#include "platform/sys/clock.h"
#include "platform/text/codec.h"
#include "shelf/detail/ini_access.h"
#include "shelf/detail/interrupted_saves.h"
#include "shelf/detail/stored_paths.h"
#include "shelf/shelf.h"

namespace shelf {

using namespace detail;

namespace {

// How long a load waits for other copies' saves of the folder to leave the
// key files alone while it reads them; after that it shows what it read.
constexpr auto kSaveWait = std::chrono::seconds(5);

// The two key files a save writes, as they stand on disk.
struct KeyFilesSeen {
    bool state = false;
    bool data = false;
    platform::fs::FileIdentity state_identity;
    platform::fs::FileIdentity data_identity;
    bool operator==(const KeyFilesSeen&) const = default;
};

KeyFilesSeen look_at_key_files(const std::string& state_path, const std::string& data_path) {
    KeyFilesSeen seen;
    seen.state = platform::fs::file_identity(state_path, seen.state_identity);
    seen.data = platform::fs::file_identity(data_path, seen.data_identity);
    return seen;
}

// Folders without a stored place stand in the order they are listed. Linux
// lists a folder in hash order, which looks random; list them by name, ASCII
// letters compared as capitals and other bytes as they are, the order in
// which the file systems of the other copies of the program list them.
// Equal names keep their listing order. The listing is put in that order
// once, so that the records are filled from its start to its end.
void put_in_name_order(platform::fs::FolderScan& scan) {
    std::vector<platform::fs::Entry>& entries = scan.entries;
    const auto fold = [](char c) {
        return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
    };
    // The sort compares the first 16 bytes of the folded names as two
    // numbers, and the rest of the names only where those are equal: the
    // names themselves, spread over the listing, are rarely looked at.
    struct Key {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        std::uint32_t at = 0;
    };
    std::vector<Key> keys(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].name;
        Key& key = keys[i];
        key.at = static_cast<std::uint32_t>(i);
        for (std::size_t k = 0; k < 16; ++k) {
            const std::uint64_t byte = k < name.size() ? fold(name[k]) : 0;
            (k < 8 ? key.high : key.low) |= byte << (8 * (7 - k % 8));
        }
    }
    const auto rest_less = [&](const std::string& a, const std::string& b) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t k = 16; k < n; ++k) {
            if (fold(a[k]) != fold(b[k])) return fold(a[k]) < fold(b[k]);
        }
        return a.size() < b.size();
    };
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        const std::string& name_a = entries[a.at].name;
        const std::string& name_b = entries[b.at].name;
        if (name_a.size() > 16 || name_b.size() > 16) {
            if (rest_less(name_a, name_b)) return true;
            if (rest_less(name_b, name_a)) return false;
        }
        return a.at < b.at;
    });
    bool sorted = true;
    for (std::size_t i = 0; i < keys.size() && sorted; ++i) sorted = keys[i].at == i;
    if (sorted) return;
    std::vector<platform::fs::Entry> in_order;
    in_order.reserve(entries.size());
    std::vector<char> holds_inner(scan.holds_inner.size(), 0);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        in_order.push_back(std::move(entries[keys[i].at]));
        if (keys[i].at < scan.holds_inner.size() && i < holds_inner.size())
            holds_inner[i] = scan.holds_inner[keys[i].at];
    }
    entries.swap(in_order);
    scan.holds_inner.swap(holds_inner);
}

// The file that makes a folder a book (refresh_spine looks for it too).
constexpr std::string_view kBookMarkerName = "spine.spi";

// Attribute sections are read by a few threads from this many items on, in
// blocks of sections that follow one another in the file.
constexpr std::size_t kParallelReadsFrom = 512;
constexpr std::size_t kReadBlock = 256;
constexpr unsigned kReadThreads = 4;

// grow_items makes room whenever fewer records than this are free.
constexpr std::size_t kGrowMargin = 10;
// Spare records the array may keep from a larger folder loaded before.
constexpr std::size_t kKeptSpareRecords = 1000;

// "%d/%02d/%02d" of a date, without the cost of a formatted print.
std::string format_date(const platform::sys::SystemTime& date) {
    char buffer[40];
    char* end = std::to_chars(buffer, buffer + 16, date.year).ptr;
    for (int part : {date.month, date.day}) {
        *end++ = '/';
        if (part >= 0 && part < 10) *end++ = '0';
        end = std::to_chars(end, end + 11, part).ptr;
    }
    return std::string(buffer, end);
}

// The file time as a calendar date without time-zone conversion. Folders
// listed together mostly share their dates, so the last day is kept.
std::string date_text(platform::fs::FileTime t) {
    constexpr platform::fs::FileTime kDay = 86'400'000'000'000;
    const platform::fs::FileTime day = t / kDay - (t % kDay < 0 ? 1 : 0);
    thread_local platform::fs::FileTime last_day = 0;
    thread_local std::string last_text;
    if (last_text.empty() || day != last_day) {
        last_text = format_date(platform::sys::file_time_to_utc(t));
        last_day = day;
    }
    return last_text;
}

// A path naming an existing file opens its folder; any other path is a folder.
std::string as_folder(std::string_view path) {
    std::string folder(path);
    if (!folder.empty() && folder.back() == '/') return folder;
    if (platform::fs::is_file(folder)) return folder_of(folder);
    return folder + "/";
}

// The data directory of a folder as listed: the exact name when it is there,
// else the first folder of that name in another letter case. `listing` is
// the folder's listing in the order the system gave it, when it was made
// already.
bool find_data_directory(const std::string& folder, const std::vector<platform::fs::Entry>* listing,
                         platform::fs::Entry& out) {
    std::string exact = folder + std::string(kOwnName);
    if (platform::fs::is_folder(exact) && platform::fs::stat_path(exact, out)) {
        out.name = std::string(kOwnName);
        return true;
    }
    std::vector<platform::fs::Entry> listed;
    if (listing == nullptr) {
        if (!platform::fs::list_folder(folder, listed)) return false;
        listing = &listed;
    }
    for (const platform::fs::Entry& entry : *listing) {
        if (entry.is_folder && equals_nocase(entry.name, kOwnName)) {
            out = entry;
            return true;
        }
    }
    return false;
}

// A new record's name and dates from its folder's listing.
void fill_folder_item(CHoldBind& item, const platform::fs::Entry& entry) {
    // Kept whole, as paths are: a name cut to the text field's size would
    // make two long names one, and share one section of the state file.
    item.set_name(entry.name);
    item.set_created_date(date_text(entry.create_time));
    item.set_written_date(date_text(entry.write_time));
    item.set_link_folder(entry.is_link ? 1 : 0);
}

// The listing of the listed folder (with the book marker looked up below
// every subfolder) and the data directory of the shown folder, found on a
// thread of their own while the caller reads the state file. They touch
// only the file system and their own results; the thread ends before
// finish() returns and never outlives the object.
class FolderSurvey {
public:
    FolderSurvey(std::string listed_folder, std::string shown_folder)
        : m_listed(std::move(listed_folder)), m_shown(std::move(shown_folder)) {
        try {
            m_thread = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            run();  // no thread to be had: done here and now
        }
    }
    ~FolderSurvey() { finish(); }
    FolderSurvey(const FolderSurvey&) = delete;
    FolderSurvey& operator=(const FolderSurvey&) = delete;

    void finish() {
        if (m_thread.joinable()) m_thread.join();
    }
    // After finish().
    platform::fs::FolderScan& scan() { return m_scan; }
    bool has_data_directory() const { return m_has_data_dir; }
    const platform::fs::Entry& data_directory() const { return m_data_dir; }
    // The marker lookups of the listing are those of the shown folder's
    // subfolders (see item_folder) only where the shown folder is listed.
    bool markers_listed() const { return m_listed == m_shown; }

private:
    void run() {
        platform::fs::scan_folder(m_listed, kBookMarkerName, m_scan);
        m_has_data_dir = find_data_directory(m_shown, markers_listed() ? &m_scan.entries : nullptr, m_data_dir);
    }

    const std::string m_listed;
    const std::string m_shown;
    platform::fs::FolderScan m_scan;
    platform::fs::Entry m_data_dir;
    bool m_has_data_dir = false;
    std::thread m_thread;
};

// The state file and the parent bookend's own key file (into `parent`, when
// the survey found the data directory), as one save left them. Another
// copy's save writes the data file and then the state file under its lock:
// the reading waits for a save in progress and reads both again when one
// went on meanwhile, so that the shelf shown (and what its next save writes
// back) is the work of one save, not of two. After kSaveWait it keeps what
// it read. The survey is finished on return.
std::unique_ptr<CHoldini> read_key_files(const std::string& state_path, const std::string& data_path,
                                         FolderSurvey& survey, CHoldBind& parent) {
    const auto deadline = std::chrono::steady_clock::now() + kSaveWait;
    const auto time_left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    };
    platform::fs::wait_while_locked(state_path, time_left());
    KeyFilesSeen seen = look_at_key_files(state_path, data_path);
    auto state = std::make_unique<CHoldini>(state_path);
    // The listing went on while the state file was read.
    survey.finish();
    const bool has_parent = survey.has_data_directory() && survey.data_directory().name == kOwnName;
    for (;;) {
        if (has_parent) {
            fill_folder_item(parent, survey.data_directory());
            parent.read_stored_attributes(nullptr);
        }
        const bool settled = platform::fs::wait_while_locked(state_path, std::chrono::milliseconds(0)) &&
                             look_at_key_files(state_path, data_path) == seen;
        if (settled || time_left().count() <= 0) return state;
        platform::fs::wait_while_locked(state_path, time_left());
        seen = look_at_key_files(state_path, data_path);
        state = std::make_unique<CHoldini>(state_path);
        parent = CHoldBind(parent.shelf());
    }
}

// What a loaded item knows of the book marker in its folder.
enum class Marker : signed char { unknown, missing, present };

}  // namespace

CHoldTana::CHoldTana(ShelfWindow* window) : m_wind(window) { layout_shelf_buttons(); }

CHoldTana::~CHoldTana() = default;

int CHoldTana::ask(const MessageBoxRequest& request) { return m_wind ? m_wind->message_box(request) : kAnswerNone; }

void CHoldTana::clear_items() {
    // The array's storage is kept for the next load (read_folder trims it
    // when it is far too large), so that reloading a large folder does not
    // fault in fresh memory for every record again.
    m_items.clear();
    drop_pending_pictures();
    m_undo_pos = 0;
    m_undo_newest = 0;
    m_undo_oldest = 0;
    for (TierEntry& entry : m_dan) entry = TierEntry{};
}

void CHoldTana::grow_items() {
    // At least 100 more, and geometric growth so that a large folder does
    // not move every record again for each hundred items.
    if (m_items.capacity() - m_items.size() < kGrowMargin)
        m_items.reserve(std::max(m_items.size() + 100, m_items.capacity() * 2));
}

int CHoldTana::append_folder_item(const platform::fs::Entry& entry) {
    grow_items();
    fill_folder_item(m_items.emplace_back(this), entry);
    return item_count() - 1;
}

void CHoldTana::report_out_of_memory(const char* doing) {
    try {
        MessageBoxRequest message;
        message.text = m_folder + "\r\n" + platform::text::to_cp932(doing);
        message.title = "CAUTION";
        ask(message);
    } catch (const std::bad_alloc&) {
        // Not even the message could be made: the shelf stays as it is.
    }
}

void CHoldTana::read_folder(std::string_view folder, LaunchTargetCheck check) {
    // A folder too large for the memory there is leaves an empty shelf,
    // with nothing to save, and the user told: never an ended program.
    try {
        load_folder(folder, check);
    } catch (const std::bad_alloc&) {
        clear_items();
        m_dirty = 0;
        report_out_of_memory("を開くメモリーが足りませんでした。");
    }
}

// The steps of one load, in the order load_folder takes them.
struct CHoldTana::FolderLoad {
    explicit FolderLoad(CHoldTana& of) : shelf(of) {}

    CHoldTana& shelf;
    std::string state_path;
    std::string data_path;
    // The listing, made while the key files are read.
    std::unique_ptr<FolderSurvey> survey;
    std::unique_ptr<CHoldini> state;
    bool has_state_file = false;
    bool has_data_dir = false;
    // The number of child records of the parent bookend.
    int records = 0;
    // Per listed item, what the listing knows of its book marker.
    std::vector<Marker> markers;

    // The folder to show, cleared of the last one's items, with what
    // interrupted saves left behind put back.
    void begin_visit(std::string_view folder) {
        // Whole: a path cut to a field would name another folder (at a '/',
        // one of its parents), whose state would then be read and written.
        shelf.m_folder = as_folder(folder);
        shelf.m_list_folder = shelf.m_folder;
        const MonitorList monitor = read_monitor_target(shelf.m_folder);
        shelf.m_is_monitor = monitor.found;
        if (!monitor.target.empty()) shelf.m_list_folder = monitor.target;
        shelf.clear_items();
        shelf.m_save_failure_reported = 0;
        platform::fs::begin_folder_visit();
        restore_interrupted_saves(shelf.m_folder, shelf.m_wind);
        if (shelf.m_list_folder != shelf.m_folder) restore_interrupted_saves(shelf.m_list_folder, shelf.m_wind);
        state_path = shelf.m_folder + std::string(kStateFileName);
        data_path = shelf.m_folder + std::string(kOwnName) + "/" + std::string(kStateFileName);
    }

    // The state file and, when the data directory is there, the parent
    // bookend's own key file, read while the folder is listed. Its child
    // records tell the array's size, so that the records are made in place
    // once and never moved; its picture is loaded in its turn.
    void read_key_files_and_listing(CHoldBind& parent) {
        survey = std::make_unique<FolderSurvey>(shelf.m_list_folder, shelf.m_folder);
        state = read_key_files(state_path, data_path, *survey, parent);
        has_data_dir = survey->has_data_directory();
        records = has_data_dir && survey->data_directory().name == kOwnName
                      ? std::min(parent.bookend_sub_max(), static_cast<int>(parent.children().size()))
                      : 0;
        has_state_file = platform::fs::exists(state_path);
    }

    // The view rectangle, the tiers shown, the backup settings and the
    // tier names.
    void read_shelf_values() {
        CHoldini& ini = *state;
        shelf.m_world_size[0] = ini_real(ini, "m_world_size", "x", -30);
        shelf.m_world_size[1] = ini_real(ini, "m_world_size", "y", -30);
        shelf.m_world_size[2] = ini_real(ini, "m_world_size", "width", 700);
        shelf.m_world_size[3] = ini_real(ini, "m_world_size", "height", 700);
        const double view_defaults[4] = {-30, -30, 700, 700};
        for (int i = 0; i < 4; ++i) {
            const double v = shelf.m_world_size[i];
            const bool size_part = i >= 2;
            if (!std::isfinite(v) || std::fabs(v) > kFarAway || (size_part && v <= 0))
                shelf.m_world_size[i] = view_defaults[i];
        }
        shelf.m_disp_dan = static_cast<int>(ini_int(ini, "m_world_size", "m_disp_dan", 2));
        shelf.m_dan_max = static_cast<int>(ini_int(ini, "m_world_size", "m_dan_max", kTierTableSize));
        shelf.m_hokan_dir = ini_text(ini, "hokan", "hokan_dir", "");
        shelf.m_hokan_muki = static_cast<int>(ini_int(ini, "hokan", "hokan_muki", 0));
        shelf.m_backup_mirror_sw = false;
        shelf.m_backup_copy_data_sw = false;
        // Names beyond the table are not read.
        int named = std::min(shelf.m_dan_max, kTierTableSize);
        for (int i = 0; i < named; ++i) shelf.m_dan[i].name = ini_text(ini, "dan_name", std::to_string(i), "");
    }

    // One record per listed folder, in name order, and the files counted;
    // then the data directory: the parent bookend, or a folder of that name
    // in another letter case.
    void fill_listed_items(CHoldBind& parent) {
        platform::fs::FolderScan& scan = survey->scan();
        const bool markers_listed = survey->markers_listed();
        shelf.m_file_count = 0;
        shelf.m_file_size = 0;
        shelf.m_dir_count = 0;
        // Room for the folders, the data directory, the child records and
        // the margin grow_items keeps.
        std::vector<CHoldBind>& items = shelf.m_items;
        const std::size_t room =
            scan.entries.size() + 1 + static_cast<std::size_t>(std::max(records, 0)) + kGrowMargin;
        if (items.capacity() > 2 * room + kKeptSpareRecords) std::vector<CHoldBind>().swap(items);
        items.reserve(room);
        markers.reserve(scan.entries.size() + 1);
        // Sorted once, so that the records are filled walking the listing
        // from its start to its end.
        put_in_name_order(scan);
        for (std::size_t at = 0; at < scan.entries.size(); ++at) {
            const platform::fs::Entry& entry = scan.entries[at];
            if (entry.name == "." || entry.name == "..") continue;
            // A link to a folder stands as a binder; a link under the data
            // directory's name is only a file.
            const bool folder_like =
                entry.is_folder || (entry.links_to_folder && !equals_nocase(entry.name, kOwnName));
            if (!folder_like) {
                if (entry.name == kStateFileName) continue;
                shelf.m_file_size += entry.size;
                ++shelf.m_file_count;
            } else if (!equals_nocase(entry.name, kOwnName)) {
                shelf.append_folder_item(entry);
                markers.push_back(!markers_listed        ? Marker::unknown
                                  : scan.holds_inner[at] ? Marker::present
                                                         : Marker::missing);
                ++shelf.m_dir_count;
            }
        }
        if (has_data_dir) {
            const platform::fs::Entry& data_dir = survey->data_directory();
            if (data_dir.name == kOwnName) {
                shelf.grow_items();
                items.push_back(std::move(parent));
            } else {
                shelf.append_folder_item(data_dir);
            }
            markers.push_back(Marker::unknown);
            ++shelf.m_dir_count;
        }
    }

    // The attribute sections in the order the state file holds them, so
    // that the reads go through the file once. Each item finds and reads
    // its own section into its own record, a few threads at a time,
    // without changing the store; the sections are marked as read
    // afterwards, as the lookups of a single reader mark them.
    void read_item_attributes() {
        std::vector<CHoldBind>& items = shelf.m_items;
        const int listed = shelf.item_count();
        state->prepare_shared_reads();
        const CHoldini& sections = *state;
        std::vector<int> positions(static_cast<std::size_t>(listed), -1);
        platform::fs::in_parallel_blocks(
            positions.size(), kReadBlock, kParallelReadsFrom, kReadThreads, [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) {
                    if (items[i].name() == kOwnName) continue;
                    positions[i] = sections.shared_section_index(attribute_section_name(items[i].name()));
                }
            });
        std::vector<std::pair<int, int>> by_section;  // (position in the file, item)
        by_section.reserve(static_cast<std::size_t>(listed));
        for (int i = 0; i < listed; ++i) {
            if (items[i].name() == kOwnName) continue;
            by_section.emplace_back(positions[static_cast<std::size_t>(i)], i);
        }
        if (!std::is_sorted(by_section.begin(), by_section.end()))
            std::stable_sort(by_section.begin(), by_section.end());
        platform::fs::in_parallel_blocks(by_section.size(), kReadBlock, kParallelReadsFrom, kReadThreads,
                                         [&](std::size_t begin, std::size_t end) {
                                             for (std::size_t k = begin; k < end; ++k) {
                                                 const auto [position, i] = by_section[k];
                                                 items[i].read_shared_attributes(sections.section_reader(position));
                                             }
                                         });
        for (const auto& [position, i] : by_section) state->mark_read(position);
    }

    // The pictures in the order of the items, as they are told about when
    // unreadable, and the parent bookend's children after it.
    void load_pictures_and_children() {
        std::vector<CHoldBind>& items = shelf.m_items;
        const int listed = shelf.item_count();
        for (int i = 0; i < listed; ++i) {
            items[i].load_image();
            if (items[i].name() != kOwnName) continue;
            items[i].set_type(kTypeParentBookend);
            add_children(i);
        }
    }

    // The children of the parent bookend at `parent`: made in place (the
    // array has room, so the parent stays put), each filled from its record
    // line a few threads at a time; their pictures load in their order.
    void add_children(int parent) {
        std::vector<CHoldBind>& items = shelf.m_items;
        const auto first_child = static_cast<std::size_t>(shelf.item_count());
        for (int k = 0; k < records; ++k) {
            shelf.grow_items();
            items.emplace_back(&shelf);
        }
        const CHoldBind& owner = items[static_cast<std::size_t>(parent)];
        platform::fs::in_parallel_blocks(static_cast<std::size_t>(records), kReadBlock, kParallelReadsFrom,
                                         kReadThreads, [&](std::size_t begin, std::size_t end) {
                                             for (std::size_t k = begin; k < end; ++k) {
                                                 CHoldBind& child = items[first_child + k];
                                                 child.fill_from_record_line(owner.children()[k]);
                                                 child.set_name(owner.name());
                                                 child.set_type(kTypeChildBookend);
                                             }
                                         });
        for (std::size_t k = 0; k < static_cast<std::size_t>(records); ++k) items[first_child + k].load_image();
    }

    // A folder without the book marker is a binder: the listing looked it
    // up already, or one lookup below the shown folder settles it without
    // resolving its whole path again. Books and jump bookends read their
    // spines.
    void read_spines() {
        std::vector<CHoldBind>& items = shelf.m_items;
        std::optional<platform::fs::FolderLookup> shown_folder;
        std::string marker;
        for (int i = 0; i < shelf.item_count(); ++i) {
            int kind = items[i].item_class();
            if (kind == kClassFolder) {
                const Marker known = i < static_cast<int>(markers.size()) ? markers[i] : Marker::unknown;
                bool present = known == Marker::present;
                if (known == Marker::unknown) {
                    if (!shown_folder) shown_folder.emplace(shelf.m_folder);
                    marker.assign(items[i].name()).append("/").append(kBookMarkerName);
                    present = shown_folder->exists(marker);
                }
                if (!present) {
                    items[i].set_is_book(0);
                    continue;
                }
            }
            // The item records whether it stayed a book.
            if (kind == kClassFolder || kind == kClassJumpBookend) (void)shelf.refresh_spine(i);
        }
    }

    // Sections of folders that are gone stay in the file (saving never
    // removes a section): with such sections the store is not written now,
    // as if they had been dropped from it in memory. Without, it is written
    // when its reading changed it. The store is kept as read for the next
    // save; one whose write failed is tried once more as it closes.
    void close_state_file() {
        if (state->unread_attribute_sections() > 0) ini_clear_changed(*state);
        ini_save(*state, nullptr);
        if (state->changed())
            state.reset();
        else
            shelf.m_state_parse.keep(std::move(state));
    }

    // Where the files put each item, before the packing moves any; then the
    // packing, and nothing marked as changed.
    void arrange_as_stored() {
        for (CHoldBind& item : shelf.m_items) {
            item.set_stored_dan(item.dan());
            item.set_stored_pos_x(item.pos_x());
            item.set_stored_title(item.title());
        }
        shelf.arrange();
        // A folder never shown before has no places of its own yet.
        if (!has_state_file && !has_data_dir) shelf.spread_over_tiers();
        for (int i = 0; i <= shelf.m_dan_max && i < kTierTableSize; ++i) shelf.m_dan[i].modified = 0;
        for (CHoldBind& item : shelf.m_items) item.set_modified(false);
    }
};

void CHoldTana::load_folder(std::string_view folder, LaunchTargetCheck check) {
    if (folder.empty()) return;
    FolderLoad load(*this);
    load.begin_visit(folder);
    CHoldBind parent(this);
    load.read_key_files_and_listing(parent);
    load.read_shelf_values();
    if (m_haikei_sw && m_wind) m_wind->load_folder_background(m_folder);
    load.fill_listed_items(parent);
    load.read_item_attributes();
    load.load_pictures_and_children();
    load.read_spines();
    load.close_state_file();
    load.arrange_as_stored();
    if (check == LaunchTargetCheck::on) refresh_launch_read_only();
    m_dirty = 0;
}

}  // namespace shelf
