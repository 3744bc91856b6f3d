// Saving the shelf state: the permission question, writing only what
// changed, the merge of child records between two copies, failed saves.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "shelf_fixture.h"

#include "platform/gfx/image_encoder.h"
#include "platform/gfx/surface.h"
#include "shelf/detail/stored_paths.h"
#include "store/key_file.h"
#include "tests/support/shelf_access.h"

namespace {

using namespace shelf;
using shelf_testing::cp932;
using shelf_testing::key_file;
using shelf_testing::ScriptedWindow;
using shelf_testing::ShelfFixture;

using FolderSaving = ShelfFixture;

const char* const kOneChild = "bookend_sub_000=0,100,50,200,\"\",\"X\",,,,-1,\"00000\",\"\",\"guid-x\"";

// Appends a new child bookend the way the bookend commands do.
int add_child(CHoldTana& shelf, const std::string& title, double x) {
    CHoldBind child(&shelf);
    child.set_type(kTypeChildBookend);
    child.set_name("quirelta4817");
    child.set_title(title);
    child.set_pos_x(x);
    child.set_guid(new_guid());
    child.set_modified(true);
    writable(shelf).items().push_back(std::move(child));
    return shelf.item_count() - 1;
}

// Appends the parent bookend of a shelf that has none yet.
void add_parent(CHoldTana& shelf) {
    CHoldBind parent(&shelf);
    parent.set_type(kTypeParentBookend);
    parent.set_name("quirelta4817");
    parent.set_title("ends");
    parent.set_bunrui_code("bookend");
    writable(shelf).items().push_back(std::move(parent));
}

// Removes a child bookend, recording it with its parent.
void remove_child(CHoldTana& shelf, int index) {
    for (CHoldBind& parent : writable(shelf).items()) {
        if (parent.type() == kTypeParentBookend)
            parent.add_deleted_child(shelf.items()[index].guid(), shelf.items()[index].title());
    }
    writable(shelf).items().erase(writable(shelf).items().begin() + index);
    writable(shelf).dirty() = 1;
}

std::vector<std::string> stored_titles(const std::string& own_file, CHoldTana& shelf) {
    store::CHoldini ini(own_file);
    int count = ini.read_ini_int("attribute", "bookend_sub_max", -1);
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "bookend_sub_%03d", i);
        std::string line;
        ini.read_ini_string("attribute", key, "", line);
        CHoldBind record;
        if (CHoldBind::parse_record_line(line, &shelf, record)) titles.push_back(record.title());
    }
    return titles;
}

TEST_F(FolderSaving, AsksPermissionAndDecliningWritesNothing) {
    temp.mkdir("A");
    CHoldTana shelf(&window);
    load(shelf);
    add_parent(shelf);
    add_child(shelf, "new", 10);

    window.answers = {kAnswerCancel};
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::declined);
    ASSERT_EQ(window.asked.size(), 1u);
    EXPECT_EQ(window.asked[0].title, "PERMISSION (tana)");
    EXPECT_EQ(window.asked[0].type, BoxType::two_buttons);
    EXPECT_EQ(window.text_utf8(0), folder() +
                                       "\r\nこのフォルダには状態を記録するファイル\r\nquirelta4817.txt\r\n"
                                       "がありません。作成しますか。\r\n[ＯＫ]なら次回この配置で再現します。");
    EXPECT_FALSE(platform::fs::exists(state_file()));
    EXPECT_FALSE(platform::fs::exists(temp / "quirelta4817"));
    EXPECT_TRUE(shelf.needs_save());  // nothing in memory is discarded

    // Asked again on the next attempt; OK creates both, hidden.
    window.answers = {kAnswerOk};
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    EXPECT_EQ(window.asked.size(), 2u);
    EXPECT_TRUE(platform::fs::is_file(state_file()));
    EXPECT_TRUE(platform::fs::is_hidden(state_file()));
    EXPECT_TRUE(platform::fs::is_folder(temp / "quirelta4817"));
    EXPECT_TRUE(platform::fs::is_hidden(temp / "quirelta4817"));
    EXPECT_FALSE(shelf.needs_save());
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::unchanged);  // a second save in a row writes nothing
}

TEST_F(FolderSaving, ShiftHeldLeavesEverythingUntouched) {
    temp.mkdir("A");
    temp.write("quirelta4817.txt", key_file({"[attribute_A_]", "title=a"}));
    const std::string before = temp.read("quirelta4817.txt");
    CHoldTana shelf(&window);
    load(shelf);
    writable(shelf).items()[0].set_title("changed");
    writable(shelf).items()[0].set_modified(true);
    window.shift = true;
    EXPECT_FALSE(shelf.needs_save());
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::skipped);
    EXPECT_EQ(temp.read("quirelta4817.txt"), before);
    EXPECT_FALSE(platform::fs::exists(temp / "quirelta4817"));
}

TEST_F(FolderSaving, WritesOnlyChangedTierNamesAndFolders) {
    temp.mkdir("A");
    temp.mkdir("B");
    temp.write("quirelta4817.txt",
               key_file({"[dan_name]", "0=zero", "[attribute_A_]", "title=a", "[attribute_B_]", "title=b"}));
    CHoldTana shelf(&window);
    load(shelf);
    writable(shelf).dan_max() = 5;
    writable(shelf).dan()[2].name = "two";
    writable(shelf).dan()[2].modified = 1;
    writable(shelf).dan()[5].modified = 1;  // the entry past the last tier: its name is cleared
    int b = index_of_name(shelf, "B");
    writable(shelf).items()[b].set_title(cp932("ビー"));
    writable(shelf).items()[b].set_modified(true);
    // A change the save is not told of stays unsaved.
    writable(shelf).items()[index_of_name(shelf, "A")].set_title("not saved");
    writable(shelf).items()[index_of_name(shelf, "A")].set_modified(false);
    ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);

    store::CHoldini ini(state_file());
    std::string value;
    EXPECT_TRUE(ini.read_ini_string("dan_name", "0", "", value));
    EXPECT_EQ(value, "zero");
    ini.read_ini_string("dan_name", "2", "", value);
    EXPECT_EQ(value, "two");
    EXPECT_TRUE(ini.read_ini_string("dan_name", "5", "?", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(ini.read_ini_string("dan_name", "1", "", value));
    ini.read_ini_string("attribute_A_", "title", "", value);
    EXPECT_EQ(value, "a");
    ini.read_ini_string("attribute_B_", "title", "", value);
    EXPECT_EQ(value, cp932("ビー"));
    EXPECT_EQ(ini.read_ini_int("m_world_size", "m_dan_max", -1), 5);
}

// The state file's parse is kept from the load to the saves, its unchanged
// sections only as places in the text: saves in a row after moving,
// renaming and removing items write what saves that read the file anew
// write, and every section they do not change (other copies' keys and
// sections, the section of a removed or renamed folder) byte for byte.
TEST_F(FolderSaving, SavesIntoTheKeptParseWriteWhatAFreshReadingWrites) {
    const std::string text = "\r\n[m_world_size]\r\nx=-30\r\ny=-30\r\nwidth=700\r\nheight=700\r\nm_disp_dan=2\r\n"
                             "m_dan_max=3\r\n"
                             "\r\n[attribute_A_]\r\ntitle=a\r\ndan=0\r\npos_x=0\r\ntheirs=1\r\n"
                             "\r\n[attribute_B_]\r\ntitle=b=\"q\"\r\ndan=0\r\npos_x=100\r\n"
                             "\r\n[attribute_C_]\r\ntitle=c\r\ndan=1\r\npos_x=0\r\n"
                             "\r\n[attribute_gone_]\r\ntitle=" +
                             cp932("表") + "\r\n\r\n[other]\r\nkey of theirs=1\r\n";
    testing_support::TempFolder fresh_folder;
    for (const testing_support::TempFolder* f : {&temp, &fresh_folder}) {
        for (const char* name : {"A", "B", "C"}) f->mkdir(name);
        f->write("quirelta4817.txt", text);
    }
    CHoldTana kept(&window);
    ScriptedWindow fresh_window;
    CHoldTana fresh(&fresh_window);
    load(kept);
    fresh.read_folder(fresh_folder / "");
    const auto save_both = [&](const std::string& step) {
        ASSERT_EQ(kept.write_folder(), shelf::SaveOutcome::written) << step;
        writable(fresh).state_parse().clear();
        ASSERT_EQ(fresh.write_folder(), shelf::SaveOutcome::written) << step;
        const std::string saved = temp.read("quirelta4817.txt");
        EXPECT_EQ(saved, fresh_folder.read("quirelta4817.txt")) << step;
        for (const char* section : {"\r\n[attribute_gone_]\r\ntitle=\x95\x5C\r\n", "\r\n[other]\r\nkey of theirs=1\r\n"})
            EXPECT_NE(saved.find(section), std::string::npos) << step << ": " << section;
    };
    const auto both = [&](auto act) {
        act(kept);
        act(fresh);
    };
    both([&](CHoldTana& shelf) {
        CHoldBind& a = writable(shelf).item(index_of_name(shelf, "A"));
        a.set_pos_x(30);
        a.set_modified(true);
    });
    save_both("moved");
    EXPECT_NE(temp.read("quirelta4817.txt").find("\r\n[attribute_A_]\r\ntitle=a\r\n"), std::string::npos);
    both([&](CHoldTana& shelf) {
        ASSERT_EQ(shelf.remove_item(index_of_name(shelf, "C")), CHoldTana::Removal::removed);
    });
    save_both("removed");
    EXPECT_NE(temp.read("quirelta4817.txt").find("\r\n[attribute_C_]\r\ntitle=c\r\ndan=1\r\npos_x=0\r\n"),
              std::string::npos);
    both([&](CHoldTana& shelf) {
        CHoldBind& b = writable(shelf).item(index_of_name(shelf, "B"));
        ASSERT_EQ(std::rename((shelf.folder() + "B").c_str(), (shelf.folder() + "B2").c_str()), 0);
        b.set_name("B2");
        b.set_title("b2");
        b.set_modified(true);
    });
    save_both("renamed");
    const std::string saved = temp.read("quirelta4817.txt");
    EXPECT_NE(saved.find("\r\n[attribute_B_]\r\ntitle=b=\"q\"\r\n"), std::string::npos);
    EXPECT_NE(saved.find("[attribute_B2_]\r\ntitle=b2\r\n"), std::string::npos);
    EXPECT_NE(saved.find("pos_x=30\r\ntheirs=1\r\n"), std::string::npos);
}

TEST_F(FolderSaving, StoredPlaceholderIsWrittenBackEmpty) {
    temp.mkdir("A");
    temp.write("quirelta4817.txt", key_file({"[attribute_A_]", cp932("mamager=未入力").c_str()}));
    CHoldTana shelf(&window);
    load(shelf);
    writable(shelf).items()[0].set_modified(true);
    ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    store::CHoldini ini(state_file());
    std::string value = "?";
    EXPECT_TRUE(ini.read_ini_string("attribute_A_", "mamager", "", value));
    EXPECT_EQ(value, "");
}

TEST_F(FolderSaving, MovedChildIsWrittenLastBehindTheUnchangedOnes) {
    std::vector<const char*> lines = {"[attribute]", "type=1", "bookend_sub_version=2", "bookend_sub_max=10"};
    std::vector<std::string> records;
    for (int i = 0; i < 10; ++i) {
        records.push_back("bookend_sub_" + std::string(i < 10 ? "00" : "0") + std::to_string(i) + "=0," +
                          std::to_string(100 * i) + ",50,200,\"\",\"c" + std::to_string(i) + "\",,,,-1,\"\",\"\",\"g" +
                          std::to_string(i) + "\"");
    }
    for (const std::string& r : records) lines.push_back(r.c_str());
    std::string text = "\r\n";
    for (const char* l : lines) text += std::string(l) + "\r\n";
    temp.write("quirelta4817/quirelta4817.txt", text);
    temp.write("quirelta4817.txt", "\r\n[m_world_size]\r\nx=-30\r\n");

    CHoldTana shelf(&window);
    load(shelf);
    int moved = index_of(shelf, "c3");
    ASSERT_GE(moved, 0);
    writable(shelf).items()[moved].set_pos_x(5000);
    writable(shelf).items()[moved].set_modified(true);
    ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    std::vector<std::string> expected = {"c0", "c1", "c2", "c4", "c5", "c6", "c7", "c8", "c9", "c3"};
    EXPECT_EQ(stored_titles(own_file(), shelf), expected);
}

// Two copies of the program on one shared folder: each adds a bookend, one
// deletes a bookend the other leaves alone; after both saves both additions
// are there and the deleted one is gone.
TEST_F(FolderSaving, TwoCopiesKeepBothAdditionsAndLoseTheDeletedOne) {
    temp.write("quirelta4817/quirelta4817.txt",
               key_file({"[attribute]", "type=1", "bookend_sub_version=2", "bookend_sub_max=2", kOneChild,
                         "bookend_sub_001=0,300,50,200,\"\",\"Y\",,,,-1,\"00100\",\"\",\"guid-y\""}));
    temp.write("quirelta4817.txt", "\r\n[m_world_size]\r\nx=-30\r\n");
    ScriptedWindow second_window;
    CHoldTana first(&window);
    CHoldTana second(&second_window);
    load(first);
    load(second);

    // Both copies name their new bookend alike: only the guid tells them apart.
    add_child(first, "same title", 500);
    add_child(second, "same title", 600);
    remove_child(second, index_of(second, "X"));

    ASSERT_EQ(first.write_folder(), shelf::SaveOutcome::written);
    ASSERT_EQ(second.write_folder(), shelf::SaveOutcome::written);
    std::vector<std::string> titles = stored_titles(own_file(), first);
    std::vector<std::string> expected = {"Y", "same title", "same title"};
    EXPECT_EQ(titles, expected);

    // The first copy saves again later: its stale view of X does not bring it back.
    writable(first).items()[index_of(first, "Y")].set_modified(true);
    ASSERT_EQ(first.write_folder(), shelf::SaveOutcome::written);
    std::vector<std::string> after_resave = {"same title", "same title", "Y"};
    EXPECT_EQ(stored_titles(own_file(), first), after_resave);

    CHoldTana reader(&window);
    load(reader);
    EXPECT_LT(index_of(reader, "X"), 0);
    EXPECT_GE(index_of(reader, "Y"), 0);
}

// Two copies save the same folder in turn, each changing its own folder by
// the same number of bytes each time: every save merges into the state file
// as the other copy left it, not into what the saving copy read or wrote
// itself before. (A folder both change keeps the version saved last.)
TEST_F(FolderSaving, TwoCopiesSavingInTurnKeepEachOthersChanges) {
    temp.mkdir("A");
    temp.mkdir("B");
    temp.write("quirelta4817.txt",
               key_file({"[attribute_A_]", "title=A0", "comment=a0", "[attribute_B_]", "title=B0", "comment=b0"}));
    ScriptedWindow second_window;
    CHoldTana first(&window);
    CHoldTana second(&second_window);
    load(first);
    load(second);
    auto change = [&](CHoldTana& shelf, const char* name, const std::function<void(CHoldBind&)>& edit) {
        edit(writable(shelf).items()[index_of_name(shelf, name)]);
        ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    };
    change(first, "A", [](CHoldBind& item) { item.set_title("A1"); });
    change(second, "B", [](CHoldBind& item) { item.set_title("B1"); });
    change(first, "A", [](CHoldBind& item) { item.set_comment("a1"); });
    change(second, "B", [](CHoldBind& item) { item.set_comment("b1"); });
    change(first, "A", [](CHoldBind& item) { item.set_comment("a2"); });

    store::CHoldini saved(state_file());
    std::string value;
    const std::pair<const char*, const char*> expected[][2] = {
        {{"attribute_A_", "title"}, {"A1", ""}},
        {{"attribute_A_", "comment"}, {"a2", ""}},
        {{"attribute_B_", "title"}, {"B1", ""}},
        {{"attribute_B_", "comment"}, {"b1", ""}},
    };
    for (const auto& row : expected) {
        saved.read_ini_string(row[0].first, row[0].second, "", value);
        EXPECT_EQ(value, row[1].first) << row[0].first << " " << row[0].second;
    }
}

// Stored records are told apart by guid, or by title where a record has no
// guid: short lines, quoted commas and a guid in the last field all count.
TEST_F(FolderSaving, MergeMatchesStoredRecordsByGuidOrTitle) {
    temp.write("quirelta4817/quirelta4817.txt",
               key_file({"[attribute]", "type=1", "bookend_sub_version=2", "bookend_sub_max=3",
                         "bookend_sub_000=0,100,50,200,\"\",\"A, the first\"",
                         "bookend_sub_001=0,200,50,200,\"\",\"B\",,,,-1,\"0\",\"\",\"\"",
                         "bookend_sub_002=0,300,50,200,\"\",\"C\",,,,-1,\"0\",\"\", \"guid-c\" "}));
    temp.write("quirelta4817.txt", "\r\n[m_world_size]\r\nx=-30\r\n");
    CHoldTana shelf(&window);
    load(shelf);
    ASSERT_GE(index_of(shelf, "A, the first"), 0);
    remove_child(shelf, index_of(shelf, "B"));
    writable(shelf).items()[index_of(shelf, "C")].set_pos_x(400);
    writable(shelf).items()[index_of(shelf, "C")].set_modified(true);
    ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);

    std::vector<std::string> expected = {"A, the first", "C"};
    EXPECT_EQ(stored_titles(own_file(), shelf), expected);
    CHoldTana reader(&window);
    load(reader);
    const int c = index_of(reader, "C");
    ASSERT_GE(c, 0);
    EXPECT_EQ(reader.items()[c].guid(), "guid-c");
    EXPECT_EQ(reader.items()[c].pos_x(), 400);
    EXPECT_FALSE(reader.items()[index_of(reader, "A, the first")].guid().empty());
}

// Folder names may hold line breaks on Linux. A key file line cannot, so the
// section name carries them as escapes: the folder keeps its place and its
// texts across a save and a load, and the save is not a failure.
TEST_F(FolderSaving, NamesWithLineBreaksKeepTheirPlaceAndTexts) {
    const char* const names[] = {"line\nbreak", "carriage\rreturn", "both\r\n"};
    for (const char* name : names) temp.mkdir(name);
    temp.write("quirelta4817.txt", "\r\n[m_world_size]\r\nx=-30\r\n");
    CHoldTana shelf(&window);
    load(shelf);
    double x = 1000;
    for (const char* name : names) {
        CHoldBind& item = writable(shelf).items()[index_of_name(shelf, name)];
        item.set_pos_x(x);
        x += 200;
        item.set_comment(std::string("memo of ") + name);
        item.set_modified(true);
    }
    ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    EXPECT_TRUE(window.asked.empty());
    EXPECT_FALSE(shelf.needs_save());
    EXPECT_NE(temp.read("quirelta4817.txt").find("[attribute_line{U+A}break_]"), std::string::npos);

    CHoldTana reader(&window);
    load(reader);
    x = 1000;
    for (const char* name : names) {
        const int i = index_of_name(reader, name);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(reader.items()[i].pos_x(), x) << name;
        EXPECT_EQ(reader.items()[i].title(), name) << "the default title is the name itself";
        EXPECT_EQ(reader.items()[i].comment(), std::string("memo of ") + name);
        x += 200;
    }
}

// A bookend stored without a guid, moved by two copies: each copy makes a
// guid of its own when it saves, yet the file keeps one record of it, and a
// later deletion by either copy removes it.
TEST_F(FolderSaving, TwoCopiesMovingARecordWithoutGuidKeepOneRecord) {
    temp.write("quirelta4817/quirelta4817.txt",
               key_file({"[attribute]", "type=1", "bookend_sub_version=2", "bookend_sub_max=2",
                         "bookend_sub_000=0,300,50,200,\"\",\"old\",,,,-1,\"00000\",\"\",\"\"",
                         "bookend_sub_001=0,600,50,200,\"\",\"other\",,,,-1,\"00000\",\"\",\"guid-o\""}));
    temp.write("quirelta4817.txt", "\r\n[m_world_size]\r\nx=-30\r\n");
    ScriptedWindow second_window;
    CHoldTana first(&window);
    CHoldTana second(&second_window);
    load(first);
    load(second);
    for (CHoldTana* copy : {&first, &second}) {
        CHoldBind& old = writable(*copy).items()[index_of(*copy, "old")];
        ASSERT_TRUE(old.guid().empty());
        old.set_pos_x(copy == &first ? 400 : 450);
        old.set_modified(true);
    }
    ASSERT_EQ(first.write_folder(), shelf::SaveOutcome::written);
    ASSERT_EQ(second.write_folder(), shelf::SaveOutcome::written);
    EXPECT_EQ(stored_titles(own_file(), first), (std::vector<std::string>{"other", "old"}));

    // The first copy saves again: still one record, found by its title.
    writable(first).items()[index_of(first, "old")].set_pos_x(500);
    writable(first).items()[index_of(first, "old")].set_modified(true);
    ASSERT_EQ(first.write_folder(), shelf::SaveOutcome::written);
    EXPECT_EQ(stored_titles(own_file(), first), (std::vector<std::string>{"other", "old"}));

    ASSERT_EQ(second.delete_bookend(index_of(second, "old")), CHoldTana::Removal::removed);
    ASSERT_EQ(second.write_folder(), shelf::SaveOutcome::written);
    EXPECT_EQ(stored_titles(own_file(), first), (std::vector<std::string>{"other"}));
}

// A bookend stored without a guid (made by hand or by another program) is
// found by the title it was stored with: once retitled it is saved as one
// record with the new title, also when retitled again after a save, and a
// retitled one that is deleted is gone from the file.
TEST_F(FolderSaving, ARecordWithoutGuidRetitledIsStoredOnce) {
    const auto fixture = [&] {
        temp.write("quirelta4817/quirelta4817.txt",
                   key_file({"[attribute]", "type=1", "bookend_sub_version=2", "bookend_sub_max=2",
                             "bookend_sub_000=0,300,50,200,\"\",\"old\",,,,-1,\"00000\",\"\",\"\"",
                             "bookend_sub_001=0,600,50,200,\"\",\"other\",,,,-1,\"00000\",\"\",\"guid-o\""}));
        temp.write("quirelta4817.txt", "\r\n[m_world_size]\r\nx=-30\r\n");
    };
    fixture();
    CHoldTana shelf(&window);
    load(shelf);
    ASSERT_TRUE(shelf.set_attribute_text(index_of(shelf, "old"), shelf::kSelectTitle, "new"));
    ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    EXPECT_EQ(stored_titles(own_file(), shelf), (std::vector<std::string>{"other", "new"}));
    ASSERT_TRUE(shelf.set_attribute_text(index_of(shelf, "new"), shelf::kSelectTitle, "newer"));
    ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    EXPECT_EQ(stored_titles(own_file(), shelf), (std::vector<std::string>{"other", "newer"}));
    CHoldTana back(&window);
    load(back);
    EXPECT_EQ(index_of(back, "new"), -1);
    EXPECT_GE(index_of(back, "newer"), 0);

    fixture();
    CHoldTana deleting(&window);
    load(deleting);
    ASSERT_TRUE(deleting.set_attribute_text(index_of(deleting, "old"), shelf::kSelectTitle, "new"));
    ASSERT_EQ(deleting.delete_bookend(index_of(deleting, "new")), CHoldTana::Removal::removed);
    ASSERT_EQ(deleting.write_folder(), shelf::SaveOutcome::written);
    EXPECT_EQ(stored_titles(own_file(), deleting), (std::vector<std::string>{"other"}));
}

// Only looking at a shelf must not rearrange it: the packing of a load moves
// items without marking them, and a later save of one item writes the places
// of the others as they are shown, nothing else of them.
TEST_F(FolderSaving, SavedArrangementIsTheOneShown) {
    temp.mkdir("sub");
    temp.mkdir("data");
    temp.mkdir("new");
    temp.write("quirelta4817.txt", key_file({"[attribute_sub_]", "dan=0", "pos_x=0", "[attribute_data_]", "dan=0",
                                             "pos_x=75", "title=data"}));
    auto places = [&](const CHoldTana& shelf) {
        std::vector<std::pair<std::string, double>> out;
        for (const CHoldBind& item : shelf.items()) out.emplace_back(item.name(), item.pos_x());
        return out;
    };
    const std::vector<std::pair<std::string, double>> shown = {{"new", 0}, {"sub", 75}, {"data", 150}};

    CHoldTana shelf(&window);
    load(shelf);
    ASSERT_EQ(places(shelf), shown);
    EXPECT_FALSE(shelf.needs_save()) << "looking alone saves nothing";

    // Another copy retitles "data" meanwhile; entering "sub" changes it here.
    {
        store::CHoldini other(state_file());
        other.write_ini_string("attribute_data_", "title", "retitled");
    }
    writable(shelf).items()[index_of_name(shelf, "sub")].set_surface_paper_count(3);
    writable(shelf).items()[index_of_name(shelf, "sub")].set_modified(true);
    ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    EXPECT_FALSE(shelf.needs_save());

    CHoldTana back(&window);
    load(back);
    EXPECT_EQ(places(back), shown);
    EXPECT_EQ(back.items()[index_of_name(back, "data")].title(), "retitled");
}

// A save that cannot be written keeps every flag, returns 0 and tells the
// user once per folder visit with the path and the reason.
TEST_F(FolderSaving, FailedSaveKeepsFlagsAndIsReportedOnce) {
    struct Case {
        const char* what;
        bool needs_non_root;
    };
    const Case cases[] = {{"state file is a folder", false}, {"folder is read-only", true}};
    for (const Case& c : cases) {
        if (c.needs_non_root && geteuid() == 0) continue;
        testing_support::TempFolder shown;
        shown.mkdir("A");
        shown.write("quirelta4817.txt", key_file({"[attribute_A_]", "title=a"}));
        ScriptedWindow box;
        CHoldTana shelf(&box);
        shelf.read_folder(shown.path());
        if (std::string(c.what) == "state file is a folder") {
            platform::fs::remove_file(shown / "quirelta4817.txt");
            platform::fs::make_folder(shown / "quirelta4817.txt");
        } else {
            platform::fs::set_read_only(shown.path(), true);
        }
        writable(shelf).items()[0].set_title("changed");
        writable(shelf).items()[0].set_modified(true);
        writable(shelf).dan()[1].modified = 1;

        EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::failed) << c.what;
        EXPECT_EQ(shelf.items()[0].modified(), 1) << c.what;
        EXPECT_EQ(shelf.dan()[1].modified, 1) << c.what;
        EXPECT_TRUE(shelf.needs_save()) << c.what;
        ASSERT_EQ(box.asked.size(), 1u) << c.what;
        EXPECT_EQ(box.asked[0].title, "CAUTION") << c.what;
        EXPECT_NE(box.asked[0].text.find(shown / "quirelta4817.txt"), std::string::npos) << c.what;

        EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::failed) << c.what;  // tried again, not told again
        EXPECT_EQ(box.asked.size(), 1u) << c.what;

        shelf.read_folder(shown.path());  // a new visit tells again
        writable(shelf).items()[0].set_modified(true);
        EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::failed) << c.what;
        EXPECT_EQ(box.asked.size(), 2u) << c.what;
        platform::fs::set_read_only(shown.path(), false);
    }
}

// A link planted in a shared folder where the program keeps a file of its
// own must not carry a save to the file it names: the state file, the data
// folder's key file and a book's "spine.txt" are each replaced as files.
TEST_F(FolderSaving, LinksInTheFolderAreReplacedNeverWrittenThrough) {
    testing_support::TempFolder outside;
    temp.mkdir("A");
    temp.mkdir("quirelta4817");
    temp.write("A/spine.spi", "\r\n");
    platform::gfx::Surface spine(30, 90);
    ASSERT_TRUE(platform::gfx::write_image_file(spine, temp / "A/spine.png", platform::gfx::ImageFormat::png));
    const std::string users_text = key_file({"[attribute]", "secret=1"});
    const std::string links[] = {"quirelta4817.txt", "quirelta4817/quirelta4817.txt", "A/spine.txt"};
    for (const std::string& link : links) {
        const std::string victim = outside.write(std::to_string(&link - links) + ".txt", users_text);
        ASSERT_EQ(symlink(victim.c_str(), (temp / link).c_str()), 0) << link;
    }

    CHoldTana shelf(&window);
    load(shelf);
    ASSERT_EQ(index_of_name(shelf, "A"), 0);
    ASSERT_EQ(shelf.items()[0].is_book(), 1);
    for (CHoldBind& item : writable(shelf).items()) item.set_modified(true);
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);

    for (const std::string& link : links) {
        const std::size_t n = static_cast<std::size_t>(&link - links);
        EXPECT_EQ(outside.read(std::to_string(n) + ".txt"), users_text) << link;
        EXPECT_TRUE(platform::fs::is_file(temp / link)) << link;
        EXPECT_EQ(temp.read(link).find("secret"), std::string::npos)
            << link << ": nothing of the linked file is copied";
    }
    EXPECT_TRUE(window.asked.empty());
}

// A save removes the temporary files that stopped saves left in the folder;
// those of a writer still at work stay.
TEST_F(FolderSaving, ASaveRemovesTemporaryFilesOfStoppedSaves) {
    temp.mkdir("A");
    temp.write("quirelta4817.txt", key_file({"[attribute_A_]", "title=a"}));
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string stale = ".quirelta-tmp-" + std::to_string(gone) + "-0";
    const std::string live = ".quirelta-tmp-" + std::to_string(getpid()) + "-999";
    temp.write(stale, std::string(4096, 'x'));
    temp.write(live, "in progress");

    CHoldTana shelf(&window);
    load(shelf);
    writable(shelf).items()[0].set_title("b");
    writable(shelf).items()[0].set_modified(true);
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    EXPECT_FALSE(platform::fs::exists(temp / stale));
    EXPECT_TRUE(platform::fs::exists(temp / live));
}

}  // namespace
