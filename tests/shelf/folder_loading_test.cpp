// Loading a folder: listing, state file, parent bookend and child records,
// the older child list formats.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "shelf_fixture.h"

#include "platform/fs/rescue_copies.h"
#include "platform/gfx/image_encoder.h"
#include "platform/gfx/surface.h"
#include "store/key_file.h"
#include "tests/support/cache_home.h"
#include "tests/support/hostile_files.h"
#include "tests/support/shelf_access.h"

namespace {

using namespace shelf;
using shelf_testing::cp932;
using shelf_testing::key_file;
using shelf_testing::ShelfFixture;

using FolderLoading = ShelfFixture;

TEST_F(FolderLoading, EmptyStateFileGivesDefaultsAndCountsFiles) {
    temp.write("a.txt", "12345");
    temp.write("b.txt", "1234567890");
    temp.write("quirelta4817.txt", "\r\n");
    temp.write(".quirelta-tmp-4242-0", std::string(1000, 'x'));  // left by a stopped save
    temp.mkdir("Alpha");
    temp.mkdir("Beta");

    CHoldTana shelf(&window);
    load(shelf);
    EXPECT_EQ(shelf.folder(), folder());
    EXPECT_EQ(shelf.list_folder(), folder());
    EXPECT_EQ(shelf.is_monitor(), 0);
    EXPECT_EQ(shelf.world_size()[0], -30);
    EXPECT_EQ(shelf.world_size()[2], 700);
    EXPECT_EQ(shelf.disp_dan(), 2);
    EXPECT_EQ(shelf.file_count(), 2u);  // the state file and temporary files are not counted
    EXPECT_EQ(shelf.file_size(), 15u);
    EXPECT_EQ(shelf.dir_count(), 2u);
    ASSERT_EQ(shelf.item_count(), 2);
    for (const CHoldBind& item : shelf.items()) {
        EXPECT_EQ(item.type(), kTypeFolder);
        EXPECT_EQ(item.title(), item.name());  // the default title is the name
        EXPECT_EQ(item.bunrui_code(), "0000");
        EXPECT_EQ(item.modified(), 0);
        EXPECT_EQ(item.date_from(), item.created_date());
        EXPECT_EQ(item.surface_paper_count(), -1);
    }
    EXPECT_FALSE(shelf.needs_save());
}

TEST_F(FolderLoading, FoldersWithoutAPlaceStandInNameOrder) {
    // Made in an order that neither the names nor a hash order would give:
    // names that differ only after their 16th byte, in letter case there
    // too, or in length; bytes above ASCII after it (the name on disk is
    // UTF-8, the item's CP932).
    const std::string high = cp932("あ");
    for (const std::string& name :
         {std::string("delta"), std::string("Folder_Name_Long_b"), std::string("exactly16chars__x"), std::string("あ"),
          std::string("Bravo"), std::string("echo"), std::string("folder_name_long_A2"), std::string("alpha"),
          std::string("exactly16chars__"), std::string("Charlie"), std::string("~"), std::string("_x"),
          std::string("10")})
        temp.mkdir(name);
    CHoldTana shelf(&window);
    load(shelf);
    std::vector<std::string> names;
    double previous_x = -1;
    for (const CHoldBind& item : shelf.items()) {
        names.push_back(item.name());
        EXPECT_GT(item.pos_x(), previous_x) << item.name();
        previous_x = item.pos_x();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"10", "alpha", "Bravo", "Charlie", "delta", "echo", "exactly16chars__",
                                               "exactly16chars__x", "folder_name_long_A2", "Folder_Name_Long_b", "_x",
                                               "~", high}));
}

TEST_F(FolderLoading, PathNamingAFileOpensItsFolder) {
    temp.mkdir("Inner");
    std::string file = temp.write("doc.txt", "x");
    CHoldTana shelf(&window);
    shelf.read_folder(file);
    EXPECT_EQ(shelf.folder(), folder());
    EXPECT_EQ(shelf.item_count(), 1);

    std::string no_slash = folder().substr(0, folder().size() - 1);
    shelf.read_folder(no_slash);
    EXPECT_EQ(shelf.folder(), folder());
}

// Paths are kept whole. A cut at 1023 bytes that ended on a '/' named a
// parent folder, whose items were shown and whose state file was written.
TEST_F(FolderLoading, ALongPathIsKeptWhole) {
    // Components of 200 bytes and a last one that ends exactly at 1023.
    std::string parent = folder();
    char letter = 'a';
    while (1023 - parent.size() > 201) parent += std::string(199, letter++) + "/";
    parent += std::string(1023 - parent.size() - 1, letter) + "/";
    ASSERT_EQ(parent.size(), 1023u);
    const std::string deep = parent + "child/";
    temp.mkdir(deep.substr(folder().size()) + "inner");

    CHoldTana shelf(&window);
    shelf.read_folder(deep);
    EXPECT_EQ(shelf.folder(), deep);
    EXPECT_EQ(shelf.list_folder(), deep);
    ASSERT_EQ(shelf.item_count(), 1);
    EXPECT_EQ(shelf.items()[0].name(), "inner");

    writable(shelf).dirty() = 1;
    window.answers = {kAnswerOk};
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    ASSERT_EQ(window.asked.size(), 1u);
    EXPECT_EQ(window.asked[0].text.substr(0, deep.size()), deep);
    EXPECT_TRUE(platform::fs::is_file(deep + "quirelta4817.txt"));
    EXPECT_FALSE(platform::fs::exists(parent + "quirelta4817.txt"));
}

// Two folders whose names are 200 lone CP932 lead bytes and one letter
// (names the escape makes much longer than the text field) stay two
// items with sections of their own.
TEST_F(FolderLoading, LongEscapedNamesStayWholeAndApart) {
    const std::string lead(200, '\x81');
    for (const char* last : {"A", "B"}) ASSERT_EQ(::mkdir((folder() + lead + last).c_str(), 0755), 0);
    CHoldTana shelf(&window);
    shelf.read_folder(folder());
    ASSERT_EQ(shelf.item_count(), 2);
    const std::string first = shelf.items()[0].name(), second = shelf.items()[1].name();
    EXPECT_NE(first, second);
    EXPECT_GT(first.size(), shelf::kCapText);
    for (const std::string& name : {first, second})
        EXPECT_TRUE(platform::fs::is_folder(folder() + name)) << name.size();
}

// Memory that runs out in a load (here: the address space of a child
// process held close to what it uses) ends neither the load nor the
// program: the shelf is whole or empty, and then the user is told.
TEST_F(FolderLoading, RunningOutOfMemoryEndsNoLoad) {
    if (!testing_support::kMemoryIsMeasured)
        GTEST_SKIP() << "the sanitizer's allocator stops at an address space limit";
    std::string state;
    constexpr int folders = 6000;
    for (int i = 0; i < folders; ++i) {
        const std::string name = "folder" + std::to_string(i);
        temp.mkdir(name);
        state += "\r\n[attribute_" + name + "_]\r\ntitle=" + std::string(1000, 't') +
                 "\r\ncomment=" + std::string(1000, 'c') + "\r\nmamager=" + std::string(1000, 'm') + "\r\n";
    }
    temp.write("quirelta4817.txt", state);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Room for the process as it is and a little more, not for the load.
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        long pages = 0;
        if (!statm || std::fscanf(statm, "%ld", &pages) != 1) _exit(2);
        std::fclose(statm);
        limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (16u << 20);
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        CHoldTana shelf(&window);
        shelf.read_folder(folder());
        const bool whole = shelf.item_count() == folders;
        const bool told = !window.asked.empty();
        _exit(whole || (shelf.item_count() == 0 && told) ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FolderLoading, DataDirectoryInOtherLetterCaseIsAnOrdinaryFolder) {
    temp.mkdir("QUIRELTA4817");
    temp.write("quirelta4817.txt", key_file({"[attribute_QUIRELTA4817_]", "title=caps"}));
    CHoldTana shelf(&window);
    load(shelf);
    ASSERT_EQ(shelf.item_count(), 1);  // listed once, by the data-directory lookup
    EXPECT_EQ(shelf.items()[0].name(), "QUIRELTA4817");
    EXPECT_EQ(shelf.items()[0].type(), kTypeFolder);
    EXPECT_EQ(shelf.items()[0].title(), "caps");
    EXPECT_EQ(shelf.dir_count(), 1u);
}

TEST_F(FolderLoading, ReadsTierNamesUpToTheStoredTierCount) {
    temp.write("quirelta4817.txt",
               key_file({"[m_world_size]", "x=10", "y=20", "width=800", "height=600", "m_disp_dan=3", "m_dan_max=5",
                         "[hokan]", "hokan_dir=/backup/", "hokan_muki=1", "[dan_name]", "0=t0", "1=t1", "2=t2", "3=t3",
                         "4=t4", "5=t5", "6=t6"}));
    CHoldTana shelf(&window);
    load(shelf);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shelf.dan()[i].name, "t" + std::to_string(i));
    EXPECT_EQ(shelf.dan()[5].name, "");
    EXPECT_EQ(shelf.dan()[6].name, "");
    EXPECT_EQ(shelf.world_size()[0], 10);
    EXPECT_EQ(shelf.world_size()[3], 600);
    EXPECT_EQ(shelf.disp_dan(), 3);
    EXPECT_EQ(shelf.hokan_dir(), "/backup/");
    EXPECT_EQ(shelf.hokan_muki(), 1);
}

TEST_F(FolderLoading, AttributeDefaultsAndPlaceholders) {
    temp.mkdir("A");
    temp.mkdir("B");
    temp.write("quirelta4817.txt",
               key_file({"[attribute_A_]", cp932("mamager=未入力").c_str(), "date_to=20xx/xx/xx", "date_from=", "dan=1",
                         "pos_x=40", "text_color=2", "box_color=1.2.3", "surface_paper_count=4", "[attribute_B_]",
                         cp932("mamager=< 担当 >").c_str(), "title=Bee", "stage_color=1.2"}));
    CHoldTana shelf(&window);
    load(shelf);
    const CHoldBind& a = shelf.items()[index_of_name(shelf, "A")];
    EXPECT_EQ(a.mamager(), "");
    EXPECT_EQ(a.date_to(), a.written_date());
    EXPECT_EQ(a.date_from(), a.created_date());
    EXPECT_EQ(a.dan(), 1);
    EXPECT_EQ(a.pos_x(), 40);
    EXPECT_EQ(a.text_color(), 0x0000FF);
    EXPECT_EQ(a.box_color(), 0x030201);
    EXPECT_EQ(a.surface_paper_count(), 4);
    EXPECT_EQ(a.stage_color().text, "80.100.160");
    EXPECT_EQ(a.kind_color().text, "9");
    const CHoldBind& b = shelf.items()[index_of_name(shelf, "B")];
    EXPECT_EQ(b.mamager(), "");
    EXPECT_EQ(b.title(), "Bee");
    EXPECT_EQ(b.stage_color().value, -1);
}

TEST_F(FolderLoading, DamagedNumbersFallBackToSaneValues) {
    temp.mkdir("Far");
    temp.mkdir("Huge");
    temp.write("quirelta4817.txt", key_file({"[m_world_size]", "x=1e308", "y=nan", "width=0", "height=-5",
                                             "[attribute_Far_]", "pos_x=1e300", "dan=1e20", "[attribute_Huge_]",
                                             "type=1", "pos_x=inf", "width=1e300", "height=nan"}));
    CHoldTana shelf(&window);
    load(shelf);
    EXPECT_EQ(shelf.world_size()[0], -30);
    EXPECT_EQ(shelf.world_size()[1], -30);
    EXPECT_EQ(shelf.world_size()[2], 700);
    EXPECT_EQ(shelf.world_size()[3], 700);
    for (const CHoldBind& item : shelf.items()) {
        SCOPED_TRACE(item.name());
        EXPECT_TRUE(std::isfinite(item.pos_x()) && std::fabs(item.pos_x()) < kFarAway);
        EXPECT_TRUE(std::isfinite(item.width()) && item.width() > 0 && item.width() < kFarAway);
        EXPECT_TRUE(std::isfinite(item.height()) && item.height() > 0 && item.height() < kFarAway);
        EXPECT_LE(item.dan(), kMaxItemTier);
    }
    EXPECT_LT(shelf.tana_length(), kFarAway);
}

TEST_F(FolderLoading, ADamagedChildCountDoesNotStallTheLoad) {
    // Each missing index costs a lookup: a billion of them would freeze the
    // program; the records that are there are read, and saving keeps them.
    temp.write("quirelta4817/quirelta4817.txt",
               key_file({"[attribute]", "type=1", "bookend_sub_version=2", "bookend_sub_max=999999999",
                         "bookend_sub_000=0,100,50,200,\"\",\"first\",,,,-1,\"00000\",\"\",\"g1\"",
                         "bookend_sub_001=0,300,50,200,\"\",\"second\",,,,-1,\"00100\",\"\",\"g2\""}));
    temp.write("quirelta4817.txt", "\r\n");
    CHoldTana shelf(&window);
    load(shelf);
    int parent = index_of_name(shelf, "quirelta4817", kTypeParentBookend);
    ASSERT_GE(parent, 0);
    EXPECT_EQ(shelf.items()[parent].bookend_sub_max(), 2);
    writable(shelf).dirty() = 1;
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    store::CHoldini written(temp / "quirelta4817/quirelta4817.txt");
    EXPECT_EQ(written.read_ini_int("attribute", "bookend_sub_max", -1), 2);
}

TEST_F(FolderLoading, ParentBookendBringsItsChildRecords) {
    temp.write("quirelta4817/quirelta4817.txt",
               key_file({"[attribute]", "type=1", "bookend_sub_version=2", "bookend_sub_max=3",
                         "bookend_sub_000=0,100,50,200,\"\",\"first\",,,,-1,\"00000\",\"\",\"g1\"", "bookend_sub_001=",
                         "bookend_sub_002=0,300,50,200,\"\",\"second\",,,,-1,\"00100\",\"\",\"g2\""}));
    CHoldTana shelf(&window);
    load(shelf);
    int parent = index_of_name(shelf, "quirelta4817", kTypeParentBookend);
    ASSERT_GE(parent, 0);
    EXPECT_EQ(shelf.items()[parent].bookend_sub_max(), 2);  // empty records are skipped
    int first = index_of(shelf, "first");
    int second = index_of(shelf, "second");
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(shelf.items()[first].type(), kTypeChildBookend);
    EXPECT_EQ(shelf.items()[first].name(), "quirelta4817");
    EXPECT_EQ(shelf.items()[second].guid(), "g2");
    EXPECT_EQ(shelf.dir_count(), 1u);
}

TEST_F(FolderLoading, ParentBookendTitleDefaultsToTheFolderName) {
    std::string shown = temp.mkdir("Projects");
    temp.mkdir("Projects/quirelta4817");
    CHoldTana shelf(&window);
    shelf.read_folder(shown);
    int parent = index_of_name(shelf, "quirelta4817", kTypeParentBookend);
    ASSERT_GE(parent, 0);
    EXPECT_EQ(shelf.items()[parent].title(), "Projects");
    EXPECT_EQ(shelf.items()[parent].children().size(), 0u);
}

// Each older child list format has its conversion; both end as version 2
// with a guid in every record.
TEST_F(FolderLoading, ConvertsOlderChildLists) {
    struct Case {
        const char* what;
        std::string own_file;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"version 1",
         key_file({"[attribute]", "type=1", "bookend_sub_max=3", "bookend_sub_000=0,1,50,200,\"\",\"a\"",
                   "bookend_sub_001=0,2,50,200,\"\",\"b\"", "bookend_sub_002=0,3,50,200,\"\",\"c\""}),
         {"a", "b", "c"}},
        {"version 0",
         key_file({"[attribute]", "type=1", "add_image=0,1,50,200,\"\",\"a\"|0,2,50,200,\"\",\"b\"",
                   "add_image_01=0,3,50,200,\"\",\"c\""}),
         {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder shown;
        shown.write("quirelta4817/quirelta4817.txt", c.own_file);
        CHoldTana shelf(&window);
        shelf.read_folder(shown.path());
        int parent = index_of_name(shelf, "quirelta4817", kTypeParentBookend);
        ASSERT_GE(parent, 0) << c.what;
        const CHoldBind& p = shelf.items()[parent];
        EXPECT_EQ(p.bookend_sub_version(), 2) << c.what;
        ASSERT_EQ(p.children().size(), c.titles.size()) << c.what;
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            CHoldBind record;
            CHoldBind::parse_record_line(p.children()[i], &shelf, record);
            EXPECT_EQ(record.title(), c.titles[i]) << c.what;
            EXPECT_EQ(record.guid().size(), 36u) << c.what;
        }
        // The converted list is in the file at once.
        store::CHoldini stored(shown / "quirelta4817/quirelta4817.txt");
        EXPECT_EQ(stored.read_ini_int("attribute", "bookend_sub_version", -1), 2) << c.what;
        EXPECT_EQ(stored.read_ini_int("attribute", "bookend_sub_max", -1), 3) << c.what;

        // After the next write no add-image key remains.
        writable(shelf).items()[parent].set_modified(true);
        ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written) << c.what;
        store::CHoldini written(shown / "quirelta4817/quirelta4817.txt");
        std::string value;
        EXPECT_FALSE(written.read_ini_string("attribute", "add_image", "", value)) << c.what;
        EXPECT_FALSE(written.read_ini_string("attribute", "add_image_01", "", value)) << c.what;
        EXPECT_EQ(written.read_ini_int("attribute", "bookend_sub_max", -1), 3) << c.what;
    }
}

// A folder large enough that the listing and the reading of the sections
// spread their work over threads, whose state file holds the sections in
// the reverse of the shelf's order: every folder gets its own section,
// books are found among the binders, unreadable pictures are told in the
// order of the items, and every section counts as read.
TEST_F(FolderLoading, ManyFoldersGetTheirSectionsBooksAndPicturesInItemOrder) {
    constexpr int kFolders = 700;
    platform::gfx::Surface spine(20, 200);
    spine.clear(platform::gfx::make_color(120, 20, 40));
    std::vector<std::string> sections;
    for (int i = 0; i < kFolders; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04d", i);
        temp.mkdir(name);
        std::string section = "\r\n[attribute_" + std::string(name) + "_]\r\ntitle=T" + std::to_string(i) + "\r\n";
        if (i % 100 == 7) {
            temp.write(std::string(name) + "/spine.spi", "\r\n");
            ASSERT_TRUE(platform::gfx::write_image_file(spine, temp / (std::string(name) + "/spine.png"),
                                                        platform::gfx::ImageFormat::png));
        }
        if (i == 11 || i == 650) {
            temp.write(std::string(name) + "/face.png", "not a picture");
            section += "image=face.png\r\n";
        }
        sections.push_back(section);
    }
    // A deleted key: a load that read every section writes the file without it.
    sections[3] += "\xCD\xCDold=1\r\n";
    std::string text = "\r\n[m_world_size]\r\nx=-30\r\n";
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) text += *it;
    temp.write("quirelta4817.txt", text);

    CHoldTana shelf(&window);
    load(shelf);
    ASSERT_EQ(shelf.item_count(), kFolders);
    EXPECT_EQ(shelf.dir_count(), static_cast<std::size_t>(kFolders));
    int books = 0;
    for (int i = 0; i < kFolders; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04d", i);
        const int at = index_of_name(shelf, name);
        ASSERT_GE(at, 0) << name;
        const CHoldBind& item = shelf.items()[at];
        EXPECT_EQ(item.title(), "T" + std::to_string(i)) << name;
        EXPECT_EQ(item.is_book(), i % 100 == 7 ? 1 : 0) << name;
        books += item.is_book();
    }
    EXPECT_EQ(books, 7);
    EXPECT_EQ(window.unreadable_pictures, (std::vector<std::string>{temp / "f0011/face.png", temp / "f0650/face.png"}));
    EXPECT_EQ(temp.read("quirelta4817.txt").find("\xCD\xCD"), std::string::npos);
}

TEST_F(FolderLoading, UntouchedStateFileStaysByteIdentical) {
    temp.mkdir("A");
    temp.mkdir("B");
    const std::string text = key_file({"[m_world_size]", "x=-30", "[attribute_A_]", "title=Aa", "dan=0",
                                       "[attribute_B_]", "title=Bb", "[attribute_Gone_]", "title=gone"});
    temp.write("quirelta4817.txt", text);
    platform::fs::set_write_time(state_file(), 1'000'000'000'000'000'000LL);
    auto before = write_time(state_file());

    CHoldTana shelf(&window);
    load(shelf);
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::unchanged);
    shelf.read_folder(folder());
    EXPECT_EQ(temp.read("quirelta4817.txt"), text);
    EXPECT_EQ(write_time(state_file()), before);
    EXPECT_TRUE(window.asked.empty());
}

// A save written in place that was cut off leaves the state file half new,
// half old, and its rescue copy in the cache. The next load puts the old
// state back before reading it and tells the user once.
TEST_F(FolderLoading, ACutOffSaveIsUndoneAtTheNextLoadAndTold) {
    namespace detail = platform::fs::detail;
    testing_support::TempFolder cache;
    testing_support::ScopedCacheHome home(cache.path());
    temp.mkdir("A");
    const std::string old_text = key_file({"[attribute_A_]", "title=old title", "memo=kept"});
    const std::string new_text = key_file({"[attribute_A_]", "title=new title that is longer", "memo=kept"});
    temp.write("quirelta4817.txt", old_text);
    std::string rescue;
    ASSERT_TRUE(detail::keep_rescue_copy(detail::absolute_target(state_file()), {true, old_text}, new_text, rescue));
    temp.write("quirelta4817.txt", new_text.substr(0, 20) + old_text.substr(20));

    CHoldTana shelf(&window);
    load(shelf);
    EXPECT_EQ(temp.read("quirelta4817.txt"), old_text);
    ASSERT_EQ(shelf.item_count(), 1);
    EXPECT_EQ(shelf.items()[0].title(), "old title");
    ASSERT_EQ(window.asked.size(), 1u);
    EXPECT_EQ(window.asked[0].title, "CAUTION");
    EXPECT_EQ(window.text_utf8(0), state_file() + "\r\nの保存が途中で止まっていました。保存前の内容に戻しました。");
    EXPECT_FALSE(platform::fs::exists(rescue));

    shelf.read_folder(folder());
    EXPECT_EQ(window.asked.size(), 1u) << "told once";
}

}  // namespace
