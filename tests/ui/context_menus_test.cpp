// The context menus: which menu a target gets, and the rows each grade is
// offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"
#include "ui/context_menus.h"
#include "ui/mouse_interaction.h"

namespace {

using ui::menus::TargetKind;

// The ids of the rows that send a command, in the popup's order. Rows with an id of zero or below,
// such as the title, are left out, so the expected lists name commands only.
std::vector<int> command_ids(const controls::CHoldPopup& popup) {
    std::vector<int> ids;
    for (int i = 0; i < popup.row_count(); ++i)
        if (popup.row(i).id > 0) ids.push_back(popup.row(i).id);
    return ids;
}

TEST(ContextMenus, TheTargetKindFollowsTheHitAndTheItemClass) {
    shelf::CHoldTana tana;
    // Appends an item directly to the shelf's array, so no folder has to be read. The menu indexes
    // 0 to 4 in the cases are the order of the add calls below.
    auto add = [&tana](int type, std::string link) {
        shelf::CHoldBind item(&tana);
        item.set_type(type);
        item.set_link(std::move(link));
        writable(tana).items().push_back(std::move(item));
    };
    // Three of these items share the type kTypeChildBookend and differ only in their link: a
    // folder path makes a jump bookend, an empty link a plain one, and the launch prefix a launch
    // one.
    add(shelf::kTypeFolder, "");
    add(shelf::kTypeChildBookend, "/elsewhere/");
    add(shelf::kTypeChildBookend, "");
    add(shelf::kTypeParentBookend, "");
    add(shelf::kTypeChildBookend, std::string(shelf::kLaunchPrefix) + "/bin/true");
    struct Case {
        int menu_index;
        TargetKind expected;
    } cases[] = {
        {0, TargetKind::folder},
        {1, TargetKind::jump_bookend},
        {2, TargetKind::plain_bookend},
        {3, TargetKind::parent_bookend},
        {4, TargetKind::launch_bookend},
        {shelf::kHitShelf, TargetKind::shelf},
        {shelf::kHitOutside, TargetKind::background},
        {shelf::kHitFrame, TargetKind::background},
        {ui::kMenuDropped, TargetKind::dropped},
        {shelf::kButtonBack, TargetKind::none},
        {ui::kNoTarget, TargetKind::none},
        {5, TargetKind::none},
    };
    // Index 5 is one past the last item and must give none rather than read beyond the array. The
    // shelf's frame counts as background, while the back button has no menu.
    for (const Case& c : cases) EXPECT_EQ(ui::menus::target_kind(tana, c.menu_index), c.expected) << c.menu_index;
}

using ui::menus::MenuContext;

// Builds a popup without showing it. The grade goes both to the popup and, within the context, to
// the choice of rows, so the two cannot disagree.
std::unique_ptr<controls::CHoldPopup> filled(TargetKind kind, MenuContext context) {
    auto popup = std::make_unique<controls::CHoldPopup>();
    popup->set_grade(context.grade);
    ui::menus::fill_menu(*popup, ui::menus::menu_rows(kind, context));
    return popup;
}

// Sorts its own copy and keeps duplicates, so a command offered twice still makes the comparison
// fail.
std::vector<int> sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Every kind of target at the lowest and the highest grade and at the grade
// boundaries of its rows: the commands offered, in any order.
TEST(ContextMenus, EachGradeIsOfferedItsRows) {
    struct Case {
        const char* name;
        TargetKind kind;
        MenuContext context;
        std::vector<int> ids;
    };
    const std::vector<int> folder0 = {10005, 10009, 10082, 10060, 10061};
    // Neighbouring cases show what a grade or a flag adds. A folder gains 10083, 10036, 10055 and
    // 10056 at grade 1, then 10010 and 10129 at grade 2; a book-type folder has 10084 in place of
    // 10083. Row 10051 needs both grade 3 and ctrl+alt, which is why each condition is also tried
    // without the other. A dropped image adds nothing at grade 0.
    const Case cases[] = {
        {"folder 0", TargetKind::folder, {.grade = 0}, folder0},
        {"folder 1", TargetKind::folder, {.grade = 1}, {10005, 10009, 10082, 10083, 10036, 10055, 10056, 10060, 10061}},
        {"folder 2",
         TargetKind::folder,
         {.grade = 2},
         {10005, 10009, 10010, 10082, 10083, 10036, 10055, 10056, 10060, 10061, 10129}},
        {"book 3",
         TargetKind::folder,
         {.grade = 3, .book_type = true},
         {10005, 10009, 10010, 10082, 10084, 10036, 10055, 10056, 10060, 10061, 10129}},
        {"parent 0",
         TargetKind::parent_bookend,
         {.grade = 0},
         {10005, 10011, 10015, 10016, 10082, 10035, 10060, 10061, 10063, 10064, 10065, 10004}},
        {"parent 3",
         TargetKind::parent_bookend,
         {.grade = 3},
         {10005, 10037, 10011, 10012, 10015, 10016, 10082, 10034, 10035, 10060, 10061, 10063, 10064, 10081, 10065,
          10004}},
        {"plain 0",
         TargetKind::plain_bookend,
         {.grade = 0},
         {10005, 10011, 10015, 10016, 10032, 10082, 10035, 10060, 10061, 10063, 10064, 10065, 10004}},
        {"plain 3",
         TargetKind::plain_bookend,
         {.grade = 3},
         {10005, 10037, 10011, 10012, 10015, 10016, 10032, 10082, 10034, 10035, 10013, 10060, 10061, 10063, 10064,
          10081, 10065, 10004}},
        {"jump 0",
         TargetKind::jump_bookend,
         {.grade = 0},
         {10005, 10047, 10011, 10015, 10016, 10082, 10063, 10064, 10065, 10004}},
        {"jump 1",
         TargetKind::jump_bookend,
         {.grade = 1},
         {10005, 10047, 10037, 10011, 10015, 10016, 10082, 10083, 10034, 10060, 10061, 10063, 10064, 10081, 10065,
          10004}},
        {"jump 3, book target",
         TargetKind::jump_bookend,
         {.grade = 3, .book_type = true},
         {10005, 10047, 10048, 10037, 10011, 10012, 10015, 10016, 10082, 10084, 10034, 10049, 10060, 10061, 10063,
          10064, 10081, 10065, 10004}},
        {"launch 0",
         TargetKind::launch_bookend,
         {.grade = 0},
         {10005, 10032, 10082, 10060, 10061, 10063, 10064, 10065, 10004}},
        {"launch 1",
         TargetKind::launch_bookend,
         {.grade = 1},
         {10005, 10006, 10032, 10082, 10085, 10036, 10060, 10061, 10063, 10064, 10081, 10065, 10004}},
        {"launch 3",
         TargetKind::launch_bookend,
         {.grade = 3},
         {10005, 10006, 10062, 10050, 10032, 10082, 10085, 10036, 10060, 10061, 10117, 10118, 10063, 10064, 10081,
          10065, 10004}},
        {"shelf 0", TargetKind::shelf, {.grade = 0}, {10005, 10057, 10008, 10033, 10003}},
        {"shelf 1",
         TargetKind::shelf,
         {.grade = 1},
         {10005, 10054, 10057, 10058, 10059, 10053, 10044, 10042, 10043, 10008, 10033, 10003}},
        {"shelf 2",
         TargetKind::shelf,
         {.grade = 2},
         {10005, 10054, 10038, 10039, 10046, 10045, 10057, 10058, 10059, 10053, 10044, 10042, 10043, 10008, 10033,
          10126, 10127, 10128, 10003}},
        {"shelf 3", TargetKind::shelf, {.grade = 3}, {10005, 10069, 10054, 10038, 10039, 10046, 10045,
                                                      10057, 10058, 10059, 10053, 10044, 10042, 10043,
                                                      10008, 10033, 10126, 10127, 10128, 10003}},
        {"background 0", TargetKind::background, {.grade = 0}, {10014, 10068, 10031}},
        {"background 2, ctrl+alt", TargetKind::background, {.grade = 2, .ctrl_and_alt = true}, {10014, 10068, 10031}},
        {"background 3, ctrl+alt",
         TargetKind::background,
         {.grade = 3, .ctrl_and_alt = true},
         {10014, 10068, 10031, 10051}},
        {"background 3", TargetKind::background, {.grade = 3}, {10014, 10068, 10031}},
        {"dropped 0", TargetKind::dropped, {.grade = 0}, {10091, 10092, 10093}},
        {"dropped 1, image on item",
         TargetKind::dropped,
         {.grade = 1, .dropped_image_on_item = true},
         {10091, 10092, 10097, 10066, 10093}},
        {"dropped 3, image on background",
         TargetKind::dropped,
         {.grade = 3, .dropped_image_on_background = true},
         {10091, 10092, 10097, 10095, 10096, 10067, 10093}},
        {"dropped 0, image on background",
         TargetKind::dropped,
         {.grade = 0, .dropped_image_on_background = true},
         {10091, 10092, 10093}},
    };
    for (const Case& c : cases) {
        const auto popup = filled(c.kind, c.context);
        EXPECT_EQ(sorted(command_ids(*popup)), sorted(c.ids)) << c.name;
        // Stops the test before row(0) is read from an empty popup.
        ASSERT_GT(popup->row_count(), 0) << c.name;
        EXPECT_EQ(popup->row(0).id, controls::kRowTitle) << c.name;
    }
}

TEST(ContextMenus, RowsBesideAnotherShareItsLine) {
    // Grade 3 is needed for the pair: 10010 is not offered to a folder below grade 2.
    const auto popup = filled(TargetKind::folder, {.grade = 3});
    ASSERT_GE(popup->row_count(), 3);
    EXPECT_EQ(platform::text::to_utf8(popup->row(0).text), "バインダー");
    const int inside = popup->find_row(10009);
    const int new_window = popup->find_row(10010);
    // find_row gives a negative number for a row that is not there, so both results are checked
    // before they are used as indexes.
    ASSERT_GE(inside, 0);
    ASSERT_GE(new_window, 0);
    // An equal position puts both commands on one line; the offset of 20 then moves the second one
    // sideways, clear of the start of the first.
    EXPECT_EQ(popup->row(new_window).position, popup->row(inside).position);
    EXPECT_EQ(popup->row(new_window).x_offset, 20);
}

// The switches of the shelf and the background show their state; the erase
// row is red for an administrator and a grey text for everyone else.
TEST(ContextMenus, MarkersAndColoursShowTheState) {
    // Both switches are 1 here, yet the two rows expect the markers 0 and 1, so a marker is not
    // simply a copy of its switch. Keep the two expectations separate when changing either row.
    const auto shelf = filled(TargetKind::shelf, {.back_open_sw = 1, .seita_touka_sw = 1});
    EXPECT_EQ(shelf->row(shelf->find_row(10008)).marker, 0);
    EXPECT_EQ(shelf->row(shelf->find_row(10033)).marker, 1);
    // Grade 3 together with ctrl+alt is what brings in row 10051; without either one, find_row
    // would have no such row to return.
    const auto background = filled(TargetKind::background, {.grade = 3, .ctrl_and_alt = true, .haikei_sw = 1});
    EXPECT_EQ(background->row(background->find_row(10014)).marker, 1);
    // Colours keep red in the lowest byte, so 255, or 0x0000FF, is pure red.
    EXPECT_EQ(background->row(background->find_row(10051)).colour, 255);

    // Below grade 3 the erase row is plain text without a command id, so it cannot be looked up by
    // 10051. The rows are counted by colour instead: 8421504 is 0x808080, a grey with 128 in each
    // channel.
    const auto grey = filled(TargetKind::background, {.grade = 1, .ctrl_and_alt = true});
    int grey_rows = 0;
    for (int i = 0; i < grey->row_count(); ++i)
        if (grey->row(i).colour == 8421504) ++grey_rows;
    EXPECT_EQ(grey_rows, 3);  // separator, the erase text, separator
    // A separator closes the menu, so the erase text is the last row but one.
    EXPECT_EQ(platform::text::to_utf8(grey->row(grey->row_count() - 2).text), "全クィレルタ関連ファイルの消去");
}

}  // namespace
