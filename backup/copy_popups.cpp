#include "backup/copy_popups.h"

#include "platform/text/codec.h"
#include "ui/row_box.h"

namespace backup {

namespace {

constexpr auto kLookEvery = std::chrono::milliseconds(15);
// Limits progress() to about 25 draws a second, however many files go by.
constexpr auto kDrawEvery = std::chrono::milliseconds(40);
constexpr std::string_view kNumberFace = "arial";

}  // namespace

CopyPopups::CopyPopups(CopyPopupSetup setup)
    : m_setup(std::move(setup)), m_box(std::make_unique<ui::RowBox>(m_setup.owner, m_setup.look)) {}

CopyPopups::~CopyPopups() = default;

// Must come before hide(): only a box on screen has a place the user may have moved it to.
void CopyPopups::remember_place() {
    if (m_box->shown()) m_setup.at = m_box->top_left();
}

void CopyPopups::show_progress(PassKind pass, const CopyCounts& counts) {
    remember_place();
    m_pass = pass;
    m_box->hide();
    m_box->fill(progress_rows(pass, m_setup.sides, counts));
    m_box->show_at(m_setup.at);
    if (m_setup.redraw_owner) m_setup.redraw_owner();
    m_looked_since_show = false;
    m_last_draw = Clock::time_point{};
    draw_values(counts);
}

// Restoring the clean image first wipes the old values; otherwise a shorter name would leave the
// end of a longer one visible.
void CopyPopups::draw_values(const CopyCounts& counts) {
    m_last_draw = Clock::now();
    const std::string gothic = platform::text::to_cp932("ＭＳ Ｐゴシック");
    m_box->restore();
    for (const LiveText& value : progress_values(m_pass, m_folder, m_file, counts))
        m_box->draw_text(value.row, value.column, value.text, value.number ? kNumberFace : std::string_view(gothic));
    m_box->present();
}

// The texts are stored even when no draw is due, so the next draw shows the latest entry.
void CopyPopups::progress(std::string_view folder, std::string_view file, const CopyCounts& counts) {
    m_folder = folder;
    m_file = file;
    if (Clock::now() - m_last_draw >= kDrawEvery) draw_values(counts);
}

bool CopyPopups::cancel_chosen() {
    // The first look after a show always happens, the rest every few
    // milliseconds: a choice waits at most that long.
    const Clock::time_point now = Clock::now();
    if (m_looked_since_show && now - m_last_look < kLookEvery) return false;
    m_looked_since_show = true;
    m_last_look = now;
    return m_box->poll() == kCommandCancelPass;
}

int CopyPopups::run_modal() {
    const int command = m_box->run_at(m_setup.at);
    if (m_setup.redraw_owner) m_setup.redraw_owner();
    return command;
}

bool CopyPopups::ask_stop(PassKind pass, const CopyCounts& counts) {
    remember_place();
    m_box->hide();
    m_box->fill(stop_rows(pass, m_setup.sides, counts));
    // Any other command, not just the continue button, lets the pass go on.
    return run_modal() == kCommandStopPass;
}

void CopyPopups::hide_progress() {
    remember_place();
    m_box->hide();
    if (m_setup.redraw_owner) m_setup.redraw_owner();
}

void CopyPopups::show_notice(std::string_view text) {
    remember_place();
    m_box->hide();
    m_box->fill(notice_rows(m_setup.sides, text));
    m_box->highlight(kCommandCloseResult);
    run_modal();
}

void CopyPopups::show_result(const CopyCounts& counts, const std::vector<std::string>& failed) {
    // Closing the failure list leads back to the result, whatever command ended it. Both use the
    // same box, so the result rows are filled in again on each round.
    for (;;) {
        m_box->fill(result_rows(m_setup.sides, counts));
        m_box->highlight(kCommandCloseResult);
        if (run_modal() != kCommandFailureList) return;
        m_box->fill(failure_rows(failed));
        run_modal();
    }
}

}  // namespace backup
