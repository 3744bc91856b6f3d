// The rows of the copy engine's popups and where their live values go:
// the progress popup of each pass, the stop question, the result and the
// failure list. Texts are CP932.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backup/copy_view.h"
#include "ui/row_box.h"

namespace backup {

// Command numbers of the engine's popups.
inline constexpr int kCommandCancelPass = 10133;    // "中止" in the progress popup
inline constexpr int kCommandStopPass = 10077;      // "中止する"
inline constexpr int kCommandContinuePass = 10078;  // "続ける"
inline constexpr int kCommandCloseResult = 10077;   // "閉じる"
inline constexpr int kCommandFailureList = 10079;   // the failure count

// The two trees as the rows name them; the shown folder is "ここ".
struct CopySides {
    std::string from;
    std::string to;
    bool to_is_here = false;  // the reverse direction: `to` is the shown tree
};

// A live value drawn over the progress popup's clean image.
struct LiveText {
    int row = 0;     // row position
    int column = 0;  // half text heights from where the row's text begins
    std::string text;
    bool number = false;  // drawn in "arial", else "ＭＳ Ｐゴシック"
};

// The failure list shows this many paths, then ".....".
inline constexpr std::size_t kFailureRows = 20;

std::vector<ui::BoxRow> progress_rows(PassKind pass, const CopySides& sides, const CopyCounts& counts);
std::vector<LiveText> progress_values(PassKind pass, std::string_view folder, std::string_view file,
                                      const CopyCounts& counts);
std::vector<ui::BoxRow> stop_rows(PassKind pass, const CopySides& sides, const CopyCounts& counts);
std::vector<ui::BoxRow> result_rows(const CopySides& sides, const CopyCounts& counts);
std::vector<ui::BoxRow> failure_rows(const std::vector<std::string>& failed);
// A notice of the engine (lines split by CR LF) with the sides and "閉じる".
std::vector<ui::BoxRow> notice_rows(const CopySides& sides, std::string_view text);

}  // namespace backup
