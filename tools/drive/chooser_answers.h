// The answers the script gives for the next file, folder and colour
// choosers. The headless script keeps one queue per kind; an answer for
// "whichever comes next" (a cancel) is put at the front of each queue, and
// once a chooser has taken it, the log of the choosers asked tells which
// entry was used, so the queues are built again without it.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace platform::win::headless {
class Script;
}

namespace drive {

class ChooserAnswers {
public:
    enum class Kind { file, folder, colour, any };

    void add_file(std::string cp932_path);
    void add_folder(std::string cp932_folder);
    void add_colour(platform::win::Color colour);
    void add_cancel();  // the next chooser of any kind
    bool empty() const { return m_pending.empty(); }

    // Removes the answers taken by the choosers in `log` from index `seen`
    // on (lines "file ...", "folder ...", "colour ..."); advances `seen`.
    void take_used(const std::vector<std::string>& log, std::size_t& seen);
    // Replaces the script's answer queues with the pending answers.
    void load_into(platform::win::headless::Script& script) const;

private:
    struct Answer {
        Kind kind = Kind::any;
        std::optional<std::string> text;  // file and folder; none cancels
        std::optional<platform::win::Color> colour;
    };
    std::deque<Answer> m_pending;
};

}  // namespace drive
