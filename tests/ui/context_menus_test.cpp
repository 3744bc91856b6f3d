// The context menus: which menu a target gets, and the rows each grade is
// offered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "ui/command_ids.h"
#include "ui/context_menus.h"
#include "ui/mouse_interaction.h"

namespace {

using ui::menus::TargetKind;

std::vector<int> command_ids(const controls::CHoldPopup& popup) {
    std::vector<int> ids;
    for (int i = 0; i < popup.row_count(); ++i)
        if (popup.row(i).id > 0) ids.push_back(popup.row(i).id);
    return ids;
}

TEST(ContextMenus, TheTargetKindFollowsTheHitAndTheItemClass) {
    shelf::CHoldTana tana;
    auto add = [&tana](int type, std::string link) {
        shelf::CHoldBind item(&tana);
        item.type = type;
        item.link = std::move(link);
        tana.m_items.push_back(std::move(item));
    };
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
    for (const Case& c : cases) EXPECT_EQ(ui::menus::target_kind(tana, c.menu_index), c.expected) << c.menu_index;
}

TEST(ContextMenus, RowsAboveTheGradeAreNotOffered) {
    struct Case {
        TargetKind kind;
        int grade;
        std::vector<int> ids;
    } cases[] = {
        {TargetKind::folder, 0, {ui::wind_cmd::enter_folder}},
        {TargetKind::folder, 2, {ui::wind_cmd::enter_folder, ui::wind_cmd::enter_folder_new_window}},
        {TargetKind::jump_bookend, 1, {ui::wind_cmd::enter_jump}},
        {TargetKind::jump_bookend, 3, {ui::wind_cmd::enter_jump, ui::wind_cmd::enter_jump_new_window}},
        {TargetKind::shelf, 1, {}},
        {TargetKind::shelf, 2, {ui::wind_cmd::upper_folder, ui::wind_cmd::jump_elsewhere}},
    };
    for (const Case& c : cases) {
        controls::CHoldPopup popup;
        popup.set_grade(c.grade);
        ui::menus::fill_menu(popup, ui::menus::menu_for(c.kind));
        EXPECT_EQ(command_ids(popup), c.ids) << static_cast<int>(c.kind) << " grade " << c.grade;
        ASSERT_GT(popup.row_count(), 0);
        EXPECT_EQ(popup.row(0).id, controls::kRowTitle);
    }
}

TEST(ContextMenus, TheNewWindowRowSharesTheRowBeforeIt) {
    controls::CHoldPopup popup;
    popup.set_grade(3);
    ui::menus::fill_menu(popup, ui::menus::folder_menu());
    ASSERT_EQ(popup.row_count(), 3);
    EXPECT_EQ(platform::text::to_utf8(popup.row(0).text), "バインダー");
    EXPECT_EQ(popup.row(2).position, popup.row(1).position);
    EXPECT_EQ(popup.row(2).x_offset, 20);
}

}  // namespace
