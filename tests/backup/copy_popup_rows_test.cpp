#include "backup/copy_popup_rows.h"

#include "platform/text/codec.h"

#include <gtest/gtest.h>

namespace {

using backup::CopyCounts;

// Row texts are CP932, while the expected texts here are UTF-8.
std::string utf8(const std::string& cp932) { return platform::text::to_utf8(cp932); }

std::vector<std::string> failures(int n) {
    std::vector<std::string> paths;
    for (int i = 1; i <= n; ++i) paths.push_back("/backup/f" + std::to_string(i));
    return paths;
}

TEST(CopyPopupRows, TheFailureListShowsTwentyPathsAndThenDots) {
    // The numbers lie around the limit of 20: 20 failures give 20 text rows, 21 give 21, the last
    // being the dots.
    for (int n : {19, 20, 21, 25}) {
        const std::vector<ui::BoxRow> rows = backup::failure_rows(failures(n));
        std::vector<std::string> texts;
        for (const ui::BoxRow& r : rows)
            if (r.id == ui::kBoxText) texts.push_back(r.text);
        const std::size_t paths = std::min<std::size_t>(n, 20);
        ASSERT_EQ(texts.size(), paths + (n > 20 ? 1 : 0)) << n;
        EXPECT_EQ(texts[paths - 1], "/backup/f" + std::to_string(paths));
        if (n > 20) {
            EXPECT_EQ(texts.back(), ".....");
        }
        EXPECT_EQ(rows[rows.size() - 2].id, backup::kCommandCloseResult);
    }
}

TEST(CopyPopupRows, ResultCountsAndTheFailureCommand) {
    const backup::CopySides sides{"/work/", "/backup/", false};
    CopyCounts counts;
    counts.fresh = 3;
    counts.overwritten = 1;
    auto texts = [&](const std::vector<ui::BoxRow>& rows, int id) {
        std::string joined;
        for (const ui::BoxRow& r : rows)
            if (r.id == id) joined += utf8(r.text) + "|";
        return joined;
    };
    std::vector<ui::BoxRow> rows = backup::result_rows(sides, counts);
    EXPECT_EQ(texts(rows, ui::kBoxText), "from:　(ここを)/work/|to   :　/backup/||新規　3　|上書き　1　|失敗　0|");
    EXPECT_EQ(texts(rows, backup::kCommandFailureList), "");

    counts.copy_failed = 2;
    counts.mirror_done = true;
    counts.deleted = 4;
    rows = backup::result_rows({"/backup/", "/work/", true}, counts);
    EXPECT_EQ(texts(rows, backup::kCommandFailureList), "失敗　2　|");
    EXPECT_EQ(texts(rows, ui::kBoxText),
              "from:　/backup/|to   :　(ここへ)/work/||新規　3　|上書き　1　|削除　4　|失敗　0　|");
    // The delete counts start a row of their own.
    for (const ui::BoxRow& r : rows) {
        if (utf8(r.text) == "削除　4　") {
            EXPECT_FALSE(r.same_row);
        }
    }
    // Failures of the delete pass open the same list.
    counts.copy_failed = 0;
    counts.delete_failed = 3;
    rows = backup::result_rows(sides, counts);
    EXPECT_EQ(texts(rows, backup::kCommandFailureList), "失敗　3　|");
}

TEST(CopyPopupRows, TheStopQuestionCountsByPass) {
    const backup::CopySides sides{"/work/", "/backup/", false};
    CopyCounts counts;
    counts.fresh = 1;
    counts.mirror_done = true;
    counts.deleted = 5;
    counts.delete_failed = 1;
    // The counts are the fifth row of the question. The delete pass shows only its own counts; the
    // copy pass adds them after its own.
    auto counts_row = [&](backup::PassKind pass) { return utf8(backup::stop_rows(pass, sides, counts)[4].text); };
    EXPECT_EQ(counts_row(backup::PassKind::remove), "削除　5　　失敗　1");
    EXPECT_EQ(counts_row(backup::PassKind::copy), "新規　1　　上書き　0　　失敗　0　　削除　5　　失敗　1");
}

}  // namespace
