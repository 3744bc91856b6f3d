// A box built from rows that its caller runs itself: shown and polled while
// a long task works, with live values drawn over its clean image, or run
// until one of its commands is chosen. The copy engine's progress popup,
// stop question, result and failure list are such boxes.
//
//   RowBox box(owner, look);
//   box.fill({{kBoxTitle, "title"}, {kBoxSeparator}, {controls::kCommandProgressCancel, "中止", 15}});
//   box.show_at(point);
//   while (!box.poll()) { box.restore(); box.draw_text(3, 5, "a.txt"); box.present(); }
//   int id = box.run_at(point);   // or modal: until a command is chosen
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"
#include "ui/message_boxes.h"

namespace ui {

// Row ids that are not commands.
inline constexpr int kBoxTitle = 0;
inline constexpr int kBoxSeparator = -1;
inline constexpr int kBoxText = -99;

struct BoxRow {
    int id = kBoxText;      // kBoxTitle, kBoxSeparator, kBoxText or a command
    std::string text;       // CP932
    int x = 0;              // half text heights
    bool same_row = false;  // on the row of the row before
};

class RowBox {
public:
    RowBox(platform::win::Window owner, const BoxLook& look);
    ~RowBox();
    RowBox(const RowBox&) = delete;
    RowBox& operator=(const RowBox&) = delete;

    // Replaces the rows (a separator's text is the usual dashes).
    void fill(const std::vector<BoxRow>& rows);
    // The command highlighted when the box opens.
    void highlight(int id);

    // Shows the box at a screen point, open against clicks beside it, and
    // keeps its clean image.
    void show_at(platform::win::Point screen);
    void hide();
    bool shown() const;
    // Handles the box's waiting input; the command chosen since it was
    // filled, 0 for none.
    int poll();
    // Shows the box at a screen point and waits until a command is chosen;
    // hides it and returns the command (0 when the program is ending).
    int run_at(platform::win::Point screen);

    // Live values: back to the clean image, texts over it (row position;
    // column in half text heights from where a row's text begins), shown.
    void restore();
    void draw_text(int row, int column, std::string_view text, std::string_view face);
    void present();

    // The box's top-left corner on the screen.
    platform::win::Point top_left() const;
    int text_height() const;
    platform::win::Window window() const;

private:
    std::unique_ptr<controls::CHoldPopup> m_popup;
};

}  // namespace ui
