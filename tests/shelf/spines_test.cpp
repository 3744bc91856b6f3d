/*
 * Covers how a folder item turns from a binder into a book and back, and how its spine picture and
 * description are read and written. A folder counts as a book while it holds the marker spine.spi
 * and a picture that can be decoded; refresh_spine reads this state from disk into the item.
 * make_book and make_binder change the marker, write_spine_txt saves the item's values to
 * spine.txt, and find_cover_file picks the document to open from a folder path alone. Most tests
 * prepare the files first, then refresh item 0 and compare the item and the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/image.h"
#include "platform/gfx/image_encoder.h"
#include "platform/gfx/surface.h"
#include "shelf/shelf.h"
#include "tests/shelf/scripted_window.h"
#include "tests/support/comma_locale.h"
#include "tests/support/shelf_access.h"
#include "tests/support/temp_folder.h"

namespace {

namespace gfx = platform::gfx;
using shelf::CHoldBind;
using shelf::CHoldTana;
using BookChange = shelf::CHoldTana::BookChange;
using shelf_testing::cp932;
using testing_support::TempFolder;

// Looks at the entry itself without following links, so a dangling link also counts as existing.
bool exists(const std::string& path) { return std::filesystem::exists(std::filesystem::symlink_status(path)); }

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper; the
// calling test is marked failed but runs on.
void write_picture(const std::string& path, int width, int height, gfx::ImageFormat format) {
    gfx::Surface s(width, height);
    s.clear(gfx::make_color(200, 30, 30));
    ASSERT_TRUE(gfx::write_image_file(s, path, format));
}

// A missing or undecodable picture gives 0 x 0, which no expected size in these tests equals.
std::pair<int, int> picture_size(const std::string& path) {
    auto image = gfx::Image::decode_file(path);
    return image ? std::pair{image->width(), image->height()} : std::pair{0, 0};
}

// A shelf on the temporary folder with one folder item "book".
struct BookShelf {
    TempFolder tmp;
    CHoldTana shelf;
    // Ends in a slash as mkdir returns it, so file names are appended directly.
    std::string folder;

    BookShelf() {
        folder = tmp.mkdir("book");
        writable(shelf).folder() = tmp.path();
        writable(shelf).list_folder() = tmp.path();
        CHoldBind item(&shelf);
        item.set_name("book");
        item.set_title("book");
        writable(shelf).items().push_back(std::move(item));
    }
    CHoldBind& item() { return writable(shelf).items()[0]; }
};

// A folder item resolves to the shelf's folder plus its name, a jump bookend to its link, each
// with a closing slash. An index past the end gives an empty string.
TEST(Spines, ItemFolderOfFoldersAndJumpBookends) {
    CHoldTana t;
    writable(t).folder() = "/shown/";
    CHoldBind folder(&t);
    folder.set_name("sub");
    CHoldBind jump(&t);
    jump.set_type(shelf::kTypeChildBookend);
    jump.set_link("/target/place");
    writable(t).items().push_back(std::move(folder));
    writable(t).items().push_back(std::move(jump));
    EXPECT_EQ(t.item_folder(0), "/shown/sub/");
    EXPECT_EQ(t.item_folder(1), "/target/place/");
    EXPECT_EQ(t.item_folder(5), "");
}

TEST(Spines, LargePictureIsKeptAsOriginalAndReduced) {
    BookShelf b;
    b.tmp.write("book/spine.spi", "\r\n");
    write_picture(b.folder + "spine.jpg", 3000, 600, gfx::ImageFormat::jpeg);
    const std::string original = b.tmp.read("book/spine.jpg");

    EXPECT_EQ(b.shelf.refresh_spine(0), CHoldTana::SpineRefresh::book);
    EXPECT_EQ(b.item().is_book(), 1);
    EXPECT_FALSE(exists(b.folder + "spine.jpg"));
    EXPECT_EQ(b.tmp.read("book/spine_org.jpg"), original);
    // The long side is brought to 900 and the proportions stay: 3000 x 600 times 0.3 is 900 x 180.
    // The result is a PNG, while the JPEG lives on byte for byte as spine_org.jpg.
    EXPECT_EQ(picture_size(b.folder + "spine.png"), (std::pair{900, 180}));
    ASSERT_TRUE(b.item().spine_surface());
    EXPECT_EQ(b.item().spine_surface()->width(), 900);
    EXPECT_EQ(b.item().spine_surface()->height(), 180);

    // The next refresh finds the reduced picture and leaves it alone.
    EXPECT_EQ(b.shelf.refresh_spine(0), CHoldTana::SpineRefresh::book);
    // If the reduced picture were treated as a new original, it would replace the large one here.
    EXPECT_EQ(b.tmp.read("book/spine_org.jpg"), original);
}

TEST(Spines, SizeFromThePictureWithoutDescription) {
    struct Case {
        int picture_w, picture_h;
        double binder_height, dan_height;
        double width, height;
    };
    const Case cases[] = {
        {300, 900, 300, 350, 100, 300},  // a third of the picture
        {300, 900, 240, 350, 80, 240},   // limited by the binder height
        {900, 300, 300, 200, 150, 50},   // then by the tier (limit 150)
    };
    for (const Case& c : cases) {
        BookShelf b;
        // Both limits must be set before the refresh, since that is when the size is worked out.
        writable(b.shelf).appearance().m_binder_height = c.binder_height;
        writable(b.shelf).appearance().m_dan_height = c.dan_height;
        b.tmp.write("book/spine.spi", "\r\n");
        write_picture(b.folder + "spine.png", c.picture_w, c.picture_h, gfx::ImageFormat::png);
        ASSERT_EQ(b.shelf.refresh_spine(0), CHoldTana::SpineRefresh::book);
        EXPECT_DOUBLE_EQ(b.item().width(), c.width) << c.picture_w << "x" << c.picture_h;
        EXPECT_DOUBLE_EQ(b.item().height(), c.height) << c.picture_w << "x" << c.picture_h;
    }
}

// A marker without a usable picture is removed and the item becomes a binder, but the user's other
// files stay, even the picture that could not be decoded.
TEST(Spines, NoUsablePictureTurnsTheFolderBackIntoABinder) {
    struct Case {
        const char* what;
        const char* file;
        const char* content;
    };
    const Case cases[] = {{"no picture", "notes.txt", "x"}, {"undecodable picture", "spine.png", "not a picture"}};
    for (const Case& c : cases) {
        BookShelf b;
        b.tmp.write("book/spine.spi", "\r\n");
        b.tmp.write(std::string("book/") + c.file, c.content);
        EXPECT_EQ(b.shelf.refresh_spine(0), CHoldTana::SpineRefresh::binder) << c.what;
        EXPECT_EQ(b.item().is_book(), 0) << c.what;
        EXPECT_FALSE(exists(b.folder + "spine.spi")) << c.what;
        EXPECT_TRUE(exists(b.folder + c.file)) << c.what;
    }
    // A folder that never had a marker takes the same result.
    BookShelf plain;
    EXPECT_EQ(plain.shelf.refresh_spine(0), CHoldTana::SpineRefresh::binder);
    EXPECT_EQ(plain.item().is_book(), 0);
}

TEST(Spines, DescriptionGivesSizeTitleAndKeywords) {
    BookShelf b;
    b.tmp.write("book/spine.spi", "\r\n");
    write_picture(b.folder + "spine.png", 90, 900, gfx::ImageFormat::png);
    // The first four lines that are not empty are width, height, depth and title; leading blanks
    // are dropped. Keywords follow in upper or lower case, with blanks allowed around "=" and the
    // commas. Lines that match no keyword do not disturb the values.
    b.tmp.write("book/spine.txt",
                "  40.0\r\n\r\n 250.0\r\n  12.5\r\nSpine title\r\nYUUSEN=cover.pdf\r\nLOCK\r\n"
                "notitle\r\nteikei = Free , 3 , 297.0, 10.5, 20.25\r\nfree text\r\n");
    ASSERT_EQ(b.shelf.refresh_spine(0), CHoldTana::SpineRefresh::book);
    const CHoldBind& item = b.item();
    EXPECT_EQ(item.width(), 40);
    EXPECT_EQ(item.height(), 250);
    EXPECT_EQ(item.spine_depth(), 12.5);
    EXPECT_EQ(item.title(), "Spine title");
    EXPECT_EQ(item.spine().cover, "cover.pdf");
    EXPECT_EQ(item.spine().lock, 1);
    EXPECT_EQ(item.spine().notitle, 1);
    // The five teikei fields land in order: name, number, one real value and the two free sizes.
    EXPECT_EQ(item.spine().teikei_name, "Free");
    EXPECT_EQ(item.spine().teikei_number, 3);
    EXPECT_EQ(item.spine().teikei_real, 297);
    EXPECT_EQ(item.spine().teikei_free[0], 10.5);
    EXPECT_EQ(item.spine().teikei_free[1], 20.25);
}

TEST(Spines, OverlongFirstLineShiftsTheValues) {
    BookShelf b;
    b.tmp.write("book/spine.spi", "\r\n");
    write_picture(b.folder + "spine.png", 90, 900, gfx::ImageFormat::png);
    // 499 bytes of the first line, then its rest "30" as the height.
    b.tmp.write("book/spine.txt", std::string(499, ' ') + "30\r\n200\r\n5\r\nT\r\n");
    ASSERT_EQ(b.shelf.refresh_spine(0), CHoldTana::SpineRefresh::book);
    EXPECT_EQ(b.item().width(), 30);  // no number in the first piece: a third of 90
    EXPECT_EQ(b.item().height(), 30);
    EXPECT_EQ(b.item().spine_depth(), 200);
    EXPECT_EQ(b.item().title(), "5");
}

// A rewrite puts the numbers and title first, then keywords in a fixed order and spelling, then
// the free lines in their old order. Numbers get one decimal and a width of six.
TEST(Spines, RewriteKeepsFreeLinesAndTheFreeSize) {
    BookShelf b;
    b.tmp.write("book/spine.spi", "\r\n");
    write_picture(b.folder + "spine.png", 90, 900, gfx::ImageFormat::png);
    b.tmp.write("book/spine.txt",
                "40\r\n250\r\n12.5\r\nOld\r\nmy own note\r\nlock\r\nteikei=Free,3,297,10.5,20.5\r\n"
                "yuusen=a.pdf\r\nsecond note\r\n");
    ASSERT_EQ(b.shelf.refresh_spine(0), CHoldTana::SpineRefresh::book);
    b.item().set_title("New title");
    // A cleared flag has no line of its own, so "lock" must vanish from the file.
    b.item().spine().lock = 0;
    std::string error;
    ASSERT_TRUE(b.shelf.write_spine_txt(0, &error)) << error;
    const std::string expected =
        "  40.0\r\n 250.0\r\n  12.5\r\nNew title\r\nyuusen=a.pdf\r\n"
        "teikei=Free,3, 297.0,  10.5,  20.5\r\nmy own note\r\nsecond note\r\n";
    EXPECT_EQ(b.tmp.read("book/spine.txt"), expected);
    // A second rewrite gives the same file.
    ASSERT_TRUE(b.shelf.write_spine_txt(0));
    EXPECT_EQ(b.tmp.read("book/spine.txt"), expected);
}

// A desktop in a language with a decimal comma must neither misread the
// description ("40.5" as 40) nor write it so that other copies misread it.
TEST(Spines, DescriptionNumbersIgnoreTheProcessLocale) {
    testing_support::CommaDecimalLocale comma;
    // The test needs such a locale on the machine; without one it would prove nothing, so it is
    // skipped.
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma installed";
    BookShelf b;
    b.tmp.write("book/spine.spi", "\r\n");
    write_picture(b.folder + "spine.png", 90, 900, gfx::ImageFormat::png);
    b.tmp.write("book/spine.txt", "40.5\r\n250.5\r\n12.5\r\nT\r\nteikei=Free,3,297.5,10.5,20.25\r\n");
    ASSERT_EQ(b.shelf.refresh_spine(0), CHoldTana::SpineRefresh::book);
    EXPECT_EQ(b.item().width(), 40.5);
    EXPECT_EQ(b.item().height(), 250.5);
    EXPECT_EQ(b.item().spine_depth(), 12.5);
    EXPECT_EQ(b.item().spine().teikei_real, 297.5);
    EXPECT_EQ(b.item().spine().teikei_free[1], 20.25);
    // Writing keeps one decimal, so 20.25 comes back as 20.2: the value is an exact tie in binary
    // and rounds to the even digit.
    ASSERT_TRUE(b.shelf.write_spine_txt(0));
    EXPECT_EQ(b.tmp.read("book/spine.txt"),
              "  40.5\r\n 250.5\r\n  12.5\r\nT\r\nteikei=Free,3, 297.5,  10.5,  20.2\r\n");
}

// For a binder the call reports success without creating spine.txt, so callers need not check the
// kind of item first.
TEST(Spines, RewriteOnlyForBooks) {
    BookShelf b;
    EXPECT_TRUE(b.shelf.write_spine_txt(0));
    EXPECT_FALSE(exists(b.folder + "spine.txt"));
}

TEST(Spines, MakeBookWithTheDefaultPicture) {
    BookShelf b;
    EXPECT_EQ(b.shelf.make_book(0), BookChange::done);
    EXPECT_TRUE(exists(b.folder + "spine.spi"));
    EXPECT_EQ(b.tmp.read("book/spine.spi"), "\r\n");
    EXPECT_EQ(picture_size(b.folder + "spine.png"), (std::pair{90, 900}));
    EXPECT_EQ(b.item().is_book(), 1);
    EXPECT_EQ(b.item().modified(), 1);
    // The default picture is 90 x 900, and without a description the item takes a third of it: 30
    // x 300.
    EXPECT_EQ(b.item().width(), 30);
    EXPECT_EQ(b.item().height(), 300);
    // The item is already a book, so the second call is refused.
    EXPECT_EQ(b.shelf.make_book(0), BookChange::refused);
}

TEST(Spines, BinderAndBackRestoresSizeAndTitle) {
    BookShelf b;
    b.tmp.write("book/spine.spi", "\r\n");
    write_picture(b.folder + "spine.png", 90, 900, gfx::ImageFormat::png);
    b.tmp.write("book/spine.txt", "45\r\n260\r\n8\r\nBook title\r\n");
    ASSERT_EQ(b.shelf.refresh_spine(0), CHoldTana::SpineRefresh::book);

    // Only the marker goes; description and picture stay in the folder, which is what lets
    // make_book bring the book back below.
    EXPECT_EQ(b.shelf.make_binder(0), BookChange::done);
    EXPECT_EQ(b.item().is_book(), 0);
    EXPECT_FALSE(b.item().spine_surface());
    EXPECT_EQ(b.item().width(), b.shelf.appearance().m_binder_width);
    EXPECT_FALSE(exists(b.folder + "spine.spi"));
    EXPECT_TRUE(exists(b.folder + "spine.txt"));
    EXPECT_EQ(b.shelf.make_binder(0), BookChange::refused);

    // The title from spine.txt wins over a title set while the item was a binder.
    b.item().set_title("changed meanwhile");
    EXPECT_EQ(b.shelf.make_book(0), BookChange::done);
    EXPECT_EQ(b.item().width(), 45);
    EXPECT_EQ(b.item().height(), 260);
    EXPECT_EQ(b.item().title(), "Book title");
    // The existing picture is still in place after the round trip.
    EXPECT_EQ(picture_size(b.folder + "spine.png"), (std::pair{90, 900}));
}

// The refusal must come before anything is deleted, hence the check that the marker is still on
// disk.
TEST(Spines, ReadOnlyTargetStaysABook) {
    BookShelf b;
    ASSERT_EQ(b.shelf.make_book(0), BookChange::done);
    b.item().set_target_read_only(1);
    EXPECT_EQ(b.shelf.make_binder(0), BookChange::refused);
    EXPECT_TRUE(exists(b.folder + "spine.spi"));
}

TEST(CoverFile, Preference) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string description;
        std::string expected;  // empty: none found
    };
    // File names are written natively (UTF-8); the shelf sees them as CP932.
    const std::string cover_prefix = "表紙";
    // The extension ranks before the name: b.dwg wins although a.xlsx sorts earlier. Among equal
    // extensions the smaller byte wins, and "B" (0x42) comes before "a" (0x61). A yuusen line
    // overrides this only if it names an existing file inside the folder.
    const Case cases[] = {
        {"pdf before word", {"report.docx", "report.pdf"}, "", "report.pdf"},
        {"yuusen names the word document",
         {"report.docx", "report.pdf"},
         "1\r\n2\r\n3\r\nt\r\nyuusen=report.docx\r\n",
         "report.docx"},
        {"yuusen of a missing file falls back",
         {"report.pdf"},
         "1\r\n2\r\n3\r\nt\r\nyuusen=gone.doc\r\n",
         "report.pdf"},
        {"yuusen outside the folder is ignored",
         {"report.pdf"},
         "1\r\n2\r\n3\r\nt\r\nyuusen=../outside.pdf\r\n",
         "report.pdf"},
        {"cover pictures are not chosen", {cover_prefix + "a.pdf", "spine.png", "b.png"}, "", "b.png"},
        {"byte order of names", {"b.pdf", "B.pdf", "a.PDF"}, "", "B.pdf"},
        {"extensions in turn", {"a.xlsx", "b.dwg", "c.txt"}, "", "b.dwg"},
        {"nothing suitable", {"notes.txt", cover_prefix + ".pdf"}, "", ""},
    };
    for (const Case& c : cases) {
        TempFolder tmp;
        const std::string folder = tmp.mkdir("book");
        // This file really exists, so the yuusen line pointing to it is turned down for its place
        // and not for being missing.
        tmp.write("outside.pdf", "x");
        for (const std::string& f : c.files) tmp.write("book/" + f, "x");
        if (!c.description.empty()) tmp.write("book/spine.txt", c.description);
        const std::optional<std::string> found = CHoldTana::find_cover_file(folder);
        EXPECT_EQ(found, c.expected.empty() ? std::nullopt : std::optional<std::string>(folder + c.expected)) << c.what;
    }
}

}  // namespace
