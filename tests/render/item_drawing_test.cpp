#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/image_encoder.h"
#include "platform/gfx/picture_decodes.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/codec.h"
#include "store/file_helpers.h"
#include "tests/render/small_shelf.h"
#include "tests/shelf/scripted_window.h"
#include "tests/support/shelf_access.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace render_testing;

std::string rgb(gfx::Color c) {
    return std::to_string(gfx::red_of(c)) + "." + std::to_string(gfx::green_of(c)) + "." +
           std::to_string(gfx::blue_of(c));
}

constexpr gfx::Color kHandleRed = gfx::make_color(255, 0, 0);
constexpr gfx::Color kCountedColour = gfx::make_color(128, 128, 128);

// Dark pixels (texts are drawn black here) inside a pixel rectangle.
int ink(const gfx::Surface& s, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const gfx::Color c = s.pixel(x, y);
            if (gfx::red_of(c) + gfx::green_of(c) + gfx::blue_of(c) < 200) ++n;
        }
    return n;
}

std::unique_ptr<gfx::Surface> spine_picture() {
    auto s = std::make_unique<gfx::Surface>(90, 900);
    s->clear(kSpineColour);
    return s;
}

// An item 40 x 80 at x 150 on tier 0: pixels 170..210 x 320..400; its
// selection frame spans 168..211 x 318..401.
TEST(ItemDrawing, SelectedItemsShowTheFrameAndPicturesTheirHandles) {
    struct Case {
        const char* what;
        bool book;
        bool locked;
        bool handles;
    };
    const Case cases[] = {
        {"binder", false, false, false},
        {"book", true, false, true},
        {"size-locked book", true, true, false},
    };
    struct Spot {
        int px, py;
    };
    // One pixel on the edge of each handle square: top middle, right
    // middle, top right, bottom left.
    const Spot handle_edges[] = {{185, 315}, {214, 357}, {214, 316}, {164, 399}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallShelf s;
        const int i = s.add(shelf::kTypeFolder, 150, 40, 80);
        s.item(i).set_selected(1);
        s.item(i).set_surface_paper_count(0);
        s.item(i).set_surface_dir_count(0);
        writable(s.shelf).appearance().m_kind_sw = 0;
        if (c.book) {
            s.item(i).set_is_book(1);
            s.item(i).set_spine_surface(spine_picture());
            s.item(i).spine().lock = c.locked ? 1 : 0;
        }
        const gfx::Surface& view = s.draw();
        EXPECT_EQ(rgb(view.pixel(168, 360)), rgb(kSelectColour));
        EXPECT_EQ(rgb(view.pixel(211 - 1, 360)), rgb(kSelectColour));
        EXPECT_EQ(rgb(view.pixel(190, 360)), rgb(c.book ? kSpineColour : kBinderColour));
        for (const Spot& spot : handle_edges)
            EXPECT_EQ(view.pixel(spot.px, spot.py) == kHandleRed, c.handles) << spot.px << "," << spot.py;
        EXPECT_EQ(s.item(i).drawing().with_picture, c.book);
        EXPECT_EQ(s.item(i).is_book(), c.book ? 1 : 0) << "drawing leaves the model alone";
    }
}

// Drawing records what it drew beside the item and never touches what is
// saved: a jump bookend whose target is a book but which shows a picture of
// its own stays a book for the save.
TEST(ItemDrawing, LeavesTheBookStateToTheModel) {
    struct Case {
        const char* what;
        int type;
        bool own_picture;
        bool drawn_with_picture;
    };
    const Case cases[] = {
        {"book folder", shelf::kTypeFolder, false, true},
        {"jump bookend drawn from the target's spine", shelf::kTypeChildBookend, false, true},
        {"jump bookend with its own picture", shelf::kTypeChildBookend, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallShelf s;
        const int i = s.add(c.type, 150, 40, 80);
        shelf::CHoldBind& item = s.item(i);
        if (c.type == shelf::kTypeChildBookend) item.set_link("/elsewhere/book/");
        ASSERT_EQ(item.item_class(), c.type == shelf::kTypeFolder ? shelf::kClassFolder : shelf::kClassJumpBookend);
        item.set_is_book(1);
        item.set_spine_surface(spine_picture());
        if (c.own_picture) {
            gfx::Surface pixels(40, 80);
            pixels.clear(kBinderColour);
            item.set_image("own.png");
            item.set_image_object(std::make_unique<gfx::Image>(gfx::Image::from_surface(pixels)));
        }
        item.set_modified(false);
        s.draw();
        EXPECT_EQ(s.item(i).drawing().with_picture, c.drawn_with_picture);
        EXPECT_EQ(s.item(i).is_book(), 1);
        EXPECT_EQ(s.item(i).modified(), 0);
    }
}

TEST(ItemDrawing, RecordsTheHotSpotsTheInputTests) {
    SmallShelf s;
    s.shelf.set_zoom(1);
    const int i = s.add(shelf::kTypeFolder, 150, 70, 150);
    s.draw();
    const shelf::ItemDrawing& d = s.item(i).drawing();
    EXPECT_TRUE(d.drawn);
    EXPECT_DOUBLE_EQ(d.world.x, 150);
    EXPECT_DOUBLE_EQ(d.world.y, 150);
    EXPECT_DOUBLE_EQ(d.screen.x, 170);
    EXPECT_DOUBLE_EQ(d.screen.y, 250);
    EXPECT_DOUBLE_EQ(d.screen.height, 150);
    // Stage square 46 wide centred 50 above the bottom; result circle of 40.
    EXPECT_DOUBLE_EQ(d.stage_box.x, 185 - 23);
    EXPECT_DOUBLE_EQ(d.stage_box.y, 50 - 23);
    EXPECT_DOUBLE_EQ(d.stage_box.width, 46);
    EXPECT_DOUBLE_EQ(d.result_centre.x, 185);
    EXPECT_DOUBLE_EQ(d.result_centre.y, 50);
    EXPECT_DOUBLE_EQ(d.result_radius, 20);
    // Kind bar 60 x 5 centred 2.5 below the top.
    EXPECT_DOUBLE_EQ(d.kind_box.x, 155);
    EXPECT_DOUBLE_EQ(d.kind_box.y, 145);
    EXPECT_DOUBLE_EQ(d.lower_text_strip.y, 4);
    EXPECT_DOUBLE_EQ(d.lower_text_strip.height, 16);
    // Handles 4 pixels inside the corners (zoom 1).
    EXPECT_DOUBLE_EQ(d.handles[0].x, 35);
    EXPECT_DOUBLE_EQ(d.handles[0].y, 146);
    EXPECT_DOUBLE_EQ(d.handles[3].x, 4);
    EXPECT_DOUBLE_EQ(d.handles[3].y, 4);
}

// A binder 70 x 150 at x 150: pixels 170..240 x 250..400. Its stage square
// spans 182..229 x 327..374, the result oval 185..226 x 330..371, both
// centred on (205, 350); the kind bar covers 175..236 x 250..256.
TEST(ItemDrawing, MarksFollowWhatTheFolderHolds) {
    constexpr gfx::Color stage = gfx::make_color(80, 100, 160);
    constexpr gfx::Color result = gfx::make_color(200, 225, 255);
    constexpr gfx::Color kind = gfx::make_color(255, 0, 255);
    struct Case {
        const char* what;
        long long files;
        long long dirs;
        gfx::Color stage_corner;  // inside the square, outside the oval
        gfx::Color stage_frame;
        gfx::Color centre;
        gfx::Color oval_top;
    };
    const Case cases[] = {
        {"empty folder", 0, 0, kBinderColour, kBinderColour, kBinderColour, kBinderColour},
        {"one file", 1, 0, stage, gfx::black, result, kCountedColour},
        {"one subfolder", 0, 1, stage, kCountedColour, result, gfx::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallShelf s;
        writable(s.shelf).appearance().m_dir_count_defo_color = static_cast<int>(kCountedColour);
        const int i = s.add(shelf::kTypeFolder, 150, 70, 150);
        s.item(i).set_surface_paper_count(c.files);
        s.item(i).set_surface_dir_count(c.dirs);
        const gfx::Surface& view = s.draw();
        EXPECT_EQ(rgb(view.pixel(186, 331)), rgb(c.stage_corner));
        EXPECT_EQ(rgb(view.pixel(182, 350)), rgb(c.stage_frame));
        EXPECT_EQ(rgb(view.pixel(205, 350)), rgb(c.centre));
        EXPECT_EQ(rgb(view.pixel(205, 331)), rgb(c.oval_top));
        EXPECT_EQ(rgb(view.pixel(205, 253)), rgb(kind));  // shown in every case
    }
}

// A bookend 50 x 100 at x 150: pixels 170..220 x 300..400, its foot
// 395..400.
TEST(ItemDrawing, BookendFacesFeetAndMissingPictures) {
    constexpr gfx::Color box = gfx::make_color(90, 10, 140);
    struct Case {
        const char* what;
        int type;
        int box_color;
        const char* image;
        gfx::Color face;
        gfx::Color foot;
        gfx::Color left_edge;
        gfx::Color inside_edge;
    };
    const Case cases[] = {
        {"plain bookend", shelf::kTypeChildBookend, -1, "", kSpacerColour, gfx::black, kSpacerColour, kSpacerColour},
        {"parent bookend", shelf::kTypeParentBookend, -1, "", kSpacerColour, gfx::make_color(255, 0, 0), kSpacerColour,
         kSpacerColour},
        {"boxed bookend", shelf::kTypeChildBookend, static_cast<int>(box), "", box, gfx::black, box, box},
        {"missing picture", shelf::kTypeChildBookend, -1, "gone.png", kBoardColour, gfx::black, gfx::black, gfx::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallShelf s;
        const int i = s.add(c.type, 150, 50, 100);
        s.item(i).set_box_color(c.box_color);
        s.item(i).set_image(c.image);
        const gfx::Surface& view = s.draw();
        EXPECT_EQ(rgb(view.pixel(195, 350)), rgb(c.face));
        EXPECT_EQ(rgb(view.pixel(195, 397)), rgb(c.foot));
        EXPECT_EQ(rgb(view.pixel(170, 350)), rgb(c.left_edge));
        EXPECT_EQ(rgb(view.pixel(171, 350)), rgb(c.inside_edge));
    }
}

// A binder 70 x 180 at x 150 (pixels 170..240 x 220..400), centre px 205.
// Two spine columns 20 high start at py 230: the first at 207..227, the
// second at 185..205. A lower text of two lines 16 high: the first at
// py 380..396, the second from 397.6 down, both starting at px 171.
TEST(ItemDrawing, TextsRunInColumnsRightToLeftAndInLinesDownwards) {
    struct Region {
        int left, top, right, bottom;
        bool inked;
    };
    struct Case {
        const char* what;
        const char* spine;
        const char* lower;
        std::vector<Region> regions;
    };
    const Case cases[] = {
        {"vertical spine text",
         "A__BBBBBBB",
         "",
         {{209, 231, 225, 252, true},    // first column: "A"
          {209, 262, 225, 330, false},   // ...and nothing further down
          {187, 262, 203, 330, true}}},  // second column, left of it: the long line
        {"horizontal lower text",
         "",
         "A__BBBBBBB",
         {{172, 381, 184, 395, true},    // first line: "A"
          {196, 381, 238, 395, false},   // ...short
          {196, 399, 238, 409, true}}},  // second line below it: the long one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallShelf s;
        writable(s.shelf).appearance().m_kind_sw = 0;
        const int i = s.add(shelf::kTypeFolder, 150, 70, 180);
        s.item(i).set_surface_paper_count(0);
        s.item(i).set_surface_dir_count(0);
        s.item(i).set_text_color(0);
        s.item(i).set_comment(c.spine);
        s.item(i).set_mamager(c.lower);
        const gfx::Surface& view = s.draw();
        for (const Region& r : c.regions) {
            const int n = ink(view, r.left, r.top, r.right, r.bottom);
            EXPECT_EQ(n > 0, r.inked) << r.left << "," << r.top << " .. " << r.right << "," << r.bottom << ": " << n;
        }
    }
}

TEST(ItemDrawing, OnlyItemsReachingTheViewAreDrawn) {
    // The view spans world x -20 .. 380.
    struct Case {
        double x;
        int drawn;
    };
    const Case cases[] = {{379.5, 1}, {381, 0}, {-69.5, 1}, {-70.5, 0}, {5000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SmallShelf s;
        const int i = s.add(shelf::kTypeFolder, c.x, 50, 100);
        s.item(i).drawing().drawn = true;  // from an earlier frame
        s.draw();
        EXPECT_EQ(s.item(i).drawing().drawn, c.drawn == 1);
    }
    // Nothing of an item off the view reaches the surface.
    SmallShelf s;
    s.add(shelf::kTypeFolder, 381, 50, 100);
    s.add(shelf::kTypeChildBookend, -70.5, 50, 100);
    const gfx::Surface& view = s.draw();
    EXPECT_EQ(rgb(view.pixel(399, 350)), rgb(kBackColour));
    EXPECT_EQ(rgb(view.pixel(0, 350)), rgb(kBackColour));
}

// A desktop whose icon theme has an icon for text files only: opaque red,
// at every size asked for (the sides asked are kept).
class TextIconShell : public platform::shell::RecordingShell {
public:
    explicit TextIconShell(std::vector<int>* sides = nullptr) : m_sides(sides) {}
    platform::shell::IconImage file_icon(std::string_view file, int side) override {
        if (m_sides) m_sides->push_back(side);
        if (!file.ends_with(".txt")) return {};
        return {side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side, 0xFFFF0000u)};
    }

private:
    std::vector<int>* m_sides;
};

// No program opens the target: the file type's icon is drawn all the same,
// and the black square is left for what has no icon. The program is looked
// up once.
TEST(ItemDrawing, LaunchIconWithoutAProgramIsTheFileTypesIconOrABlackSquare) {
    struct Case {
        const char* target;
        platform::gfx::Color inside;
    } cases[] = {{"[kidou]/nowhere/letter.txt", 0x0000FF}, {"[kidou]/nowhere/letter.zzq", gfx::black}};
    for (const Case& c : cases) {
        auto previous = platform::shell::set_shell(std::make_unique<TextIconShell>());
        int lookups = 0;
        store::set_program_lookup([&](std::string_view) {
            ++lookups;
            return std::string();
        });
        SmallShelf s;
        s.shelf.set_disp_icon_sw(1);
        const int i = s.add(shelf::kTypeChildBookend, 150, 50, 100);
        s.item(i).set_link(c.target);
        s.draw();
        const gfx::Surface& view = s.draw();
        store::set_program_lookup(nullptr);
        platform::shell::set_shell(std::move(previous));
        EXPECT_EQ(lookups, 1) << c.target;
        // A 30-unit icon centred on the item, its bottom 5 above the item's:
        // pixels 180..210 x 365..395, inside a white rim.
        EXPECT_EQ(rgb(view.pixel(195, 380)), rgb(c.inside)) << c.target;
        EXPECT_EQ(rgb(view.pixel(195, 350)), rgb(kSpacerColour)) << c.target;
    }
}

// The icon is asked for and kept at the pixel size it is drawn, and made
// again when the zoom changes that size.
TEST(ItemDrawing, LaunchIconIsMadeAtTheSizeItIsDrawn) {
    std::vector<int> sides;
    auto previous = platform::shell::set_shell(std::make_unique<TextIconShell>(&sides));
    store::set_program_lookup([](std::string_view) { return std::string(); });
    SmallShelf s;
    s.shelf.set_disp_icon_sw(1);
    // On the top tier, which stays in the view.
    const int i = s.add(shelf::kTypeChildBookend, 150, 50, 100, 1);
    s.item(i).set_link("[kidou]/nowhere/letter.txt");
    s.draw();
    s.draw();
    const int at_zoom_one = s.item(i).drawing().icon ? s.item(i).drawing().icon->width() : 0;
    // One tier in the same view: about twice the zoom.
    writable(s.shelf).disp_dan() = 1;
    s.draw();
    const int at_zoom_two = s.item(i).drawing().icon ? s.item(i).drawing().icon->width() : 0;
    store::set_program_lookup(nullptr);
    platform::shell::set_shell(std::move(previous));
    const int larger = static_cast<int>(std::lround(30 * s.shelf.zoom()));
    ASSERT_GT(larger, 50);
    EXPECT_EQ(sides, (std::vector<int>{30, larger}));
    EXPECT_EQ(at_zoom_one, 30);
    EXPECT_EQ(at_zoom_two, larger);
}

// A window told of decoded pictures, as the program's window is by its queue.
class NoticedWindow : public shelf_testing::ScriptedWindow {
public:
    std::function<void()> picture_ready_notice() override {
        return [] {};
    }
};

// With a window, drawing decodes no picture: a launch bookend's picture
// icon is asked for and drawn once it is in, a book whose spine is on its
// way shows the look's spine.
TEST(ItemDrawing, PicturesOnTheirWayAreNotDecodedInDrawing) {
    constexpr gfx::Color kPhotoColour = gfx::make_color(250, 20, 20);
    constexpr gfx::Color kPlaceholderColour = gfx::make_color(90, 60, 30);
    testing_support::TempFolder temp;
    gfx::Surface photo(200, 100);
    photo.clear(kPhotoColour);
    ASSERT_TRUE(gfx::write_image_file(photo, temp / "photo.png", gfx::ImageFormat::png));
    NoticedWindow window;
    SmallShelf s;
    s.shelf.set_wind(&window);
    s.shelf.set_disp_image_by_icon(1);
    s.pictures.fixed[static_cast<std::size_t>(render::ShelfPicture::spine)] = solid(90, 900, kPlaceholderColour);
    const int launch = s.add(shelf::kTypeChildBookend, 150, 50, 100);
    s.item(launch).set_link("[kidou]" + (temp / "photo.png"));
    const int book = s.add(shelf::kTypeFolder, 50, 40, 80);
    s.item(book).set_is_book(1);
    s.item(book).spine_ticket() = 1;  // as refresh_spine leaves it

    std::mutex mutex;
    std::set<std::thread::id> decoding;
    gfx::set_decode_observer([&] {
        std::lock_guard<std::mutex> lock(mutex);
        decoding.insert(std::this_thread::get_id());
    });
    // The icon: 50 x 25 units centred on the item, its bottom 40 above the
    // item's: pixels 170..220 x 335..360.
    const gfx::Surface& first = s.draw();
    EXPECT_NE(rgb(first.pixel(195, 347)), rgb(kPhotoColour));
    EXPECT_EQ(s.item(launch).drawing().picture_icon, nullptr);
    EXPECT_EQ(rgb(first.pixel(90, 360)), rgb(kPlaceholderColour));
    EXPECT_TRUE(s.item(book).drawing().with_picture);
    s.draw();  // asked for once
    gfx::wait_for_decodes();
    ASSERT_TRUE(s.shelf.install_pictures());
    const gfx::Surface& after = s.draw();
    gfx::set_decode_observer({});
    EXPECT_EQ(rgb(after.pixel(195, 347)), rgb(kPhotoColour));
    EXPECT_EQ(s.item(launch).spine_surface(), nullptr) << "drawing keeps what it makes beside the record";
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(decoding.size(), 1u);
    EXPECT_EQ(decoding.count(std::this_thread::get_id()), 0u) << "drawing decoded a picture";
}

}  // namespace

// Pixels that differ between two surfaces of the same size, with the first one.
std::string differences(const gfx::Surface& a, const gfx::Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
    int n = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (n++ == 0) first = " first at " + std::to_string(x) + "," + std::to_string(y);
                break;
            }
    return n == 0 ? "" : std::to_string(n) + " rows differ" + first;
}

// Items keep their faces with their marks and texts between frames. After
// every change the frame must show what a drawing without any kept face
// shows (which draws every text and mark over the face one by one).
TEST(ItemDrawing, KeptFacesShowWhatAFreshDrawingShows) {
    struct Case {
        const char* what;
        void (*change)(SmallShelf&, int binder, int book, int bookend);
    };
    const Case cases[] = {
        {"nothing", [](SmallShelf&, int, int, int) {}},
        // Texts of the same length and lines, which stand where the old ones stood.
        {"a retitled binder", [](SmallShelf& s, int b, int, int) { s.item(b).set_comment("Bindex__twa"); }},
        {"a retitled book", [](SmallShelf& s, int, int k, int) { s.item(k).set_title("Boop"); }},
        {"a new lower text", [](SmallShelf& s, int b, int, int) { s.item(b).set_mamager("Yamaha"); }},
        {"a retitled bookend", [](SmallShelf& s, int, int, int e) { s.item(e).set_comment("Ent"); }},
        {"another text colour",
         [](SmallShelf& s, int b, int, int e) {
             s.item(b).set_text_color(static_cast<int>(gfx::make_color(200, 0, 0)));
             s.item(e).set_text_color(static_cast<int>(gfx::make_color(0, 0, 200)));
         }},
        {"another mark colour", [](SmallShelf& s, int b, int,
                                   int) { s.item(b).set_stage_color({static_cast<int>(gfx::make_color(9, 9, 9))}); }},
        {"a folder that holds no files now",
         [](SmallShelf& s, int b, int, int) { s.item(b).set_surface_paper_count(0); }},
        {"a zoom", [](SmallShelf& s, int, int, int) { writable(s.shelf).view_pixel_height() = 371; }},
        {"a view moved by a fraction of a pixel",
         [](SmallShelf& s, int, int, int) { writable(s.shelf).world_size()[0] += 0.37; }},
        {"a glide",
         [](SmallShelf& s, int b, int k, int) {
             s.item(b).drawing().glide_x = 0.4;
             s.item(k).drawing().glide_y = -3.3;
         }},
        // Marks and texts placed on whole pixels each: some move a pixel
        // against the face, some do not.
        {"a binder going down by a quarter pixel a frame",
         [](SmallShelf& s, int b, int, int) { s.item(b).drawing().glide_y -= 0.25; }},
        {"a binder going right by a third of a pixel a frame",
         [](SmallShelf& s, int b, int, int) { s.item(b).drawing().glide_x += 0.34; }},
        {"a selection",
         [](SmallShelf& s, int b, int k, int) {
             s.item(b).set_selected(1);
             s.item(k).set_selected(1);
         }},
        {"plain text output", [](SmallShelf& s, int, int, int) { s.state.gdiout = 0; }},
        {"a monitor folder", [](SmallShelf& s, int, int, int) { writable(s.shelf).is_monitor() = 1; }},
    };
    // Two shelves alike: one keeps its faces, the other keeps nothing.
    struct Pair {
        SmallShelf kept, fresh;
        int binder = 0, book = 0, bookend = 0;
        static int fill(SmallShelf& s, int& book, int& bookend) {
            s.state.gdiout = 1;                           // anti-aliased texts and marks
            writable(s.shelf).view_pixel_height() = 397;  // a zoom that puts texts between pixels
            writable(s.shelf).appearance().m_stage_sw = 2;
            const int binder = s.add(shelf::kTypeFolder, 20, 70, 180);
            s.item(binder).set_surface_paper_count(2);
            s.item(binder).set_surface_dir_count(1);
            s.item(binder).set_comment("Binder__two");
            s.item(binder).set_mamager("Yamada");
            book = s.add(shelf::kTypeFolder, 110, 60, 170);
            s.item(book).set_is_book(1);
            s.item(book).set_spine_surface(spine_picture());
            s.item(book).set_title("Book");
            s.item(book).set_mamager("Abe");
            bookend = s.add(shelf::kTypeChildBookend, 200, 50, 160);
            s.item(bookend).set_comment("End");
            return binder;
        }
        Pair() {
            binder = fill(kept, book, bookend);
            fill(fresh, book, bookend);
            fresh.state.no_shortcuts = true;
        }
        std::string frame_differences() { return differences(kept.draw(), fresh.draw()); }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pair p;
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(p.frame_differences(), "") << "steady frame " << frame;
        // The steady binder keeps its texts on its face.
        EXPECT_GT(p.kept.item(p.binder).drawing().face_layers, 1);
        // A change that goes on (a glide) is made again before every frame.
        for (int frame = 0; frame < 4; ++frame) {
            c.change(p.kept, p.binder, p.book, p.bookend);
            c.change(p.fresh, p.binder, p.book, p.bookend);
            EXPECT_EQ(p.frame_differences(), "") << "frame " << frame << " after the change began";
        }
    }
}
