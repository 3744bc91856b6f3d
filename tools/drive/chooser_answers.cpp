#include "tools/drive/chooser_answers.h"

#include "platform/win/headless/script.h"

namespace drive {

namespace {

std::optional<ChooserAnswers::Kind> kind_of_log_line(const std::string& line) {
    if (line.starts_with("file ")) return ChooserAnswers::Kind::file;
    if (line.starts_with("folder ")) return ChooserAnswers::Kind::folder;
    if (line.starts_with("colour ")) return ChooserAnswers::Kind::colour;
    return std::nullopt;
}

}  // namespace

void ChooserAnswers::add_file(std::string cp932_path) { m_pending.push_back({Kind::file, std::move(cp932_path), {}}); }

void ChooserAnswers::add_folder(std::string cp932_folder) {
    m_pending.push_back({Kind::folder, std::move(cp932_folder), {}});
}

void ChooserAnswers::add_colour(platform::win::Color colour) { m_pending.push_back({Kind::colour, {}, colour}); }

// With neither text nor colour, this entry gives an empty answer to each kind of chooser.
void ChooserAnswers::add_cancel() { m_pending.push_back({Kind::any, {}, {}}); }

void ChooserAnswers::take_used(const std::vector<std::string>& log, std::size_t& seen) {
    for (; seen < log.size(); ++seen) {
        const std::optional<Kind> kind = kind_of_log_line(log[seen]);
        if (!kind) continue;
        // The earliest entry that fits is the one used: with a cancel and then a file pending, a
        // "folder" line removes the cancel. A line without a match removes nothing but still
        // counts as seen.
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->kind == *kind || it->kind == Kind::any) {
                m_pending.erase(it);
                break;
            }
        }
    }
}

void ChooserAnswers::load_into(platform::win::headless::Script& script) const {
    while (script.take_file_answer()) {}
    while (script.take_folder_answer()) {}
    while (script.take_colour_answer()) {}
    for (const Answer& a : m_pending) {
        if (a.kind == Kind::file || a.kind == Kind::any) script.answer_file(a.text);
        if (a.kind == Kind::folder || a.kind == Kind::any) script.answer_folder(a.text);
        if (a.kind == Kind::colour || a.kind == Kind::any) script.answer_colour(a.colour);
    }
}

}  // namespace drive
