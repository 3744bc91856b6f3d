// What the copy engine shows the user while it runs: the progress popup
// with its live values, the stop question and the result. The engine calls
// it from the thread that runs the pass only; the popups of the program
// implement it (backup/copy_popups.h), tests implement it with scripted
// answers, and a run without a view (a benchmark) shows nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace backup {

enum class PassKind { copy, remove };

// The counts of one backup run.
struct CopyCounts {
    int fresh = 0;        // files copied that did not exist in the destination
    int overwritten = 0;  // files copied over an existing one
    int copy_failed = 0;
    int deleted = 0;  // entries the delete pass removed
    int delete_failed = 0;
    bool mirror_done = false;  // the delete pass ran before the copy pass
};

class CopyView {
public:
    virtual ~CopyView() = default;

    // The progress popup of a pass, built and shown (again after "続ける").
    virtual void show_progress(PassKind pass, const CopyCounts& counts) = 0;
    // The folder (relative, CP932, empty at the top) and the file now at
    // work, with the counts so far.
    virtual void progress(std::string_view folder, std::string_view file, const CopyCounts& counts) = 0;
    // Lets the popup handle its waiting input; true when its cancel command
    // was chosen since the progress popup was last shown.
    virtual bool cancel_chosen() = 0;
    // The stop question; true for "中止する", false for "続ける".
    virtual bool ask_stop(PassKind pass, const CopyCounts& counts) = 0;
    virtual void hide_progress() = 0;
    // Why the engine stopped a pass by itself (CP932, lines split by CR LF);
    // shown until the user closes it.
    virtual void show_notice(std::string_view text) = 0;
    // The result popup; the failure list opens from it.
    virtual void show_result(const CopyCounts& counts, const std::vector<std::string>& failed) = 0;
};

}  // namespace backup
