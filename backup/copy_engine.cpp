#include "backup/copy_engine.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "backup/child_listings.h"
#include "backup/copy_queue.h"
#include "backup/copy_rules.h"
#include "backup/folder_listing.h"
#include "backup/task_pool.h"
#include "platform/fs/folder_handle.h"
#include "platform/text/codec.h"

namespace backup {

namespace fs = platform::fs;

namespace {

// Subfolders read ahead of the walk, per folder on its way down.
constexpr std::size_t kListingWindow = 16;
// File copies under way at once.
constexpr std::size_t kCopyWindow = 64;
// Levels this deep and deeper give up their two handles while the walk is
// below them, and open them again through ".." of the level below when it
// comes back: a deep tree costs a few handles, not two for every level.
constexpr std::size_t kLevelsWithHandles = 32;
// Each level is a call on the stack of the thread that runs the pass: a
// tree deeper than this (none that people make) fails below it rather
// than overflow the stack.
constexpr std::size_t kDeepestLevel = 4096;

// The root "/" must survive, hence the size test: "/mnt/b/" becomes "/mnt/b" and "/" stays "/".
std::string without_trailing_slash(std::string_view path) {
    std::string p(path);
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string joined(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

// A null pointer stands for a folder that is not open, and callers test for that. Sharing keeps
// the handle open for queued copies after the level that opened it has returned.
SharedFolder shared(fs::FolderHandle handle) {
    if (!handle.is_open()) return nullptr;
    return std::make_shared<const fs::FolderHandle>(std::move(handle));
}

SharedFolder open_child(const SharedFolder& parent, std::string_view name) {
    if (!parent) return nullptr;
    fs::Status status;
    return shared(parent->open_child(name, status));
}

SharedFolder open_root(const std::string& path) {
    fs::Status status;
    return shared(fs::FolderHandle::open(path, status));
}

bool is_folder(const fs::FolderEntry& e) { return e.kind == fs::EntryKind::folder; }

bool holds(const std::vector<fs::FolderId>& ids, const fs::FolderId& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A level's handle given up while the walk is below it.
struct GivenUp {
    bool given = false;
    fs::FolderId id;
};

// Only where the level below is open, to come back through.
GivenUp give_up(SharedFolder& mine, const SharedFolder& below, std::size_t depth) {
    GivenUp up;
    if (depth < kLevelsWithHandles || !mine || !below) return up;
    up.given = true;
    up.id = mine->identity();
    mine.reset();
    return up;
}

// False when the folder cannot be opened again or is no longer the one the
// walk left (moved meanwhile).
bool take_back(SharedFolder& mine, const GivenUp& up, const SharedFolder& below) {
    if (!up.given) return true;
    fs::Status status;
    fs::FolderHandle parent = below->open_parent(status);
    if (!parent.is_open() || parent.identity() != up.id) return false;
    mine = shared(std::move(parent));
    return true;
}

// What the delete pass does with one destination entry.
enum class DeleteStep { leave_alone, keep, remove };

// The names are fetched only when the listing saw a hidden list, which spares a read in the other
// folders.
std::unordered_set<std::string> hidden_names_of(const SharedFolder& folder, const FolderListing& listing) {
    if (!folder || !listing.has_hidden_list()) return {};
    return folder->hidden_names();
}

}  // namespace

// One folder of a pass, on both sides.
struct PassLevel {
    std::string rel;  // CP932, '/'-separated, empty at the top
    std::size_t depth = 0;
    // Null when that side is missing or could not be opened; the listing beside it is then empty.
    SharedFolder from;
    SharedFolder to;
    FolderListing from_list;
    FolderListing to_list;
    // False tells the delete pass that an empty from_list means "unknown", not "nothing there".
    bool from_readable = true;
};

// What a destination folder still needs once its copies are taken back:
// the hidden state of the entries copied into it.
struct FolderEnd {
    SharedFolder to;
    std::string rel;
    bool to_has_hidden_list = false;
    std::unordered_set<std::string> source_hidden;
    std::vector<std::pair<std::string, bool>> hidden_changes;

    // A name hidden in the source is noted as true. One that is not is noted as false, but only if
    // the destination has a hidden list that may still name it. With neither there is nothing to
    // change and no entry is added.
    void note_copied(const std::string& name) {
        const bool listed = source_hidden.count(name) != 0;
        if (listed || to_has_hidden_list) hidden_changes.emplace_back(name, listed);
    }
};

CCopy4i::CCopy4i(std::string_view from, std::string_view to, CopyView* view, int workers)
    : m_view(view),
      m_workers(workers < 0 ? TaskPool::default_workers() : workers),
      m_from(without_trailing_slash(from)),
      m_to(without_trailing_slash(to)) {}

CCopy4i::~CCopy4i() = default;

void CCopy4i::show_progress(std::string_view folder, std::string_view file) {
    if (m_view) m_view->progress(folder, file, m_counts);
}

bool CCopy4i::stop_asked(PassKind pass) {
    if (!m_view || !m_view->cancel_chosen()) return false;
    // The counts the question shows include every copy handed over so far.
    if (m_copies) m_copies->drain();
    if (m_view->ask_stop(pass, m_counts)) {
        m_stopped = true;
        return true;
    }
    m_view->show_progress(pass, m_counts);
    return false;
}

void CCopy4i::delete_failed(std::string path) {
    ++m_counts.delete_failed;
    m_failed.push_back(std::move(path));
}

void CCopy4i::fail_in_turn(std::string path) {
    auto fail = [this, path = std::move(path)] {
        ++m_counts.copy_failed;
        m_failed.push_back(path);
    };
    if (m_copies)
        m_copies->after_earlier(std::move(fail));
    else
        fail();
}

bool CCopy4i::refused_as_source(const fs::FolderHandle& folder) {
    if (!holds(m_source_lineage, folder.identity())) return false;
    m_stopped = true;
    if (m_view)
        m_view->show_notice(
            platform::text::to_cp932("コピー元のフォルダーかその親フォルダーを削除しようとしたため、\r\n"
                                     "削除を中止しました。\r\n") +
            folder.path());
    return true;
}

bool CCopy4i::refused_overlapping(const fs::FolderHandle& to) {
    bool overlap = !m_source_lineage.empty() && holds(to.lineage(), m_source_lineage.front());
    // A second name of a folder inside the destination (a bind mount) has
    // ancestors of its own: where both lie within their file system tells.
    fs::FileSystemPlace source;
    fs::FileSystemPlace destination;
    if (!overlap && fs::file_system_place(m_from, source) && fs::file_system_place(m_to, destination))
        overlap = fs::places_overlap(source, destination);
    if (!overlap) return false;
    m_stopped = true;
    if (m_view)
        m_view->show_notice(platform::text::to_cp932("保管先とコピー元が重なっているため、削除を中止しました。\r\n") +
                            to.path());
    return true;
}

// ---- the copy pass -----------------------------------------------------------

void CCopy4i::copy_pass(bool mirror) {
    m_stopped = false;
    m_counts.fresh = m_counts.overwritten = m_counts.copy_failed = 0;
    if (m_view) m_view->show_progress(PassKind::copy, m_counts);

    m_pool = std::make_unique<TaskPool>(m_workers);
    m_copies = std::make_unique<CopyQueue>(*m_pool, kCopyWindow, [this](const CopyOrder& order, bool ok, void* tag) {
        auto* end = static_cast<FolderEnd*>(tag);
        if (ok) {
            end->note_copied(order.name);
            return;
        }
        ++m_counts.copy_failed;
        m_failed.push_back(joined(joined(m_to, end->rel), order.name));
    });

    PassLevel top;
    top.from = open_root(m_from);
    top.to = open_root(m_to);
    // The storage place itself is made when missing, one level only: a
    // storage place on a drive that is not mounted is not made on the disk
    // beneath it.
    if (!top.to && fs::make_folder(m_to)) top.to = open_root(m_to);
    m_to_identity = top.to ? top.to->identity() : fs::FolderId{};
    if (top.from) {
        std::vector<fs::FolderEntry> entries;
        bool hidden_list = false;
        if (top.from->list(entries, &hidden_list))
            top.from_list.assign(std::move(entries), hidden_list);
        else
            top.from = nullptr;
    }
    if (top.to) top.to_list = FolderListing(*top.to);
    // A source that cannot be read copies nothing, and says so.
    if (top.from)
        copy_level(top, mirror);
    else
        fail_in_turn(m_from);

    m_copies->drain();
    m_copies.reset();
    m_pool.reset();
    if (m_view) {
        m_view->hide_progress();
        if (!m_stopped) m_view->show_result(m_counts, m_failed);
    }
}

// Decides from the two listings alone, without touching the disk. The order of the tests matters:
// special entries and program data are wanted before any times are compared.
bool CCopy4i::copy_file_wanted(const PassLevel& level, std::size_t index, bool mirror) const {
    const fs::FolderEntry& e = level.from_list.entries()[index];
    const fs::FolderEntry* d = level.to_list.find(e.name);
    // A fifo, a socket or a device is listed as a failure on every run.
    if (!d || e.kind == fs::EntryKind::other) return true;
    if (is_program_data(e.name)) return true;
    const TimeOrder order = compare_write_times(e.write_time, d->write_time);
    // The same time but another size: a copy cut short (a crash, a full
    // disk elsewhere) that would otherwise look current for ever.
    if (order == TimeOrder::same)
        return e.kind == fs::EntryKind::file && d->kind == fs::EntryKind::file && e.size != d->size;
    // The times differ here. A newer source is copied in either mode; an older one replaces the
    // destination only in mirror mode.
    return mirror || order == TimeOrder::newer;
}

// Whether the entry is new or replaces one is taken from the destination listing read before the
// walk of this folder. The counts go up when the copy is handed over, not when it finishes.
void CCopy4i::copy_one(PassLevel& level, std::size_t index, FolderEnd& end) {
    const fs::FolderEntry& e = level.from_list.entries()[index];
    const bool replacing = level.to_list.find(e.name) != nullptr;
    ++(replacing ? m_counts.overwritten : m_counts.fresh);
    show_progress(level.rel, e.name);
    CopyOrder order;
    order.from = level.from;
    order.to = level.to;
    order.name = e.name;
    order.mode = replacing ? fs::CopyMode::replace : fs::CopyMode::new_entry;
    // A refused entry still goes through the queue, so that its failure takes its place in walk
    // order among the real copies.
    order.refused = e.kind == fs::EntryKind::other;
    m_copies->copy(std::move(order), &end);
}

void CCopy4i::copy_level(PassLevel& level, bool mirror) {
    show_progress(level.rel, "---");
    if (m_stopped) return;

    auto end = std::make_shared<FolderEnd>();
    end->rel = level.rel;
    end->to_has_hidden_list = level.to_list.has_hidden_list();
    end->source_hidden = hidden_names_of(level.from, level.from_list);

    const std::vector<fs::FolderEntry>& entries = level.from_list.entries();
    auto walked = [this](const fs::FolderEntry& e) {
        if (!m_copy_program_data && is_program_data(e.name) &&
            !is_program_executable(e.name, e.kind == fs::EntryKind::file))
            return false;
        return !is_svn(e.name) && !skipped_by_extension(e.name);
    };
    std::vector<ChildPlan> plans;
    for (const fs::FolderEntry& e : entries) {
        if (!is_folder(e) || !walked(e)) continue;
        const fs::FolderEntry* d = level.to ? level.to_list.find(e.name) : nullptr;
        plans.push_back({e.name, true, d && is_folder(*d)});
    }
    ChildListings children(*m_pool, level.from, level.to, std::move(plans), kListingWindow);

    std::size_t next_child = 0;
    for (std::size_t i = 0; i < entries.size() && !m_stopped; ++i) {
        const fs::FolderEntry& e = entries[i];
        if (!walked(e)) continue;
        if (is_folder(e)) {
            ChildLists lists = children.take(next_child++);
            PassLevel child;
            child.rel = joined(level.rel, e.name);
            child.depth = level.depth + 1;
            child.from = child.depth <= kDeepestLevel ? open_child(level.from, e.name) : nullptr;
            // A folder that cannot be opened or listed (no right, no handle
            // left, too deep) is a failure, never an empty folder.
            if (!child.from || !lists.from.readable) {
                fail_in_turn(joined(m_from, child.rel));
                continue;
            }
            // The destination met again inside the source (a second name
            // of it there) is not copied into itself.
            if (child.from && m_to_identity != fs::FolderId{} && child.from->identity() == m_to_identity) {
                fail_in_turn(joined(m_from, child.rel));
                continue;
            }
            child.from_list = std::move(lists.from.listing);
            if (level.to) {
                const fs::FolderEntry* d = level.to_list.find(e.name);
                const bool there = d && is_folder(*d);
                bool made = false;
                if (!d && level.to->make_child(e.name)) {
                    made = true;
                    end->note_copied(e.name);
                }
                if (there || made) child.to = open_child(level.to, e.name);
                if (there) child.to_list = std::move(lists.to.listing);
            }
            const GivenUp from_up = give_up(level.from, child.from, level.depth);
            const GivenUp to_up = give_up(level.to, child.to, level.depth);
            if (from_up.given || to_up.given) children.hold_folders(nullptr, nullptr);
            copy_level(child, mirror);
            const bool back = take_back(level.from, from_up, child.from) && take_back(level.to, to_up, child.to);
            if (from_up.given || to_up.given) children.hold_folders(level.from, level.to);
            if (!back) {
                fail_in_turn(joined(m_from, level.rel));
                break;
            }
            continue;
        }
        if (stop_asked(PassKind::copy)) break;
        if (copy_file_wanted(level, i, mirror)) copy_one(level, i, *end);
    }
    // Only a folder whose entries' hidden state can change keeps its handle
    // until its copies are taken back.
    if (end->to_has_hidden_list || !end->source_hidden.empty()) end->to = level.to;
    m_copies->after_earlier([end] {
        if (end->to && !end->hidden_changes.empty()) end->to->update_hidden(end->hidden_changes);
    });
}

// ---- the delete pass ---------------------------------------------------------

CCopy4i::PassEnd CCopy4i::delete_pass() {
    m_stopped = false;
    m_counts.mirror_done = true;
    m_counts.deleted = m_counts.delete_failed = 0;
    if (m_view) m_view->show_progress(PassKind::remove, m_counts);

    m_pool = std::make_unique<TaskPool>(m_workers);
    PassLevel top;
    top.from = open_root(m_from);
    top.to = open_root(m_to);
    // A source that cannot be read is no reason to empty the destination.
    top.from_readable = top.from != nullptr;
    if (top.from) {
        std::vector<fs::FolderEntry> entries;
        bool hidden_list = false;
        top.from_readable = static_cast<bool>(top.from->list(entries, &hidden_list));
        top.from_list.assign(std::move(entries), hidden_list);
        m_source_lineage = top.from->lineage();
    }
    if (top.to && top.from_readable && !refused_as_source(*top.to) && !refused_overlapping(*top.to)) {
        top.to_list = FolderListing(*top.to);
        delete_level(top, false);
    }
    m_pool.reset();
    if (m_view) m_view->hide_progress();
    return m_stopped ? PassEnd::stopped : PassEnd::finished;
}

void CCopy4i::delete_level(PassLevel& level, bool all) {
    show_progress(level.rel, platform::text::to_cp932("削除ファイル検索中"));
    if (m_stopped) return;

    const std::vector<fs::FolderEntry>& entries = level.to_list.entries();
    std::vector<DeleteStep> steps;
    steps.reserve(entries.size());
    for (const fs::FolderEntry& e : entries) {
        DeleteStep step = DeleteStep::remove;
        if (!all) {
            const fs::FolderEntry* s = level.from_list.find(e.name);
            if (!m_copy_program_data && is_program_data(e.name))
                step = DeleteStep::leave_alone;
            else if (!skipped_by_extension(e.name) && s && is_folder(*s) == is_folder(e))
                step = DeleteStep::keep;
        }
        steps.push_back(step);
    }
    std::vector<ChildPlan> plans;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (is_folder(entries[i]) && steps[i] != DeleteStep::leave_alone)
            plans.push_back({entries[i].name, steps[i] == DeleteStep::keep, true});
    }
    ChildListings children(*m_pool, level.from, level.to, std::move(plans), kListingWindow);

    std::vector<std::pair<std::string, bool>> unlisted;
    auto count = [&](const fs::Status& status, const std::string& name) {
        if (status) {
            ++m_counts.deleted;
            unlisted.emplace_back(name, false);
        } else {
            delete_failed(joined(joined(m_to, level.rel), name));
        }
    };
    std::size_t next_child = 0;
    for (std::size_t i = 0; i < entries.size() && !m_stopped; ++i) {
        const fs::FolderEntry& e = entries[i];
        const DeleteStep step = steps[i];
        if (step == DeleteStep::leave_alone) continue;
        if (is_folder(e)) {
            ChildLists lists = children.take(next_child++);
            PassLevel child;
            child.rel = joined(level.rel, e.name);
            child.depth = level.depth + 1;
            child.to = child.depth <= kDeepestLevel ? open_child(level.to, e.name) : nullptr;
            // A folder that cannot be opened or listed is a failure; nothing
            // in it is touched.
            if (!child.to || !lists.to.readable) {
                delete_failed(joined(m_to, child.rel));
                continue;
            }
            if (refused_as_source(*child.to)) break;
            child.to_list = std::move(lists.to.listing);
            if (step == DeleteStep::keep) {
                child.from = open_child(level.from, e.name);
                child.from_list = std::move(lists.from.listing);
                child.from_readable = child.from && lists.from.readable;
                // Nothing is removed below a source folder that cannot be read.
                if (!child.from_readable) {
                    delete_failed(joined(m_from, child.rel));
                    continue;
                }
            }
            const GivenUp from_up = give_up(level.from, child.from, level.depth);
            const GivenUp to_up = give_up(level.to, child.to, level.depth);
            if (from_up.given || to_up.given) children.hold_folders(nullptr, nullptr);
            delete_level(child, step == DeleteStep::remove);
            const bool back = take_back(level.from, from_up, child.from) && take_back(level.to, to_up, child.to);
            if (from_up.given || to_up.given) children.hold_folders(level.from, level.to);
            if (!back) {
                delete_failed(joined(m_to, level.rel));
                break;
            }
            if (step == DeleteStep::remove && !m_stopped) count(level.to->remove_child_folder(e.name), e.name);
            continue;
        }
        if (stop_asked(PassKind::remove)) break;
        if (step != DeleteStep::remove) continue;
        show_progress(level.rel, e.name);
        count(level.to->remove_entry(e.name), e.name);
    }
    // A folder being emptied whole loses its ".hidden" with its last entry.
    if (!all && level.to_list.has_hidden_list() && !unlisted.empty()) level.to->update_hidden(unlisted);
}

}  // namespace backup
