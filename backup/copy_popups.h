// The copy engine's popups in one box of the program (ui/row_box.h) with
// the main window's look: the progress popup of each pass with its live
// values, the stop question, the result and the failure list. Each is
// shown where the user left the one before (first at the given point), and
// the owner is redrawn after every show, because the box may have covered
// its bars.
//
// The live values are drawn and the box's input is looked at only every
// few milliseconds, however many files a pass meets meanwhile.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "backup/copy_popup_rows.h"
#include "backup/copy_view.h"
#include "platform/win/types.h"
#include "ui/message_boxes.h"

namespace ui {
class RowBox;
}

namespace backup {

struct CopyPopupSetup {
    platform::win::Window owner = platform::win::Window::none;
    ui::BoxLook look;
    platform::win::Point at;  // screen point of the first popup
    CopySides sides;
    std::function<void()> redraw_owner;
};

class CopyPopups : public CopyView {
public:
    explicit CopyPopups(CopyPopupSetup setup);
    ~CopyPopups() override;

    void show_progress(PassKind pass, const CopyCounts& counts) override;
    void progress(std::string_view folder, std::string_view file, const CopyCounts& counts) override;
    bool cancel_chosen() override;
    bool ask_stop(PassKind pass, const CopyCounts& counts) override;
    void hide_progress() override;
    void show_notice(std::string_view text) override;
    void show_result(const CopyCounts& counts, const std::vector<std::string>& failed) override;

private:
    using Clock = std::chrono::steady_clock;
    void draw_values(const CopyCounts& counts);
    // Shows a rebuilt box modally where the last one stood.
    int run_modal();
    void remember_place();

    CopyPopupSetup m_setup;
    std::unique_ptr<ui::RowBox> m_box;
    PassKind m_pass = PassKind::copy;
    std::string m_folder;
    std::string m_file;
    bool m_looked_since_show = false;
    Clock::time_point m_last_look;
    Clock::time_point m_last_draw;
};

}  // namespace backup
