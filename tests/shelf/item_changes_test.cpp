// What marks an item for the next save: every change of a saved field
// through its setter does, and the save then writes it; loading, moving
// alone and what a spine or the look gives the item do not.
#include <functional>
#include <vector>

#include "shelf_fixture.h"
#include "tests/support/shelf_access.h"

namespace {

using namespace shelf;
using shelf_testing::key_file;

// One row of the tables below. `make` runs on an item of a loaded shelf, `saved` on the item that
// a second shelf reads back from disk, so `saved` judges the files and not what memory still
// holds. `field` only names the row in a failure message.
struct Change {
    const char* field;
    std::function<void(CHoldBind&)> make;
    std::function<bool(const CHoldBind&)> saved;
};

// Pairs the parsed colour with the text it came from. The colour rows compare the text after the
// reload, so "4" has to come back as "4" and not in another spelling.
StoredColor colour(const char* text) { return {parse_color_text(text), text}; }

class ItemChanges : public shelf_testing::ShelfFixture {
protected:
    void SetUp() override {
        temp.mkdir("A");
        // Folder A gets a stored title, so the last test can see whether a save made for the place
        // alone keeps it.
        temp.write("quirelta4817.txt", key_file({"[attribute_A_]", "title=a"}));
        // The child bookend is stored in the subfolder's own file, not beside folder A's entry, so
        // its rows test a second file. Its last value, guid-x, is what `child_x` looks for.
        temp.write("quirelta4817/quirelta4817.txt",
                   key_file({"[attribute]", "type=1", "bookend_sub_version=2", "bookend_sub_max=1",
                             "bookend_sub_000=0,100,50,200,\"\",\"X\",,,,-1,\"00000\",\"\",\"guid-x\"", "title=ends"}));
        temp.write("doc.txt", "x");
    }

public:
    // Public because the tests form `&ItemChanges::folder_a`. Each TEST_F body is a class derived
    // from this one, and C++ lets a derived class take a pointer to a protected member only
    // through its own name, not the base's.
    int folder_a(const CHoldTana& shelf) const { return index_of_name(shelf, "A"); }
    // Looks by guid because the title row renames this bookend to "Y" and it must still be found
    // after the reload. The -1 for no match is caught by `check` before it is used as an index.
    int child_x(const CHoldTana& shelf) const {
        for (int i = 0; i < shelf.item_count(); ++i) {
            if (shelf.item(i).guid() == "guid-x") return i;
        }
        return -1;
    }

protected:
    // For each change: loads the folder, makes it on the item `pick` finds,
    // saves, and reads the change back with a new load.
    void check(const std::vector<Change>& changes, int (ItemChanges::*pick)(const CHoldTana&) const) {
        // A new shelf per row keeps one field's mark from hiding that another setter sets none.
        // The files are not reset: the comment row already starts from the title "T" that the row
        // before saved. So a new row needs a value that no earlier row has stored in its field. A
        // failed ASSERT leaves `check` at once and the rows after it do not run; a failed EXPECT
        // lets them go on.
        for (const Change& c : changes) {
            SCOPED_TRACE(c.field);
            CHoldTana shelf(&window);
            load(shelf);
            const int index = (this->*pick)(shelf);
            ASSERT_GE(index, 0);
            CHoldBind& item = writable(shelf).item(index);
            // Without this, a mark left by loading would make the check after `make` pass for any
            // setter.
            ASSERT_FALSE(item.modified());
            c.make(item);
            EXPECT_TRUE(item.modified());
            // Nothing here touches the shelf's own `dirty()` flag, so the item's mark alone must
            // make the shelf want a save.
            EXPECT_TRUE(shelf.needs_save());
            // Has to hold before the reload, which would otherwise read the files of the row
            // before.
            ASSERT_EQ(shelf.write_folder(), SaveOutcome::written);

            CHoldTana again(&window);
            load(again);
            // The index is looked up anew, since the one from the first shelf says nothing about
            // the order in this one.
            const int back = (this->*pick)(again);
            ASSERT_GE(back, 0);
            EXPECT_TRUE(c.saved(again.item(back)));
        }
    }
};

TEST_F(ItemChanges, EachSavedFieldOfAFolderMarksItAndIsSaved) {
    // The item is found by its name, which no row changes, so the title row cannot lose it. The
    // numeric colours have three different bytes: 0x030201 saved in reverse order would come back
    // as 0x010203 and fail.
    check({{"title", [](CHoldBind& i) { i.set_title("T"); }, [](const CHoldBind& i) { return i.title() == "T"; }},
           {"comment", [](CHoldBind& i) { i.set_comment("memo"); },
            [](const CHoldBind& i) { return i.comment() == "memo"; }},
           {"mamager", [](CHoldBind& i) { i.set_mamager("Sato"); },
            [](const CHoldBind& i) { return i.mamager() == "Sato"; }},
           {"date_from", [](CHoldBind& i) { i.set_date_from("2020/01/02"); },
            [](const CHoldBind& i) { return i.date_from() == "2020/01/02"; }},
           {"date_to", [](CHoldBind& i) { i.set_date_to("2021/03/04"); },
            [](const CHoldBind& i) { return i.date_to() == "2021/03/04"; }},
           {"bunrui_code", [](CHoldBind& i) { i.set_bunrui_code("0100"); },
            [](const CHoldBind& i) { return i.bunrui_code() == "0100"; }},
           {"stage_color", [](CHoldBind& i) { i.set_stage_color(colour("1.2.3")); },
            [](const CHoldBind& i) { return i.stage_color().text == "1.2.3"; }},
           {"result_color", [](CHoldBind& i) { i.set_result_color(colour("4")); },
            [](const CHoldBind& i) { return i.result_color().text == "4"; }},
           {"kind_color", [](CHoldBind& i) { i.set_kind_color(colour("7.8.9")); },
            [](const CHoldBind& i) { return i.kind_color().text == "7.8.9"; }},
           {"box_color", [](CHoldBind& i) { i.set_box_color(0x030201); },
            [](const CHoldBind& i) { return i.box_color() == 0x030201; }},
           {"text_color", [](CHoldBind& i) { i.set_text_color(0x060504); },
            [](const CHoldBind& i) { return i.text_color() == 0x060504; }},
           {"image", [](CHoldBind& i) { i.set_image("gone.png"); },
            [](const CHoldBind& i) { return i.image() == "gone.png"; }},
           {"mark_sw", [](CHoldBind& i) { i.set_mark_sw(1); }, [](const CHoldBind& i) { return i.mark_sw() == 1; }},
           {"kasou_folder", [](CHoldBind& i) { i.set_kasou_folder(1); },
            [](const CHoldBind& i) { return i.kasou_folder() == 1; }},
           {"surface counts",
            [](CHoldBind& i) {
                // Three different values, so two counts stored in each other's place would be
                // noticed. The mark is looked at once after all three calls, while the reload
                // checks them one by one.
                i.set_surface_paper_count(5);
                i.set_surface_paper_size(6);
                i.set_surface_dir_count(7);
            },
            [](const CHoldBind& i) {
                return i.surface_paper_count() == 5 && i.surface_paper_size() == 6 && i.surface_dir_count() == 7;
            }},
           {"deep counts",
            [](CHoldBind& i) {
                // These differ from 5, 6 and 7 as well, which the row before left in the file, so
                // a deep count read from a surface field fails too.
                i.set_deep_paper_count(8);
                i.set_deep_paper_size(9);
                i.set_deep_dir_count(10);
            },
            [](const CHoldBind& i) {
                return i.deep_paper_count() == 8 && i.deep_paper_size() == 9 && i.deep_dir_count() == 10;
            }}},
          &ItemChanges::folder_a);
}

TEST_F(ItemChanges, EachSavedFieldOfAChildBookendMarksItAndIsSaved) {
    check({{"title", [](CHoldBind& i) { i.set_title("Y"); }, [](const CHoldBind& i) { return i.title() == "Y"; }},
           {"link", [](CHoldBind& i) { i.set_link("/elsewhere/"); },
            [](const CHoldBind& i) { return i.link() == "/elsewhere/"; }},
           {"alarm", [](CHoldBind& i) { i.set_alarm("2030/01/02 03:04"); },
            [](const CHoldBind& i) { return i.alarm() == "2030/01/02 03:04"; }},
           {"target_read_only", [](CHoldBind& i) { i.set_target_read_only(1); },
            [](const CHoldBind& i) { return i.target_read_only() == 1; }},
           {"comment", [](CHoldBind& i) { i.set_comment("c"); }, [](const CHoldBind& i) { return i.comment() == "c"; }},
           {"mamager", [](CHoldBind& i) { i.set_mamager("m"); }, [](const CHoldBind& i) { return i.mamager() == "m"; }},
           {"bunrui_code", [](CHoldBind& i) { i.set_bunrui_code("0200"); },
            [](const CHoldBind& i) { return i.bunrui_code() == "0200"; }},
           {"mark_sw", [](CHoldBind& i) { i.set_mark_sw(1); }, [](const CHoldBind& i) { return i.mark_sw() == 1; }},
           {"box_color", [](CHoldBind& i) { i.set_box_color(0x030201); },
            [](const CHoldBind& i) { return i.box_color() == 0x030201; }}},
          &ItemChanges::child_x);
}

// A launch target that is read-only already: locking it again stores the
// lock on the bookend.
TEST_F(ItemChanges, LockingAnAlreadyReadOnlyTargetIsSaved) {
    // Done before any shelf exists, so the later lock finds nothing to change on the file and the
    // bookend's stored flag is the only thing left to save.
    ASSERT_TRUE(platform::fs::set_read_only(temp / "doc.txt", true));
    CHoldTana shelf(&window);
    load(shelf);
    const int i = shelf.add_bookend(0, nullptr, 500);
    shelf.make_launch_bookend(i, temp / "doc.txt");
    ASSERT_EQ(shelf.write_folder(), SaveOutcome::written);

    CHoldTana again(&window);
    again.read_folder(folder(), LaunchTargetCheck::off);
    // Found by its target, because the index from `add_bookend` belongs to the first shelf.
    int bookend = again.find_launch_bookend(temp / "doc.txt");
    ASSERT_GE(bookend, 0);
    EXPECT_TRUE(again.lock_launch_target(bookend, true));
    EXPECT_TRUE(again.item(bookend).modified());
    ASSERT_EQ(again.write_folder(), SaveOutcome::written);

    CHoldTana third(&window);
    third.read_folder(folder(), LaunchTargetCheck::off);
    bookend = third.find_launch_bookend(temp / "doc.txt");
    ASSERT_GE(bookend, 0);
    // A third shelf is needed: `again` would show the flag even if it had never reached the file.
    EXPECT_EQ(third.item(bookend).target_read_only(), 1);
}

// Loading (with the launch targets checked), sorting, packing and drawing
// caches leave every item unmarked, and a place changed alone is saved by
// comparison with the stored one without marking the item.
TEST_F(ItemChanges, LoadingAndMovingMarkNothing) {
    {
        // This shelf only prepares a saved launch bookend and is gone before the one under test
        // loads, so the marks of making the bookend stay out of the checks.
        CHoldTana shelf(&window);
        load(shelf);
        const int i = shelf.add_bookend(0, nullptr, 500);
        shelf.make_launch_bookend(i, temp / "doc.txt");
        ASSERT_EQ(shelf.write_folder(), SaveOutcome::written);
    }
    CHoldTana shelf(&window);
    shelf.read_folder(folder(), LaunchTargetCheck::on);
    // Keeps the loop below from passing because there was little or nothing to look at.
    ASSERT_GE(shelf.item_count(), 4);
    shelf.arrange();
    for (const CHoldBind& item : shelf.items()) {
        SCOPED_TRACE(item.title());
        EXPECT_FALSE(item.modified());
    }
    EXPECT_FALSE(shelf.needs_save());

    CHoldBind& a = writable(shelf).item(folder_a(shelf));
    a.set_dan(3);
    a.set_pos_x(700);
    a.set_selected(1);
    EXPECT_FALSE(a.modified());
    // The setters above leave no mark, so the shelf has to be told by hand that there is something
    // to look for. The write then finds the new place by itself, and `written` shows that it did.
    writable(shelf).dirty() = true;
    ASSERT_EQ(shelf.write_folder(), SaveOutcome::written);
    CHoldTana again(&window);
    load(again);
    const CHoldBind& moved = again.item(folder_a(again));
    EXPECT_EQ(moved.dan(), 3);
    EXPECT_EQ(moved.pos_x(), 700);
    // The entry is saved for its place only, and the title stored beside it must survive that.
    EXPECT_EQ(moved.title(), "a");
}

}  // namespace
