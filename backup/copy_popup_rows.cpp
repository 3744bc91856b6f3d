/*
 * Builds the contents of the backup popups as lists of rows: progress, stop question, result,
 * failure list and notice. The functions keep no state and work only from the sides, counts and
 * texts passed in. Labels are written in UTF-8 and converted to CP932, while paths and notice
 * texts are added as they come. progress_rows leaves blanks that progress_values fills by row and
 * column, so the two have to change together.
 */
#include "backup/copy_popup_rows.h"

#include <cstdio>

#include "platform/text/codec.h"

namespace backup {

namespace {

using ui::BoxRow;
using ui::kBoxSeparator;
using ui::kBoxText;
using ui::kBoxTitle;

std::string cp932(std::string_view utf8) { return platform::text::to_cp932(utf8); }

// A format in UTF-8 (its texts become CP932) with numbers filled in.
std::string formatted(std::string_view utf8_format, auto... numbers) {
    // Converting before formatting is sound because no second byte of a CP932 character can be
    // '%'. Text beyond 255 bytes is cut off by snprintf.
    const std::string format = cp932(utf8_format);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format.c_str(), numbers...);
    return buffer;
}

// Adds two rows in either case, which keeps the row numbers in progress_values fixed; only the
// "here" mark changes sides.
void add_sides(std::vector<BoxRow>& rows, const CopySides& sides) {
    if (sides.to_is_here) {
        rows.push_back({kBoxText, cp932("from:　") + sides.from});
        rows.push_back({kBoxText, cp932("to   :　(ここへ)") + sides.to});
    } else {
        rows.push_back({kBoxText, cp932("from:　(ここを)") + sides.from});
        rows.push_back({kBoxText, cp932("to   :　") + sides.to});
    }
}

std::string counts_so_far(PassKind pass, const CopyCounts& c) {
    // Tested before mirror_done, which delete_pass sets at its very start and so is already true
    // while the delete pass runs.
    if (pass == PassKind::remove) return formatted("削除　%d　　失敗　%d", c.deleted, c.delete_failed);
    if (c.mirror_done)
        return formatted("新規　%d　　上書き　%d　　失敗　%d　　削除　%d　　失敗　%d", c.fresh, c.overwritten,
                         c.copy_failed, c.deleted, c.delete_failed);
    return formatted("新規　%d　　上書き　%d　　失敗　%d", c.fresh, c.overwritten, c.copy_failed);
}

// Rows of the result placed one after another on the row: each starts
// where the text before it ends (a byte is half a text height wide).
void add_beside(std::vector<BoxRow>& rows, int id, std::string text, int& x, bool first_on_row) {
    const int width = static_cast<int>(text.size());
    rows.push_back({id, std::move(text), x, !first_on_row});
    x += width;
}

}  // namespace

std::vector<BoxRow> progress_rows(PassKind pass, const CopySides& sides, const CopyCounts& counts) {
    std::vector<BoxRow> rows;
    rows.push_back({kBoxTitle, cp932(pass == PassKind::copy ? "差分で　コピー中" : "to:を差分で　削除中")});
    add_sides(rows, sides);
    rows.push_back({kBoxText, "dir :"});
    rows.push_back({kBoxText, "file:"});
    // In the copy pass of a mirror run the delete counts no longer change, so they are printed
    // into the row itself; only the copy counts are left blank for the live values.
    if (pass == PassKind::remove)
        rows.push_back({kBoxText, cp932("削除　　　　　　　　失敗")});
    else if (counts.mirror_done)
        rows.push_back(
            {kBoxText, formatted("新規　　　　　　　　上書き　　　　　　　失敗　　　　　　　　削除　%d　　失敗　%d",
                                 counts.deleted, counts.delete_failed)});
    else
        rows.push_back({kBoxText, cp932("新規　　　　　　　　上書き　　　　　　　失敗")});
    rows.push_back({kBoxSeparator, ""});
    rows.push_back({kCommandCancelPass, cp932("中止"), 15});
    rows.push_back({kBoxText, "", 80});
    return rows;
}

std::vector<LiveText> progress_values(PassKind pass, std::string_view folder, std::string_view file,
                                      const CopyCounts& counts) {
    // Rows: 1 title, 2 and 3 the sides, 4 "dir :", 5 "file:", 6 the counts.
    std::vector<LiveText> values;
    values.push_back({4, 6, std::string(folder)});
    values.push_back({5, 6, std::string(file)});
    auto number = [&](int column, int value) { values.push_back({6, column, std::to_string(value), true}); };
    if (pass == PassKind::remove) {
        number(5, counts.deleted);
        number(25, counts.delete_failed);
    } else {
        // Each column lies one past the end of its label: 新規 takes 4 bytes and eight wide blanks
        // 16, so 上書き runs from 20 to 26 and its number stands at 27. Changing a label or its
        // blanks moves these columns.
        number(5, counts.fresh);
        number(27, counts.overwritten);
        number(45, counts.copy_failed);
    }
    return values;
}

std::vector<BoxRow> stop_rows(PassKind pass, const CopySides& sides, const CopyCounts& counts) {
    std::vector<BoxRow> rows;
    rows.push_back({kBoxTitle, cp932(pass == PassKind::copy ? "差分で　コピー" : "to:を差分で　削除")});
    add_sides(rows, sides);
    rows.push_back({kBoxText, ""});
    // Plain text is enough here: the engine takes back the copies under way before it asks, so the
    // counts stand still while the question is open.
    rows.push_back({kBoxText, counts_so_far(pass, counts)});
    rows.push_back({kBoxSeparator, ""});
    rows.push_back({kCommandStopPass, cp932("中止する"), 15});
    rows.push_back({kCommandContinuePass, cp932("続ける"), 30, true});
    rows.push_back({kBoxSeparator, ""});
    return rows;
}

std::vector<BoxRow> result_rows(const CopySides& sides, const CopyCounts& c) {
    std::vector<BoxRow> rows;
    rows.push_back({kBoxTitle, cp932("差分でバックアップ")});
    add_sides(rows, sides);
    rows.push_back({kBoxText, ""});
    // The failure count becomes a command that leads to the failure list only when there is
    // something to list; at zero it is plain text.
    const int failed_id = c.copy_failed > 0 ? kCommandFailureList : kBoxText;
    int x = 0;
    add_beside(rows, kBoxText, formatted("新規　%d　", c.fresh), x, true);
    add_beside(rows, kBoxText, formatted("上書き　%d　", c.overwritten), x, false);
    if (c.mirror_done) {
        add_beside(rows, failed_id, formatted("失敗　%d　", c.copy_failed), x, false);
        // The delete counts go on a second row, so the running position starts again from the left
        // edge.
        x = 0;
        add_beside(rows, kBoxText, formatted("削除　%d　", c.deleted), x, true);
        // Uses the same command as the copy failures, since the engine keeps the failures of both
        // passes in one list.
        add_beside(rows, c.delete_failed > 0 ? kCommandFailureList : kBoxText, formatted("失敗　%d　", c.delete_failed),
                   x, false);
    } else {
        add_beside(rows, failed_id, formatted("失敗　%d", c.copy_failed), x, false);
    }
    rows.push_back({kBoxSeparator, ""});
    rows.push_back({kCommandCloseResult, cp932("閉じる"), 20});
    rows.push_back({kBoxSeparator, ""});
    return rows;
}

std::vector<BoxRow> failure_rows(const std::vector<std::string>& failed) {
    std::vector<BoxRow> rows;
    for (std::size_t i = 0; i < failed.size() && i < kFailureRows; ++i) rows.push_back({kBoxText, failed[i]});
    // Exactly kFailureRows paths are shown in full; from one more on, a single row of dots stands
    // for all the rest.
    if (failed.size() > kFailureRows) rows.push_back({kBoxText, "....."});
    rows.push_back({kBoxSeparator, ""});
    rows.push_back({kCommandCloseResult, cp932("閉じる"), 20});
    rows.push_back({kBoxSeparator, ""});
    return rows;
}

std::vector<BoxRow> notice_rows(const CopySides& sides, std::string_view text) {
    std::vector<BoxRow> rows;
    rows.push_back({kBoxTitle, cp932("差分でバックアップ")});
    add_sides(rows, sides);
    rows.push_back({kBoxText, ""});
    // Splits at each line break. "ab\r\ncd" gives "ab" with at = 4, then "cd" with at = 8, past
    // the size of 6, which ends the loop. Because at may equal the size, a text ending in a line
    // break gets a blank last row and an empty text gets one blank row.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        rows.push_back({kBoxText, std::string(text.substr(at, end - at))});
        at = end + 2;
    }
    rows.push_back({kBoxSeparator, ""});
    rows.push_back({kCommandCloseResult, cp932("閉じる"), 20});
    rows.push_back({kBoxSeparator, ""});
    return rows;
}

}  // namespace backup
