// Monitor folders: the monitor list file, the mirror extended one level per
// entry, creating a monitor folder with and without the whole tree, the
// cancelled creation, and links inside a monitored tree.
#include <unistd.h>

#include "shelf_fixture.h"

#include "platform/fs/fs.h"
#include "tests/support/shelf_access.h"

namespace {

using namespace shelf;
using shelf_testing::cp932;
using shelf_testing::ScriptedWindow;
using shelf_testing::ShelfFixture;

// A window whose progress box records the steps and reports the cancel
// command at one chosen step.
class ProgressWindow : public ScriptedWindow {
public:
    // Steps are numbered from 0, so -1 matches none of them and the box does not cancel unless a
    // test sets another value.
    int cancel_at_step = -1;
    std::vector<std::string> steps;
    std::string progress_title;
    std::string progress_text;
    int opened = 0;
    int closed = 0;

    void open_progress(const std::string& cancel, const std::string& title, const std::string& text,
                       int spacer) override {
        ++opened;
        progress_title = title;
        progress_text = text;
        // Label and spacer are the same for each creation and are checked here, while title and
        // text are kept for the tests to compare.
        EXPECT_EQ(cancel, cp932("中止"));
        EXPECT_EQ(spacer, 120);
    }
    bool progress_step(const std::string& current) override {
        steps.push_back(current);
        // The step was just added, so size minus one is its number. With cancel_at_step at 2, the
        // third call reports the cancel and later calls do not, which lets a creation that is
        // continued run to its end.
        return static_cast<int>(steps.size()) - 1 == cancel_at_step;
    }
    void close_progress() override { ++closed; }
};

class MonitorFolders : public ShelfFixture {
protected:
    // The monitored folder: subfolders A (with state file, data directory
    // and a document) and B, beside the shown folder "shelf".
    void SetUp() override {
        target = temp.mkdir("target");
        temp.write("target/quirelta4817.txt", "[attribute_A_]\r\ntitle=target A\r\n");
        temp.write("target/A/quirelta4817.txt", "[attribute_deep_]\r\ntitle=deep\r\n");
        temp.write("target/A/quirelta4817/quirelta4817.txt", "[attribute]\r\ntitle=ends\r\n");
        temp.write("target/A/quirelta4817/face/haikei.jpg", "jpeg");
        temp.write("target/A/document.txt", "not for the mirror");
        temp.mkdir("target/A/deep");
        temp.mkdir("target/B");
        shown = temp.mkdir("shelf");
    }

    // Both paths end in a slash. The tests append names such as "A/" directly and cut off the last
    // character where they need the form without it.
    std::string target;
    std::string shown;
    // Takes the place of the fixture's window in tests that create monitor folders, so that they
    // can also check whether a progress box was opened.
    ProgressWindow progress;
};

TEST_F(MonitorFolders, TheListFileNamesTheTarget) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no list file
        bool found;
        bool names_target;
    } cases[] = {
        {"no list file", nullptr, false, false},
        {"empty first line", "\r\n/elsewhere\r\n", true, false},
        {"missing target", "/no/such/folder/\r\n", true, false},
        {"target with CR LF", "@\r\nrest", true, true},
        {"target with LF and no slash", "@-\nrest", true, true},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        if (c.content) {
            std::string text = c.content;
            std::string slashless = target.substr(0, target.size() - 1);
            if (text.rfind("@-", 0) == 0) text.replace(0, 2, slashless);
            if (text[0] == '@') text.replace(0, 1, target);
            folder.write("quirelta4817_monitor.txt", text);
        }
        const CHoldTana::MonitorList list = CHoldTana::read_monitor_target(folder.path());
        EXPECT_EQ(list.found, c.found) << c.name;
        EXPECT_EQ(list.target, c.names_target ? target : "") << c.name;
    }
}

TEST_F(MonitorFolders, AMonitorFolderShowsTheTargetAndSavesOnlyItsOwnState) {
    temp.write("shelf/quirelta4817_monitor.txt", target + "\r\n");
    const std::string target_state = temp.read("target/quirelta4817.txt");
    CHoldTana shelf(&window);
    shelf.read_folder(shown);
    EXPECT_EQ(shelf.is_monitor(), 1);
    EXPECT_EQ(shelf.list_folder(), target);
    int a = index_of_name(shelf, "A");
    ASSERT_GE(a, 0);
    ASSERT_GE(index_of_name(shelf, "B"), 0);

    writable(shelf).items()[a].set_pos_x(400);
    writable(shelf).items()[a].set_modified(true);
    window.answers = {kAnswerOk};
    EXPECT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    EXPECT_EQ(temp.read("target/quirelta4817.txt"), target_state);
    EXPECT_NE(temp.read("shelf/quirelta4817.txt").find("attribute_A_"), std::string::npos);
}

TEST_F(MonitorFolders, EnteringExtendsTheMirrorOneLevelAndReusesIt) {
    temp.write("shelf/quirelta4817_monitor.txt", target + "\r\n");
    CHoldTana shelf(&window);
    shelf.read_folder(shown);
    const int a = index_of_name(shelf, "A");

    EXPECT_EQ(shelf.enter_folder_item(a), shown + "A/");
    EXPECT_EQ(temp.read("shelf/A/quirelta4817.txt"), temp.read("target/A/quirelta4817.txt"));
    EXPECT_EQ(temp.read("shelf/A/quirelta4817/quirelta4817.txt"), temp.read("target/A/quirelta4817/quirelta4817.txt"));
    EXPECT_EQ(temp.read("shelf/A/quirelta4817/face/haikei.jpg"), "jpeg");
    EXPECT_TRUE(platform::fs::is_hidden(temp / "shelf/A/quirelta4817"));
    EXPECT_EQ(temp.read("shelf/A/quirelta4817_monitor.txt"), target + "A/\r\n");
    EXPECT_FALSE(platform::fs::exists(temp / "shelf/A/document.txt")) << "only program data is mirrored";
    EXPECT_FALSE(platform::fs::exists(temp / "shelf/A/deep")) << "one level per entry";
    EXPECT_FALSE(platform::fs::exists(temp / "shelf/B"));

    // The mirror is a monitor folder of the target's A, one level down.
    CHoldTana inside(&window);
    inside.read_folder(shown + "A/");
    EXPECT_EQ(inside.list_folder(), target + "A/");
    EXPECT_EQ(inside.enter_folder_item(index_of_name(inside, "deep")), shown + "A/deep/");
    EXPECT_TRUE(platform::fs::is_file(temp / "shelf/A/deep/quirelta4817_monitor.txt"));

    // Entering again keeps the mirror's own state and mends a wrong list.
    temp.write("shelf/A/quirelta4817.txt", "mine");
    temp.write("shelf/A/quirelta4817_monitor.txt", "/somewhere/else/\r\n");
    EXPECT_EQ(shelf.enter_folder_item(a), shown + "A/");
    EXPECT_EQ(temp.read("shelf/A/quirelta4817.txt"), "mine");
    EXPECT_EQ(temp.read("shelf/A/quirelta4817_monitor.txt"), target + "A/\r\n");
}

// In a plain folder, entering A just gives its path, and no list file appears in it. The second
// half uses a monitor whose subfolder B holds a list file of its own; entering it gives the path
// in the target and makes no mirror.
TEST_F(MonitorFolders, EnteringOutsideAMonitorCreatesNothing) {
    CHoldTana shelf(&window);
    shelf.read_folder(target);
    EXPECT_EQ(shelf.enter_folder_item(index_of_name(shelf, "A")), target + "A/");
    EXPECT_FALSE(platform::fs::exists(temp / "target/A/quirelta4817_monitor.txt"));

    // A subfolder that is itself a monitor folder is opened as it is.
    temp.write("target/B/quirelta4817_monitor.txt", "\r\n");
    temp.write("shelf/quirelta4817_monitor.txt", target + "\r\n");
    CHoldTana monitor(&window);
    monitor.read_folder(shown);
    EXPECT_EQ(monitor.enter_folder_item(index_of_name(monitor, "B")), target + "B/");
    EXPECT_FALSE(platform::fs::exists(temp / "shelf/B"));
}

// A file already has the name that the mirror folder needs. The empty result tells the caller that
// there is nothing to open, and the file in the way must keep its content.
TEST_F(MonitorFolders, AMirrorThatCannotBeMadeOpensNothing) {
    temp.write("shelf/quirelta4817_monitor.txt", target + "\r\n");
    temp.write("shelf/A", "a file where the mirror folder belongs");
    CHoldTana shelf(&window);
    shelf.read_folder(shown);
    EXPECT_EQ(shelf.enter_folder_item(index_of_name(shelf, "A")), "");
    EXPECT_EQ(temp.read("shelf/A"), "a file where the mirror folder belongs");
}

TEST_F(MonitorFolders, LinksInAMonitoredTreeAreCopiedAsLinksNeverEntered) {
    temp.write("outside/secret.txt", "outside");
    ASSERT_EQ(::symlink((temp / "outside").c_str(), (temp / "target/A/quirelta4817/linked").c_str()), 0);
    ASSERT_EQ(::symlink((temp / "outside/secret.txt").c_str(), (temp / "target/A/quirelta4817/file_link").c_str()), 0);
    // A mirror folder that is a link is never written through.
    temp.mkdir("elsewhere");
    ASSERT_EQ(::symlink((temp / "elsewhere").c_str(), (temp / "shelf/B").c_str()), 0);
    temp.write("shelf/quirelta4817_monitor.txt", target + "\r\n");
    CHoldTana shelf(&window);
    shelf.read_folder(shown);

    ASSERT_EQ(shelf.enter_folder_item(index_of_name(shelf, "A")), shown + "A/");
    EXPECT_TRUE(platform::fs::is_link(temp / "shelf/A/quirelta4817/linked"));
    EXPECT_TRUE(platform::fs::is_link(temp / "shelf/A/quirelta4817/file_link"));
    EXPECT_EQ(platform::fs::link_target(temp / "shelf/A/quirelta4817/linked"), temp / "outside");

    EXPECT_EQ(shelf.enter_folder_item(index_of_name(shelf, "B")), "");
    EXPECT_FALSE(platform::fs::exists(temp / "elsewhere/quirelta4817_monitor.txt"));

    // The whole-tree copy leaves links alone the same way.
    temp.mkdir("copy");
    EXPECT_TRUE(shelf.copy_monitor_tree(target, temp / "copy", {.whole = false, .with_progress = false}));
    EXPECT_TRUE(platform::fs::is_link(temp / "copy/A/quirelta4817/linked"));
    EXPECT_EQ(temp.read("outside/secret.txt"), "outside");
}

TEST_F(MonitorFolders, CreatingWithoutTheTreeTakesTheTargetsOwnState) {
    CHoldTana shelf(&progress);
    shelf.read_folder(shown);
    const std::string code = "C500";
    shelf.add_bookend(0, &code, 10);
    int index = shelf.create_monitor_folder("monitor_target", target, 200, 10, false).index;
    ASSERT_GE(index, 0);
    const CHoldBind& item = shelf.items()[index];
    EXPECT_EQ(item.name(), "monitor_target");
    EXPECT_EQ(item.kasou_folder(), 1);
    EXPECT_EQ(item.bunrui_code(), "C500");
    EXPECT_EQ(item.modified(), 1);
    EXPECT_EQ(temp.read("shelf/monitor_target/quirelta4817_monitor.txt"), target + "\r\n");
    EXPECT_EQ(temp.read("shelf/monitor_target/quirelta4817.txt"), temp.read("target/quirelta4817.txt"));
    EXPECT_FALSE(platform::fs::exists(temp / "shelf/monitor_target/A")) << "subfolders are mirrored on entry";
    EXPECT_EQ(progress.opened, 0);
    EXPECT_TRUE(progress.asked.empty());

    // The same name again is reported.
    EXPECT_EQ(shelf.create_monitor_folder("monitor_target", target, 200, 10, false).outcome,
              CHoldTana::MonitorCreation::Outcome::failed);
    ASSERT_EQ(progress.asked.size(), 1u);
    EXPECT_EQ(
        progress.asked[0].text,
        cp932("【monitor_target】の作成に失敗しました。\r\n(1)名前が重複\r\n(2)場所がＣＤ\r\n(3)書込み禁止領域\r\n等に"
              "ご注意ください。"));
    EXPECT_EQ(progress.asked[0].title, cp932("新規フォルダー作成"));
}

TEST_F(MonitorFolders, CreatingTheWholeTreeShowsProgressAndTheFinish) {
    CHoldTana shelf(&progress);
    shelf.read_folder(shown);
    int index = shelf.create_monitor_folder("m", target, 0, 0, true).index;
    ASSERT_GE(index, 0);
    const std::string made = shown + "m/";
    EXPECT_TRUE(platform::fs::is_file(made + "quirelta4817.txt"));
    EXPECT_TRUE(platform::fs::is_file(made + "A/quirelta4817.txt"));
    EXPECT_EQ(temp.read("shelf/m/A/quirelta4817/face/haikei.jpg"), "jpeg");
    EXPECT_TRUE(platform::fs::is_folder(made + "A/deep"));
    EXPECT_TRUE(platform::fs::is_folder(made + "B"));
    EXPECT_FALSE(platform::fs::exists(made + "A/document.txt"));
    EXPECT_EQ(temp.read("shelf/m/quirelta4817_monitor.txt"), target + "\r\n");

    EXPECT_EQ(progress.opened, 1);
    EXPECT_EQ(progress.closed, 1);
    EXPECT_EQ(progress.progress_title, cp932("モニターフォルダー作成中   m"));
    EXPECT_EQ(progress.progress_text, cp932("モニター先:"));
    EXPECT_EQ(progress.steps.front(), target);
    ASSERT_EQ(progress.asked.size(), 1u);
    const MessageBoxRequest& done = progress.asked[0];
    EXPECT_EQ(done.title, cp932("モニターフォルダー作成　終了"));
    EXPECT_EQ(done.text, cp932("モニター先　: ") + target + "\r\n" + cp932("作成フォルダ: ") + made);
    EXPECT_EQ(done.first_label, cp932("閉じる"));
    EXPECT_EQ(done.type, BoxType::one_button);
}

TEST_F(MonitorFolders, CancellingTheWholeTreeLeavesNoTrace) {
    struct Case {
        int stop_answer;
        bool finished;
    } cases[] = {{kAnswerOk, false}, {kAnswerCancel, true}};
    for (const Case& c : cases) {
        testing_support::TempFolder place;
        ProgressWindow box;
        box.cancel_at_step = 2;
        box.answers = {c.stop_answer};
        CHoldTana shelf(&box);
        shelf.read_folder(place.path());
        const int items = shelf.item_count();

        const int index = shelf.create_monitor_folder("m", target, 0, 0, true).index;
        ASSERT_FALSE(box.asked.empty());
        const MessageBoxRequest& stop = box.asked[0];
        EXPECT_EQ(stop.title, cp932("モニターフォルダー作成 中止"));
        EXPECT_EQ(stop.text, cp932("モニター先　: ") + target + "\r\n" + cp932("作成フォルダ: ") + place.path() + "m/");
        EXPECT_EQ(stop.first_label, cp932("中止する"));
        EXPECT_EQ(stop.second_label, cp932("続ける"));
        EXPECT_EQ(box.closed, 1);
        if (c.finished) {
            EXPECT_GE(index, 0);
            EXPECT_TRUE(platform::fs::is_file(place / "m/quirelta4817_monitor.txt"));
            EXPECT_TRUE(platform::fs::is_folder(place / "m/B"));
        } else {
            EXPECT_EQ(index, -1);
            EXPECT_FALSE(platform::fs::exists(place / "m"));
            EXPECT_EQ(shelf.item_count(), items);
            EXPECT_FALSE(shelf.needs_save());
            EXPECT_EQ(box.asked.size(), 1u) << "no finish box";
        }
    }
}

TEST_F(MonitorFolders, AMonitorFolderInsideItsOwnTargetIsNotCopiedIntoItself) {
    CHoldTana shelf(&progress);
    shelf.read_folder(target);
    ASSERT_GE(shelf.create_monitor_folder("self", target, 0, 0, true).index, 0);
    EXPECT_TRUE(platform::fs::is_folder(temp / "target/self/A"));
    EXPECT_FALSE(platform::fs::exists(temp / "target/self/self"));
}

}  // namespace
