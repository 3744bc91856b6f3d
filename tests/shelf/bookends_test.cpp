// Bookend items: the parent made with the first child, titles and codes,
// the limit, dividers, launch items from a pattern, deletion with the boss
// warning, the bulk selections, and two copies sharing one folder.
#include <unistd.h>

#include <set>

#include "shelf_fixture.h"

#include "platform/fs/fs.h"
#include "shelf/detail/stored_paths.h"
#include "tests/support/shelf_access.h"

namespace {

using namespace shelf;
using shelf_testing::cp932;
using shelf_testing::ScriptedWindow;
using shelf_testing::ShelfFixture;

using Bookends = ShelfFixture;

// Folders and the parent are skipped, and the titles come in shelf order, so comparing two results
// compares the order of the children too.
std::vector<std::string> child_titles(const CHoldTana& shelf) {
    std::vector<std::string> titles;
    for (const CHoldBind& item : shelf.items()) {
        if (item.type() == kTypeChildBookend) titles.push_back(item.title());
    }
    return titles;
}

// A multiset forgets the order but keeps duplicates, so a child doubled by a save still makes the
// comparison fail.
std::multiset<std::string> title_set(const CHoldTana& shelf) {
    // The local copy is needed: child_titles returns by value, and two separate calls would hand
    // over a begin and an end of different vectors.
    std::vector<std::string> titles = child_titles(shelf);
    return {titles.begin(), titles.end()};
}

TEST_F(Bookends, FirstBookendBringsTheParentButNoDataDirectory) {
    temp.mkdir("A");
    CHoldTana shelf(&window);
    load(shelf);
    // Selected beforehand, so that the check after the add has something to see cleared.
    writable(shelf).items()[0].set_selected(1);

    // One call puts two items on the shelf. The index returned is the child's, so the parent has
    // to be found through it. The null pointer means that no code is given.
    int child = shelf.add_bookend(-3, nullptr, 120);
    ASSERT_GE(child, 0);
    int parent = shelf.find_parent_bookend(child);
    ASSERT_GE(parent, 0);
    // A reference into the shelf's own item list, to be read before anything adds or removes
    // items.
    const CHoldBind& boss = shelf.items()[parent];
    EXPECT_EQ(boss.type(), kTypeParentBookend);
    EXPECT_EQ(boss.name(), "quirelta4817");
    EXPECT_EQ(boss.bunrui_code(), "bookend");
    EXPECT_EQ(boss.dan(), 0);
    // The parent's title is the last part of the shelf's folder path, while its name is the same
    // fixed one that the child carries.
    EXPECT_EQ(boss.title(), detail::last_component(folder()));
    EXPECT_EQ(boss.width(), shelf.appearance().m_bookend_width);
    EXPECT_EQ(shelf.items()[0].selected(), 0) << "adding the parent clears the selection";

    const CHoldBind& made = shelf.items()[child];
    EXPECT_EQ(made.type(), kTypeChildBookend);
    EXPECT_EQ(made.name(), "quirelta4817");
    EXPECT_EQ(made.dan(), 0) << "a negative tier becomes tier 0";
    EXPECT_EQ(made.pos_x(), 120);
    // 36 characters are the hyphenated form of a GUID without braces: 32 hex digits and 4 hyphens.
    EXPECT_EQ(made.guid().size(), 36u);
    // Adding changes the shelf in memory; the disk is untouched until write_folder.
    EXPECT_FALSE(platform::fs::exists(temp / "quirelta4817"));

    // The next save makes the data directory (hidden) and stores the child.
    writable(shelf).items()[child].set_modified(true);
    window.answers = {kAnswerOk};
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    EXPECT_TRUE(platform::fs::is_folder(temp / "quirelta4817"));
    // A second shelf reads the folder afresh, so the comparison goes through the files and not
    // through memory.
    CHoldTana again(&window);
    load(again);
    EXPECT_EQ(child_titles(again), child_titles(shelf));
}

// Title and default code both come from the number of children before the add: the third child
// finds two, which gives (002) and 2 x 100 = 00200. A given code replaces the default, but the
// number in the title still goes on.
TEST_F(Bookends, TitlesAndCodesFollowTheCountOfChildren) {
    CHoldTana shelf(&window);
    load(shelf);
    const std::string given = "77777";
    struct Case {
        const std::string* code;
        const char* title;
        const char* expected_code;
    } cases[] = {
        {nullptr, "ブックエンド(000)", "00000"},
        {nullptr, "ブックエンド(001)", "00100"},
        {nullptr, "ブックエンド(002)", "00200"},
        {&given, "ブックエンド(003)", "77777"},
    };
    for (const Case& c : cases) {
        // The four bookends share one tier and one place, so the count alone can make their titles
        // and default codes differ.
        int index = shelf.add_bookend(1, c.code, 0);
        ASSERT_GE(index, 0);
        // Strings are compared byte by byte, so the literal has to go through cp932 first.
        EXPECT_EQ(shelf.items()[index].title(), cp932(c.title));
        EXPECT_EQ(shelf.items()[index].bunrui_code(), c.expected_code);
    }
    EXPECT_TRUE(window.asked.empty());
}

TEST_F(Bookends, TheThousandAndFirstChildIsRefused) {
    CHoldTana shelf(&window);
    load(shelf);
    // The parent made by the first add takes none of the kMaxChildren places: that many adds must
    // succeed beside it. A failure stops the test here, as the refusal below would then prove
    // nothing.
    for (int i = 0; i < kMaxChildren; ++i) ASSERT_GE(shelf.add_bookend(0, nullptr, i), 0);
    const int before = shelf.item_count();

    EXPECT_EQ(shelf.add_bookend(0, nullptr, 5), -1);
    EXPECT_EQ(shelf.item_count(), before);
    // Exactly one box also shows that the adds up to the limit asked nothing. The assertion guards
    // the reads of asked[0].
    ASSERT_EQ(window.asked.size(), 1u);
    EXPECT_EQ(window.asked[0].title, "CAUTION");
    EXPECT_EQ(window.asked[0].text, cp932("残念ですが！\r\n1000個以上の追加ブックエンドには対応していません。"));
    EXPECT_EQ(window.asked[0].type, BoxType::one_button);
}

TEST_F(Bookends, NearestDividerAndItsCode) {
    CHoldTana shelf(&window);
    load(shelf);
    const std::string a = "A100";
    const std::string b = "B200";
    EXPECT_EQ(shelf.divider_code(0, 500), "00000") << "no parent yet";
    int first = shelf.add_bookend(0, &a, 100);
    int second = shelf.add_bookend(0, &b, 300);
    // Placed to the right of B200, so that a lookup far to the right would hit it first if a jump
    // bookend counted as a divider.
    int jump = shelf.add_bookend(0, nullptr, 400);
    shelf.make_jump_bookend(jump, folder());
    int parent = shelf.find_parent_bookend(first);
    // At -1 the parent lies left of A100 but still above the -1000 cut-off, so a lookup at 99
    // finds it.
    writable(shelf).items()[parent].set_pos_x(-1);

    struct Case {
        int tier;
        double x;
        int expected;
        const char* code;
    } cases[] = {
        {0, 99, parent, "bookend"},                             // the parent divides at its place
        {0, 100, first, "A100"},                                // a divider at x counts
        {0, 299, first, "A100"},    {0, 1000, second, "B200"},  // the jump bookend is no divider
        {1, 1000, -1, "00300"},                                 // another tier: 100 x three children
    };
    // Both functions get the same query, which checks that the code belongs to the divider found.
    // With no divider (-1) the code falls back to the count of children.
    for (const Case& c : cases) {
        EXPECT_EQ(shelf.nearest_divider(c.tier, c.x), c.expected) << c.tier << " " << c.x;
        EXPECT_EQ(shelf.divider_code(c.tier, c.x), c.code) << c.tier << " " << c.x;
    }
    // A100 starts at 100, so at 50 the parent is the one candidate left and the result depends on
    // its place alone.
    writable(shelf).items()[parent].set_pos_x(-1000);
    EXPECT_EQ(shelf.nearest_divider(0, 50), -1) << "-1000 and below never divide";
}

TEST_F(Bookends, LaunchItemsFromAPatternOncePerFileWithTheFolderCountsKept) {
    // This file matches *.* as well, yet the expected targets leave it out. The folder sub and the
    // file inside it must not turn up either, so the pattern does not reach into subfolders by
    // itself.
    temp.write("quirelta4817.txt", "\r\n");
    temp.write("report.txt", "12345");
    temp.write("Plan.DOC", "123");
    temp.mkdir("sub");
    temp.write("sub/inner.txt", "1");
    CHoldTana shelf(&window);
    load(shelf);
    const std::uint64_t files = shelf.file_count();
    const std::uint64_t size = shelf.file_size();
    const std::uint64_t dirs = shelf.dir_count();

    shelf.add_launch_items("*.*", 0, 40);
    std::vector<std::string> targets;
    for (const CHoldBind& item : shelf.items()) {
        if (item.item_class() == kClassLaunchBookend) targets.push_back(CHoldTana::launch_target(item));
    }
    // Sorting makes the check independent of the order in which the directory is read. Capital P
    // comes before small r in byte order. A vector is compared, so a file added twice would show.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{temp / "Plan.DOC", temp / "report.txt"}));
    int report = shelf.find_launch_bookend(temp / "report.txt");
    ASSERT_GE(report, 0);
    const CHoldBind& item = shelf.items()[report];
    EXPECT_EQ(item.title(), "report.txt");
    EXPECT_EQ(item.link_path(), folder());
    EXPECT_EQ(item.width(), shelf.appearance().m_kidou_width);
    EXPECT_EQ(item.height(), shelf.appearance().m_kidou_height);
    EXPECT_EQ(item.bunrui_code(), "00000");
    EXPECT_EQ(item.modified(), 1);
    EXPECT_EQ(shelf.file_count(), files);
    EXPECT_EQ(shelf.file_size(), size);
    EXPECT_EQ(shelf.dir_count(), dirs);

    const int count = shelf.item_count();
    shelf.add_launch_items("*.*", 0, 40);
    EXPECT_EQ(shelf.item_count(), count) << "files already on the shelf are not added again";

    struct Case {
        const char* pattern;
        const char* added;
    } cases[] = {
        {"*.doc", nullptr},  // already there, letter case ignored
        {"sub/*.txt", "sub/inner.txt"},
        {"nothing*", nullptr},
    };
    // The cases run on one shelf in turn, so the count is taken anew before each. A pattern may
    // name a subfolder, relative to the shelf's folder.
    for (const Case& c : cases) {
        const int before = shelf.item_count();
        shelf.add_launch_items(c.pattern, 1, 0);
        EXPECT_EQ(shelf.item_count(), before + (c.added ? 1 : 0)) << c.pattern;
        if (c.added) {
            EXPECT_GE(shelf.find_launch_bookend(temp / c.added), 0) << c.pattern;
        }
    }
}

TEST_F(Bookends, DeletingTheParentAsksWhenItHasChildren) {
    // The number of children is the one at the moment the parent is deleted. kAnswerNone stands
    // where no box is expected.
    struct Case {
        int children;
        int answer;
        bool asked;
        bool deleted;
    } cases[] = {
        {0, kAnswerNone, false, true},
        {2, kAnswerCancel, true, false},
        {2, kAnswerOk, true, true},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder shown;
        ScriptedWindow box;
        CHoldTana shelf(&box);
        shelf.read_folder(shown.path());
        // A parent comes into being with a first child, so the case without children adds one too
        // and removes it again, which leaves the parent alone.
        int child = shelf.add_bookend(0, nullptr, 10);
        // Starts at 1 because one child is there already: for two children the loop adds one more,
        // for none it does nothing.
        for (int i = 1; i < c.children; ++i) shelf.add_bookend(0, nullptr, 10 + i);
        int parent = shelf.find_parent_bookend(child);
        if (c.children == 0) {
            ASSERT_EQ(shelf.remove_item(child), CHoldTana::Removal::removed);
        }
        // Once the child is removed the parent is the sole item and sits at 0; the index found
        // before the removal may no longer fit.
        parent = c.children == 0 ? 0 : parent;
        box.answers = {c.answer};

        EXPECT_EQ(shelf.delete_bookend(parent), c.deleted ? CHoldTana::Removal::removed : CHoldTana::Removal::kept)
            << c.children << " " << c.answer;
        ASSERT_EQ(box.asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const MessageBoxRequest& warning = box.asked[0];
            EXPECT_EQ(warning.title, cp932("警告！"));
            EXPECT_EQ(warning.text, cp932("これはブックエンドのボスです。\r\nこれを削除すると、"
                                          "他の全てのチャイルドブックエンドも削除されます。\r\n"));
            EXPECT_EQ(warning.type, BoxType::two_buttons);
            EXPECT_EQ(warning.first_label, cp932("全部削除"));
            EXPECT_EQ(warning.second_label, cp932("キャンセル"));
        }
        // After a cancel the two children and the parent are still there, 2 + 1 = 3. After a
        // deletion the children have gone with the parent.
        EXPECT_EQ(shelf.item_count(), c.deleted ? 0 : c.children + 1);
        // The shelf is empty after a deletion, so this has effect in the cancelled case: the
        // refused deletion must leave nothing selected.
        for (const CHoldBind& item : shelf.items()) EXPECT_EQ(item.selected(), 0);
    }
}

TEST_F(Bookends, DeletingTheParentKeepsAFolderThatStillHoldsPictures) {
    CHoldTana shelf(&window);
    load(shelf);
    int child = shelf.add_bookend(0, nullptr, 10);
    writable(shelf).items()[child].set_modified(true);
    window.answers = {kAnswerOk};
    ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    // Written after the save, which is what makes the directory. The text inside is no image, and
    // still the file must keep the directory alive.
    temp.write("quirelta4817/picture.png", "not really a picture");
    load(shelf);
    // The shelf holds the parent and one child, and the last item is used as the child to find the
    // parent from.
    int parent = shelf.find_parent_bookend(shelf.item_count() - 1);
    ASSERT_GE(parent, 0);

    EXPECT_EQ(shelf.delete_parent_bookend(parent), CHoldTana::Removal::removed);
    EXPECT_EQ(shelf.item_count(), 0);
    // The program's own data file goes although the directory stays for the picture.
    EXPECT_FALSE(platform::fs::exists(own_file()));
    EXPECT_TRUE(platform::fs::is_file(temp / "quirelta4817/picture.png"));
    EXPECT_EQ(shelf.delete_parent_bookend(0), CHoldTana::Removal::kept) << "no item left";

    // Without pictures the directory goes as well.
    testing_support::TempFolder bare;
    // This shelf works on a folder of its own, so the picture left in the first one cannot affect
    // the result.
    CHoldTana other(&window);
    other.read_folder(bare.path());
    int made = other.add_bookend(0, nullptr, 10);
    writable(other).items()[made].set_modified(true);
    window.answers = {kAnswerOk};
    ASSERT_EQ(other.write_folder(), shelf::SaveOutcome::written);
    other.read_folder(bare.path());
    EXPECT_EQ(other.delete_parent_bookend(other.find_parent_bookend(other.item_count() - 1)),
              CHoldTana::Removal::removed);
    EXPECT_FALSE(platform::fs::exists(bare / "quirelta4817"));
}

TEST_F(Bookends, TwoCopiesAddAndDeleteOnOneFolderAndSaveInTurn) {
    temp.mkdir("A");
    {
        CHoldTana first(&window);
        load(first);
        // The three share tier and place; the titles tell them apart when the shelves below look
        // them up.
        for (const char* title : {"keep", "gone", "moved"}) {
            int i = first.add_bookend(0, nullptr, 100);
            writable(first).items()[i].set_title(title);
            writable(first).items()[i].set_modified(true);
        }
        window.answers = {kAnswerOk};
        ASSERT_EQ(first.write_folder(), shelf::SaveOutcome::written);
    }
    // Both load before either changes anything, so the second still holds "gone" when the first
    // deletes it.
    CHoldTana one(&window);
    CHoldTana two(&window);
    load(one);
    load(two);

    // One deletes "gone" and adds "from one"; two moves "moved" and adds
    // "from two" and never heard of the deletion.
    ASSERT_EQ(one.delete_bookend(index_of(one, "gone")), CHoldTana::Removal::removed);
    int added = one.add_bookend(0, nullptr, 300);
    writable(one).items()[added].set_title("from one");
    writable(one).items()[added].set_modified(true);
    int moved = index_of(two, "moved");
    writable(two).items()[moved].set_pos_x(700);
    writable(two).items()[moved].set_modified(true);
    added = two.add_bookend(1, nullptr, 50);
    writable(two).items()[added].set_title("from two");
    writable(two).items()[added].set_modified(true);

    // The order matters: the second save comes from a shelf that still knows "gone" and has not
    // seen "from one". It must neither write the former back nor drop the latter. Three saved,
    // less one deleted, plus two added makes four titles.
    EXPECT_EQ(one.write_folder(), shelf::SaveOutcome::written);
    EXPECT_EQ(two.write_folder(), shelf::SaveOutcome::written);
    CHoldTana reloaded(&window);
    load(reloaded);
    EXPECT_EQ(title_set(reloaded), (std::multiset<std::string>{"keep", "moved", "from one", "from two"}));
    EXPECT_EQ(reloaded.items()[index_of(reloaded, "moved")].pos_x(), 700);

    // A deletion in the second copy afterwards sticks as well.
    ASSERT_EQ(two.delete_bookend(index_of(two, "keep")), CHoldTana::Removal::removed);
    EXPECT_EQ(two.write_folder(), shelf::SaveOutcome::written);
    load(reloaded);
    EXPECT_EQ(title_set(reloaded), (std::multiset<std::string>{"moved", "from one", "from two"}));
}

TEST_F(Bookends, MissingTargetsAreSelectedAndTheSelectedChildrenRemoved) {
    temp.write("here.txt", "x");
    temp.mkdir("place");
    // A folder with a file's name shows that mere existence of the path is not enough for a launch
    // target.
    temp.mkdir("named_like_a_file.txt");
    ASSERT_EQ(::symlink((temp / "here.txt").c_str(), (temp / "linked.txt").c_str()), 0);
    CHoldTana shelf(&window);
    load(shelf);
    struct Target {
        const char* path;
        bool launch;
        bool missing;
    } targets[] = {
        {"here.txt", true, false}, {"linked.txt", true, false},            // a link to a file starts that file
        {"gone.txt", true, true},  {"named_like_a_file.txt", true, true},  // a folder is no file
        {"place", false, false},   {"nowhere", false, true},
    };
    for (const Target& t : targets) {
        int i = shelf.add_bookend(0, nullptr, 10);
        // Set before the conversion, which keeps a title that is already there. The title is then
        // the key by which the selection is read back.
        writable(shelf).items()[i].set_title(t.path);
        if (t.launch) {
            shelf.make_launch_bookend(i, temp / t.path);
        } else {
            shelf.make_jump_bookend(i, temp / t.path);
        }
    }
    int plain = shelf.add_bookend(0, nullptr, 10);
    // Selected in advance: it is absent from the sets below, so each bulk selection replaces the
    // old one instead of adding to it.
    writable(shelf).items()[plain].set_selected(1);

    auto selected_titles = [&] {
        std::set<std::string> titles;
        for (const CHoldBind& item : shelf.items()) {
            if (item.selected()) titles.insert(item.title());
        }
        return titles;
    };
    EXPECT_EQ(shelf.select_missing_launch_targets(), 2);
    EXPECT_EQ(selected_titles(), (std::set<std::string>{"gone.txt", "named_like_a_file.txt"}));
    EXPECT_EQ(shelf.select_missing_jump_targets(), 1);
    EXPECT_EQ(selected_titles(), (std::set<std::string>{"nowhere"}));

    // Selected once more, because the jump selection has just replaced the launch one.
    shelf.select_missing_launch_targets();
    writable(shelf).items()[shelf.find_parent_bookend(plain)].set_selected(1);  // never removed here
    // Two are removed: the parent is selected as well, but it is neither deleted nor counted.
    EXPECT_EQ(shelf.delete_selected_child_items(), 2);
    EXPECT_EQ(shelf.find_launch_bookend(temp / "gone.txt"), -1);
    EXPECT_GE(shelf.find_launch_bookend(temp / "here.txt"), 0);
    // The two removed items were added before the plain one, so its index has dropped by two.
    // Finding a parent from there shows that the parent survived.
    EXPECT_GE(shelf.find_parent_bookend(plain - 2), 0);
}

// From the source at 50 the run covers a at 100, b at 200 and the launch bookend at 300, which
// does not divide. It ends at the plain bookend at 400, so d at 500 is out, and c at 350 is on
// another tier.
TEST_F(Bookends, CodeCopiedToTheRightUpToTheNextDivider) {
    for (const char* name : {"a", "b", "c", "d"}) temp.mkdir(name);
    CHoldTana shelf(&window);
    load(shelf);
    // Looks the item up by title at each call, so it does not depend on indexes kept from earlier.
    auto place = [&](const std::string& title, int tier, double x) {
        CHoldBind& item = writable(shelf).items()[index_of(shelf, title)];
        item.set_dan(tier);
        item.set_pos_x(x);
    };
    const std::string code = "X9";
    shelf.add_bookend(0, &code, 0);                                                 // ブックエンド(000)
    shelf.make_launch_bookend(shelf.add_bookend(0, nullptr, 0), temp / "doc.txt");  // (001)
    shelf.add_bookend(0, nullptr, 0);                                               // (002)
    place(cp932("ブックエンド(000)"), 0, 50);
    place("a", 0, 100);
    place("b", 0, 200);
    place(cp932("ブックエンド(001)"), 0, 300);
    place("c", 1, 350);
    place(cp932("ブックエンド(002)"), 0, 400);
    place("d", 0, 500);
    // The places were written straight into the items, so the shelf is put in order before the
    // copy. Indexes are looked up again afterwards, as the order may have changed.
    shelf.arrange();
    // Clears the marks left by the set-up, so that a mark found later comes from the copy. The
    // source keeps its code and must stay unmarked.
    for (CHoldBind& item : writable(shelf).items()) item.set_modified(false);

    shelf.copy_code_to_right(index_of(shelf, cp932("ブックエンド(000)")));
    const std::set<std::string> run = {"a", "b", cp932("ブックエンド(001)")};
    for (const CHoldBind& item : shelf.items()) {
        const bool inside = run.count(item.title()) > 0;
        EXPECT_EQ(item.modified(), inside ? 1 : 0) << item.title();
        if (inside) {
            EXPECT_EQ(item.bunrui_code(), "X9") << item.title();
        } else if (item.title() != cp932("ブックエンド(000)")) {
            EXPECT_NE(item.bunrui_code(), "X9") << item.title();
        }
    }
}

TEST_F(Bookends, JumpLaunchAndPlainSizesAndTitles) {
    CHoldTana shelf(&window);
    load(shelf);
    const Appearance& look = shelf.appearance();
    int i = shelf.add_bookend(0, nullptr, 0);
    // An empty title lets the jump conversion fill in the link; the launch conversion after it
    // finds a title and leaves it.
    writable(shelf).items()[i].set_title({});

    shelf.make_jump_bookend(i, "/data/projects");
    EXPECT_EQ(shelf.items()[i].item_class(), kClassJumpBookend);
    // The path is given without a closing slash and stored with one.
    EXPECT_EQ(shelf.items()[i].link(), "/data/projects/");
    EXPECT_EQ(shelf.items()[i].title(), "/data/projects/");
    EXPECT_EQ(shelf.items()[i].width(), look.m_stargate_width);
    EXPECT_EQ(shelf.items()[i].height(), look.m_stargate_height);

    shelf.make_launch_bookend(i, "/data/notes.txt");
    EXPECT_EQ(shelf.items()[i].item_class(), kClassLaunchBookend);
    // The link of a launch bookend carries a prefix before the file's path, while link_path holds
    // the directory part without it.
    EXPECT_EQ(shelf.items()[i].link(), "[kidou]/data/notes.txt");
    EXPECT_EQ(shelf.items()[i].link_path(), "/data/");
    EXPECT_EQ(shelf.items()[i].title(), "/data/projects/") << "a title is kept";
    EXPECT_EQ(shelf.items()[i].width(), look.m_kidou_width);

    // Cleared so that the mark checked at the end can come from make_plain_bookend alone.
    writable(shelf).items()[i].set_modified(false);
    shelf.make_plain_bookend(i);
    EXPECT_EQ(shelf.items()[i].item_class(), kClassPlainBookend);
    EXPECT_EQ(shelf.items()[i].width(), look.m_bookend_width);
    EXPECT_EQ(shelf.items()[i].height(), look.m_bookend_height);
    EXPECT_EQ(shelf.items()[i].modified(), 1);
}

TEST_F(Bookends, RemovingAChildWhoseParentIsGoneStillRemovesIt) {
    CHoldTana shelf(&window);
    load(shelf);
    int child = shelf.add_bookend(0, nullptr, 0);
    // Erases the parent directly from the list, past the shelf's own removal, which leaves an
    // orphaned child at index 0.
    writable(shelf).items().erase(writable(shelf).items().begin() + shelf.find_parent_bookend(child));
    // Reset so that the 1 expected below is set by remove_item.
    writable(shelf).dirty() = 0;
    EXPECT_EQ(shelf.remove_item(0), CHoldTana::Removal::removed);
    EXPECT_EQ(shelf.item_count(), 0);
    EXPECT_EQ(shelf.dirty(), 1);
}

}  // namespace
