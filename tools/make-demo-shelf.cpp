// Makes the demo shelf of `make run` from its description (see
// resources/demo/demo_shelf.txt): the folders, a few documents, and the
// state files that give the items their titles, places and bookends.
//
//   make-demo-shelf <description> <demo folder>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/text/codec.h"
#include "render/image_sources.h"
#include "render/vmem.h"
#include "shelf/appearance.h"
#include "shelf/shelf.h"
#include "store/file_helpers.h"

namespace {

// Agrees to every question (the state files are meant to be made).
class AgreeingWindow : public shelf::ShelfWindow {
public:
    // The answer depends on the box type alone: Yes for three buttons, OK for any other, so no box
    // waits for a user.
    int message_box(const shelf::MessageBoxRequest& request) override {
        return request.type == shelf::BoxType::three_buttons ? shelf::kAnswerYes : shelf::kAnswerOk;
    }
    void open_progress(const std::string&, const std::string&, const std::string&, int) override {}
    bool progress_step(const std::string&) override { return false; }
    void close_progress() override {}
    bool start_document(const std::string&) override { return false; }
    bool start_instance(const std::string&) override { return false; }
    bool shift_held() override { return false; }
    shelf::LocalTime local_time() override { return {}; }
};

// The line is cut first and each field converted afterwards: in CP932 the second byte of a
// two-byte character can equal '|', so cutting converted text could split a character.
std::vector<std::string> split_fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '|')) fields.push_back(platform::text::to_cp932(field));
    // getline yields no field after a final '|': "tier|1|" gives two from the loop, and the empty
    // third is added here.
    if (!line.empty() && line.back() == '|') fields.emplace_back();
    return fields;
}

// Fields left off the end of a line read as empty, and number() turns those, like text without
// leading digits, into 0.
std::string field(const std::vector<std::string>& f, std::size_t i) { return i < f.size() ? f[i] : std::string(); }
int number(const std::vector<std::string>& f, std::size_t i) { return std::atoi(field(f, i).c_str()); }

// Needs a root that ends in '/', which main sees to. With root "demo/", "a/b" gives "demo/a/b/",
// while "" and "." give the root itself.
std::string folder_path(const std::string& root, const std::string& relative) {
    if (relative.empty() || relative == ".") return root;
    return root + relative + "/";
}

// Makes a folder at each '/', so "demo/a/" makes "demo/" and then "demo/a/", and a part after the
// last slash is not made. Walking CP932 text byte by byte works because '/' is never the second
// byte of a character.
bool make_folders(const std::string& path) {
    std::string partial;
    for (std::size_t i = 0; i < path.size(); ++i) {
        partial += path[i];
        if (path[i] == '/' && !platform::fs::is_folder(partial) && !platform::fs::make_folder(partial)) return false;
    }
    return true;
}

// One shelf being filled: items get their places tier by tier, left to right.
class ShelfBuilder {
public:
    // The look and the default spine are set before read_folder(), so they are in place when the
    // items are read.
    ShelfBuilder(const std::string& root, const std::string& folder) : m_root(root), m_shelf(&m_window) {
        shelf::Appearance look;
        look.load(shelf::kSkinJetBlack, 0, "");
        m_shelf.set_appearance(look);
        // The books get the spine picture the program gives a new book.
        if (render::load_skin_image(m_spine, root, "PNG_SPINE", shelf::kSkinJetBlack) == 1)
            m_shelf.set_default_spine(&m_spine.surface());
        m_shelf.read_folder(folder);
    }

    void tier(const std::vector<std::string>& f) { m_shelf.rename_tier(number(f, 1), field(f, 2)); }

    // Fields are tier, folder name, title and manager, with dates, comment, code and two colours
    // for binders only. The folder must have been on disk when the constructor read the shelf. A
    // failed change to a book is only reported; the item still gets its title and place.
    void binder(const std::vector<std::string>& f, bool book) {
        const int index = find(field(f, 2));
        if (index < 0) return;
        if (book && m_shelf.make_book(index) == shelf::CHoldTana::BookChange::failed)
            std::fprintf(stderr, "make-demo-shelf: %s could not be made a book\n", field(f, 2).c_str());
        m_shelf.set_attribute_text(index, shelf::kSelectTitle, field(f, 3));
        m_shelf.set_attribute_text(index, shelf::kSelectManager, field(f, 4));
        if (!book) {
            m_shelf.set_attribute_text(index, shelf::kSelectDateFrom, field(f, 5));
            m_shelf.set_attribute_text(index, shelf::kSelectDateTo, field(f, 6));
            m_shelf.set_attribute_text(index, shelf::kSelectComment, field(f, 7));
            m_shelf.set_attribute_text(index, shelf::kSelectCode, field(f, 8));
            set_colour(index, shelf::ColourMark::stage, field(f, 9));
            set_colour(index, shelf::ColourMark::result, field(f, 10));
        }
        place(index, number(f, 1));
    }

    // Fields are tier, title and target. The target is relative to the demo root, not to the
    // shelf's folder: a folder for "jump", a file for "launch", and unused for "plain".
    void bookend(const std::vector<std::string>& f) {
        const std::string& kind = f[0];
        const int tier = number(f, 1);
        const int index = m_shelf.add_bookend(tier, nullptr, next_x(tier));
        if (!m_shelf.valid_index(index)) return;
        if (kind == "jump") m_shelf.make_jump_bookend(index, folder_path(m_root, field(f, 3)));
        if (kind == "launch") m_shelf.make_launch_bookend(index, m_root + field(f, 3));
        if (kind == "plain") m_shelf.make_plain_bookend(index);
        m_shelf.set_attribute_text(index, shelf::kSelectTitle, field(f, 2));
        // Placed last, because place() uses the width the item has by then to work out where the
        // next one goes.
        place(index, tier);
    }

    bool save() {
        m_shelf.arrange();
        // Includes items found in the folder that the description does not name.
        for (int i = 0; i < m_shelf.item_count(); ++i) m_shelf.mark_modified(i);
        m_shelf.show_tiers(m_shelf.disp_dan());  // marks the shelf's own values for saving
        return m_shelf.write_folder() == shelf::SaveOutcome::written;
    }

private:
    // An empty colour field is passed on as "-1".
    void set_colour(int index, shelf::ColourMark mark, const std::string& text) {
        m_shelf.set_colour_mark(index, mark, text.empty() ? "-1" : text);
    }

    // Compares CP932 with CP932, as split_fields() has converted the name already; only the
    // message goes back to UTF-8. A bookend of the same name does not match, and -1 makes binder()
    // skip the entry.
    int find(const std::string& name) const {
        for (int i = 0; i < m_shelf.item_count(); ++i) {
            if (m_shelf.item(i).name() == name && m_shelf.item(i).type() == shelf::kTypeFolder) {
                return i;
            }
        }
        std::fprintf(stderr, "make-demo-shelf: no folder %s on the shelf\n", platform::text::to_utf8(name).c_str());
        return -1;
    }

    // The first item of a tier goes to x 10.
    double next_x(int tier) const {
        auto found = m_next_x.find(tier);
        return found == m_next_x.end() ? 10 : found->second;
    }

    void place(int index, int tier) {
        m_shelf.place_item(index, tier, next_x(tier));
        m_shelf.mark_modified(index);
        const shelf::CHoldBind& item = m_shelf.item(index);
        // Counts from where the item really stands after place_item(), not from the x asked for.
        // An item 40 wide at 10 puts the next at 10 + 40 + 8 = 58; without a width, 70 is assumed
        // and the next goes to 88.
        m_next_x[tier] = item.pos_x() + (item.width() > 0 ? item.width() : 70) + 8;
    }

    std::string m_root;
    AgreeingWindow m_window;
    // Declared before m_shelf, like m_window, and so destroyed after it: the shelf is given
    // pointers to both.
    render::CHoldVmem m_spine;
    shelf::CHoldTana m_shelf;
    std::map<int, double> m_next_x;
};

}  // namespace

// Goes through the entries twice, first for the disk and then for the shelf states. Returns 2 for
// wrong arguments and 1 when the description cannot be read, the root cannot be made or a shelf
// state is not written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-demo-shelf <description> <demo folder>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "make-demo-shelf: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string root = platform::text::to_cp932(argv[2]);
    if (root.back() != '/') root += '/';

    std::vector<std::vector<std::string>> entries;
    for (std::string line; std::getline(in, line);) {
        // Done before the other tests, so that a blank line with a CRLF ending counts as empty and
        // the last field carries no '\r'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        entries.push_back(split_fields(line));
    }

    // Folders and documents first, so that every shelf lists its binders.
    if (!make_folders(root)) return 1;
    // Follows the latest "shelf" line, because binder and book lines name their folder relative to
    // it.
    std::string shelf_folder = root;
    for (const auto& f : entries) {
        if (f[0] == "shelf") shelf_folder = folder_path(root, field(f, 1));
        if (f[0] == "shelf" || f[0] == "jump") make_folders(folder_path(root, field(f, f[0] == "shelf" ? 1 : 3)));
        if (f[0] == "binder" || f[0] == "book") make_folders(shelf_folder + field(f, 2) + "/");
        if (f[0] == "document") {
            const std::string path = root + field(f, 1);
            make_folders(path.substr(0, path.rfind('/') + 1));
            // A document that exists is left as it is, so a second run keeps changes made to it.
            if (!platform::fs::exists(path)) platform::fs::write_file_atomic(path, field(f, 2) + "\r\n");
        }
    }

    std::unique_ptr<ShelfBuilder> builder;
    int failures = 0;
    // One builder at a time: a "shelf" line saves the shelf before it and opens the next. Entries
    // ahead of the first "shelf" line are skipped, and "document" lines match no branch as the
    // first pass dealt with them.
    for (const auto& f : entries) {
        const std::string& kind = f[0];
        if (kind == "shelf") {
            if (builder && !builder->save()) ++failures;
            builder = std::make_unique<ShelfBuilder>(root, folder_path(root, field(f, 1)));
        } else if (!builder) {
            continue;
        } else if (kind == "tier") {
            builder->tier(f);
        } else if (kind == "binder" || kind == "book") {
            builder->binder(f, kind == "book");
        } else if (kind == "plain" || kind == "jump" || kind == "launch") {
            builder->bookend(f);
        }
    }
    // The last shelf has no following "shelf" line to save it.
    if (builder && !builder->save()) ++failures;
    if (failures) std::fprintf(stderr, "make-demo-shelf: %d shelf states could not be written\n", failures);
    return failures ? 1 : 0;
}
