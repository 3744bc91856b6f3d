// CCopy4i: copies one folder tree (from) onto another (to) by differences.
// A file is copied when it is missing in `to` or when the two last-write
// times differ as the mode asks; in mirror mode a delete pass first removes
// from `to` whatever `from` lacks. The passes count new, overwritten,
// failed and deleted entries and list every failure (a copy, a removal, a
// folder the walk could not open or list); the pass goes on.
//
//   CopyPopups view(...);                      // or a test's view, or null
//   CCopy4i engine("/home/me/work", "/mnt/backup/work", &view);
//   engine.set_copy_program_data(false);
//   if (mirror && engine.delete_pass() == CCopy4i::PassEnd::stopped) return;
//   engine.copy_pass(mirror);
//
// Sound behaviour beyond the plain rules: a copy is written completely
// before it takes the old file's place; times and permission bits travel
// with the copy; links are copied as links and never walked into; fifos,
// sockets and devices are listed as failures; names compare exactly; an
// entry's hidden state travels with it. The listings and the file copies
// run on a few worker threads, with the counts, the order of the failure
// list and the stop between files as one thread would give them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backup/copy_view.h"
#include "platform/fs/folder_handle.h"

namespace backup {

class TaskPool;
class CopyQueue;
struct PassLevel;
struct FolderEnd;

class CCopy4i {
public:
    static constexpr int kDefaultWorkers = -1;

    // One trailing '/' is removed from each root. `view` may be null (then
    // nothing is shown and nothing stops the passes). workers: threads
    // beside the caller's (0: everything on the caller's thread).
    CCopy4i(std::string_view from, std::string_view to, CopyView* view, int workers = kDefaultWorkers);
    virtual ~CCopy4i();
    CCopy4i(const CCopy4i&) = delete;
    CCopy4i& operator=(const CCopy4i&) = delete;

    // Also copy (and, in mirror mode, delete) the program's own data.
    void set_copy_program_data(bool on) { m_copy_program_data = on; }
    bool copy_program_data() const { return m_copy_program_data; }

    // Whether a pass ran to its end or the user stopped it.
    enum class PassEnd { finished, stopped };
    // Removes from `to` what `from` lacks.
    [[nodiscard]] PassEnd delete_pass();
    // Copies by differences (mirror: whenever the times differ), then shows
    // the result unless the user stopped it.
    void copy_pass(bool mirror);

    const std::string& from() const { return m_from; }
    const std::string& to() const { return m_to; }
    // The last pass was stopped by the user (or refused, with a notice).
    bool stopped() const { return m_stopped; }
    const CopyCounts& counts() const { return m_counts; }
    // The paths (CP932) of every failure in the order met: first those of
    // the delete pass, then those of the copy pass (destination paths of
    // copies, and folders the walk could not open or list).
    const std::vector<std::string>& failed() const { return m_failed; }

private:
    void copy_level(PassLevel& level, bool mirror);
    void delete_level(PassLevel& level, bool all);
    bool copy_file_wanted(const PassLevel& level, std::size_t index, bool mirror) const;
    void copy_one(PassLevel& level, std::size_t index, FolderEnd& end);
    // Asks the stop question when the user chose the cancel command; true
    // when the pass stops.
    bool stop_asked(PassKind pass);
    // Stops the delete pass, with a notice, before it removes or walks into
    // a destination folder that is the source or one of its ancestors.
    // Counts and lists a failure after the copies handed over before it.
    void fail_in_turn(std::string path);
    // Counts and lists a failure of the delete pass.
    void delete_failed(std::string path);
    bool refused_as_source(const platform::fs::FolderHandle& folder);
    // Stops it, with a notice, when the destination lies inside the source
    // or holds it under another name.
    bool refused_overlapping(const platform::fs::FolderHandle& to);
    void show_progress(std::string_view folder, std::string_view file);

    CopyView* m_view;
    int m_workers;
    bool m_stopped = false;
    std::string m_from;
    std::string m_to;
    bool m_copy_program_data = false;
    CopyCounts m_counts;
    std::vector<std::string> m_failed;
    // The source root and its ancestors; the destination root.
    std::vector<platform::fs::FolderId> m_source_lineage;
    platform::fs::FolderId m_to_identity;
    // During a pass.
    std::unique_ptr<TaskPool> m_pool;
    std::unique_ptr<CopyQueue> m_copies;
};

}  // namespace backup
