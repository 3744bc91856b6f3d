// Items' pictures and books' spines decoded on the picture thread and put
// in by the window's thread when their notice comes.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/fs/fs.h"
#include "platform/gfx/image_encoder.h"
#include "platform/gfx/picture_decodes.h"
#include "shelf/shelf.h"
#include "tests/shelf/scripted_window.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/shelf_access.h"
#include "tests/support/temp_folder.h"

namespace {

namespace gfx = platform::gfx;

// A window told of decoded pictures, as the program's window is by its queue.
class NoticedWindow : public shelf_testing::ScriptedWindow {
public:
    // Atomic because the notice is called from the thread that decoded, while the test reads the
    // count on its own.
    std::atomic<int> notices{0};
    // Only counts and never calls `install_pictures`, so a test can look at the state between the
    // notice and the installing. The returned function holds `this`, so the window has to outlive
    // the decodes that may still call it.
    std::function<void()> picture_ready_notice() override {
        return [this] { ++notices; };
    }
};

// Records the threads that decode pictures while it lives.
class DecodingThreads {
public:
    // The observer is one setting for the whole process and runs on whichever thread is decoding,
    // which is why the set is guarded by a mutex. Create this object after any decoding that
    // should not be counted.
    DecodingThreads() {
        gfx::set_decode_observer([this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_threads.insert(std::this_thread::get_id());
        });
    }
    // Puts an empty observer back, since the one set above points to this object and a later
    // decode would call into it after its end.
    ~DecodingThreads() { gfx::set_decode_observer({}); }
    // Returns a copy made under the lock, so the caller can go through it while decoding
    // continues.
    std::set<std::thread::id> threads() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }

private:
    std::mutex m_mutex;
    std::set<std::thread::id> m_threads;
};

class ItemPictures : public testing::Test {
protected:
    void SetUp() override {
        temp.mkdir("Folder");
        gfx::Surface picture(2000, 1000);
        ASSERT_TRUE(gfx::write_image_file(picture, temp / "Folder/face.png", gfx::ImageFormat::png));
        // The folders are set directly instead of through `read_folder`, so the shelf holds just
        // the items a test adds. A bare image name is then found in the item's own folder:
        // "face.png" of item "Folder" becomes Folder/face.png under `temp`.
        writable(shelf).folder() = temp.path();
        writable(shelf).list_folder() = temp.path();
    }

    // A folder item showing `image`, loaded into the shelf; its index.
    int add_item(const std::string& name, const std::string& image) {
        shelf::CHoldBind item(&shelf);
        item.set_name(name);
        item.set_image(image);
        item.set_guid(name);
        writable(shelf).items().push_back(std::move(item));
        // Called on the element in the shelf, not on the local item that was moved from, so the
        // request belongs to the item that `install_pictures` will look through. The caller gets
        // an index because a later `push_back` may move the elements and leave a reference
        // dangling.
        writable(shelf).items().back().load_image();
        return static_cast<int>(shelf.items().size()) - 1;
    }

    // Measures the width an item has without a picture, on an item that never enters the shelf, so
    // the tests need no fixed number for it.
    double plain_width() {
        shelf::CHoldBind plain(&shelf);
        plain.load_image();
        return plain.width();
    }

    // The order matters: members are destroyed from the last to the first, so the shelf goes
    // before the window it points to, and the window before the folder.
    testing_support::TempFolder temp;
    NoticedWindow window;
    shelf::CHoldTana shelf{&window};
};

TEST_F(ItemPictures, ComeAfterTheirNoticeAtTheSizeTheHeaderGave) {
    DecodingThreads decoding;
    const int index = add_item("Folder", "face.png");
    const shelf::CHoldBind& item = shelf.item(index);
    // The size, and so the layout and what is saved, is there at once.
    EXPECT_DOUBLE_EQ(item.width(), 300);
    // The 2000 x 1000 picture is fitted to a width of 300, and its height follows as 300 * 1000 /
    // 2000 = 150.
    EXPECT_DOUBLE_EQ(item.height(), 150);
    EXPECT_EQ(item.image_path(), temp / "Folder/face.png");
    // A picture on its way shows as this pair: `has_picture()` is already true while
    // `image_object()` is still null. Code that draws must test the object, not `has_picture()`.
    EXPECT_EQ(item.image_object(), nullptr);
    EXPECT_TRUE(item.has_picture());

    gfx::wait_for_decodes();
    EXPECT_EQ(window.notices.load(), 1);
    EXPECT_EQ(item.image_object(), nullptr) << "only the window's thread puts it in";
    ASSERT_TRUE(shelf.install_pictures());
    ASSERT_NE(item.image_object(), nullptr);
    EXPECT_EQ(item.image_object()->width(), 300);
    EXPECT_EQ(item.image_object()->height(), 150);
    // A ticket other than 0 stands for a result still expected. Installing sets it back to 0, so
    // the second call below finds nothing to do and returns false.
    EXPECT_EQ(item.picture_ticket(), 0u);
    EXPECT_FALSE(shelf.install_pictures()) << "each picture is put in once";

    const std::set<std::thread::id> threads = decoding.threads();
    // Checked first because the count below would also be 0 if no decode had been recorded at all.
    EXPECT_FALSE(threads.empty());
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << "the window's thread decoded a picture";
}

TEST_F(ItemPictures, OfAnEarlierLoadOrARemovedItemAreDropped) {
    const std::string face = temp / "Folder/face.png";
    for (const char* name : {"Folder", "Other", "Gone"}) {
        const int index = add_item(name, face);
        ASSERT_TRUE(shelf.item(index).has_picture()) << name;
    }
    // A reload while they are decoded: the same items come again.
    shelf.clear_items();
    const int again = add_item("Folder", "face.png");
    const int removed = add_item("Gone", face);
    ASSERT_TRUE(shelf.item(removed).has_picture());
    // The erased item is the last one, so `again` still points to the item it was returned for.
    writable(shelf).items().erase(writable(shelf).items().begin() + removed);

    gfx::wait_for_decodes();
    // Three requests before the clearing and two after it make five. A notice comes for a dropped
    // picture too; whether a result still has an owner is decided only in `install_pictures`.
    EXPECT_EQ(window.notices.load(), 5);
    ASSERT_TRUE(shelf.install_pictures());
    ASSERT_EQ(shelf.items().size(), 1u);
    EXPECT_NE(shelf.item(again).image_object(), nullptr);
    EXPECT_EQ(shelf.item(again).picture_ticket(), 0u);
    // A picture asked for again replaces the one asked for first.
    writable(shelf).items()[0].load_image();
    const std::uint64_t first = shelf.items()[0].picture_ticket();
    writable(shelf).items()[0].load_image();
    // A new request draws a new ticket, so the result that carries the first one no longer matches
    // the item and is dropped.
    EXPECT_NE(shelf.items()[0].picture_ticket(), first);
    gfx::wait_for_decodes();
    EXPECT_TRUE(shelf.install_pictures());
    EXPECT_EQ(shelf.items()[0].picture_ticket(), 0u);
    // A result without an owner is dropped silently and is not reported as an unreadable picture.
    EXPECT_TRUE(window.unreadable_pictures.empty());
}

TEST_F(ItemPictures, ThatFailToDecodeAreToldOnTheWindowsThreadAndKeepTheOldSize) {
    // A header declaring 16000 x 16000: the size is known, the decoder
    // refuses the picture.
    std::string bytes;
    ASSERT_TRUE(platform::fs::read_file(temp / "Folder/face.png", bytes, platform::fs::FinalLink::follow,
                                        platform::fs::kMostPictureBytes));
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end. 0x3e80 is 16000.
    const std::string huge("\x00\x00\x3e\x80\x00\x00\x3e\x80", 8);
    // In a PNG the width and height start at byte 16, after 8 bytes of signature, 4 of chunk
    // length and 4 of chunk type. Replacing 8 bytes changes both and leaves the rest of the file
    // as it was.
    temp.write("Folder/cut.png", bytes.replace(16, 8, huge));
    temp.write("Folder/none.png", "not a picture");

    const int cut = add_item("Folder", "cut.png");
    // This item is named "Other", so it needs the full path: a bare name would be looked for in
    // another folder.
    const int none = add_item("Other", temp / "Folder/none.png");
    // A file that tells no size is refused at once, as before.
    ASSERT_EQ(window.unreadable_pictures.size(), 1u);
    EXPECT_EQ(window.unreadable_pictures[0], temp / "Folder/none.png");
    EXPECT_FALSE(shelf.item(none).has_picture());

    const shelf::CHoldBind& item = shelf.item(cut);
    EXPECT_DOUBLE_EQ(item.width(), item.height());
    // Together with the line above this shows that the declared square is in use: the width equals
    // the height and is not the width of an item without a picture.
    EXPECT_NE(item.width(), plain_width());
    gfx::wait_for_decodes();
    EXPECT_EQ(window.unreadable_pictures.size(), 1u) << "told only by the window's thread";
    // True means that the shelf has changed and needs drawing, not that a picture was put in.
    EXPECT_TRUE(shelf.install_pictures()) << "the item is drawn again at its old size";
    ASSERT_EQ(window.unreadable_pictures.size(), 2u);
    EXPECT_EQ(window.unreadable_pictures[1], temp / "Folder/cut.png");
    EXPECT_EQ(item.image_object(), nullptr);
    EXPECT_FALSE(item.has_picture());
    EXPECT_TRUE(item.image_path().empty());
    // The size of an item without its picture, as a refused picture leaves it.
    EXPECT_DOUBLE_EQ(item.width(), plain_width());
}

// Books whose spines come from the picture thread: a folder "book" of a
// shown folder, opened by a shelf with a window and, for comparison, by
// one without.
class BookSpines : public testing::Test {
protected:
    void SetUp() override {
        // Two folders with the same content, because opening a book can rewrite its spine picture
        // or remove spine.spi, and the second shelf would then read what the first had left.
        // "book" has a spine.spi and opens as a book; "binder" has none.
        for (testing_support::TempFolder* shown : {&temp, &twin}) {
            shown->mkdir("book");
            shown->mkdir("binder");
            shown->write("book/spine.spi", "\r\n");
        }
    }

    // The same spine picture in both shown folders.
    void spine(const std::string& name, const std::string& bytes) {
        temp.write("book/" + name, bytes);
        twin.write("book/" + name, bytes);
    }

    static std::string jpeg(int width, int height) {
        gfx::Surface picture(width, height);
        picture.clear(gfx::make_color(30, 90, 160));
        std::string bytes;
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this function
        // has to return a string.
        EXPECT_TRUE(gfx::encode_image(picture, gfx::ImageFormat::jpeg, 80, bytes));
        return bytes;
    }

    // The result is a reference into the shelf's items and is good only until they are replaced,
    // as by another `read_folder`. With an unknown name the test is marked as failed and goes on
    // with the first item, so the shelf must not be empty.
    static const shelf::CHoldBind& named(const shelf::CHoldTana& tana, const std::string& name) {
        for (const shelf::CHoldBind& item : tana.items())
            if (item.name() == name) return item;
        ADD_FAILURE() << "no item " << name;
        return tana.items().front();
    }

    // Each item's place and size, as the layout and a save see them.
    static std::string layout(const shelf::CHoldTana& tana) {
        // Uses names and not paths, since the two shelves compared stand in different folders. One
        // line per item lets a failed comparison show which item differs.
        std::string out;
        for (const shelf::CHoldBind& item : tana.items())
            out += item.name() + " " + std::to_string(item.dan()) + " " + std::to_string(item.pos_x()) + " " +
                   std::to_string(item.width()) + "x" + std::to_string(item.height()) + " book " +
                   std::to_string(item.is_book()) + "\n";
        return out;
    }

    testing_support::TempFolder temp;
    testing_support::TempFolder twin;
    NoticedWindow window;
    shelf::CHoldTana shelf{&window};
    shelf::CHoldTana without_window;
};

TEST_F(BookSpines, ALargeSpineStandsAtOnceAndComesInDecodedElsewhereKeepingTheOriginal) {
    const std::string original = jpeg(3000, 600);
    spine("spine.jpg", original);
    without_window.read_folder(twin.path());

    // Starts after the shelf without a window has read its folder, so that whatever it decodes on
    // this thread is not recorded.
    DecodingThreads decoding;
    shelf.read_folder(temp.path());
    const shelf::CHoldBind& book = named(shelf, "book");
    EXPECT_EQ(layout(shelf), layout(without_window)) << "the layout waits for no picture";
    EXPECT_EQ(book.is_book(), 1);
    EXPECT_TRUE(book.has_spine());
    EXPECT_EQ(book.spine_surface(), nullptr);
    EXPECT_TRUE(decoding.threads().empty()) << "a picture was decoded while the folder was read";

    gfx::wait_for_decodes();
    EXPECT_EQ(book.spine_surface(), nullptr) << "only the window's thread puts it in";
    EXPECT_EQ(temp.read("book/spine.jpg"), original) << "the files change only when the picture comes in";
    EXPECT_FALSE(platform::fs::exists(temp / "book/spine_org.jpg"));
    ASSERT_TRUE(shelf.install_pictures());
    ASSERT_NE(book.spine_surface(), nullptr);
    // 3000 x 600 reduced to a width of 900 is a factor of 0.3, which gives the height 180.
    EXPECT_EQ(book.spine_surface()->width(), 900);
    EXPECT_EQ(book.spine_surface()->height(), 180);
    // The middle of the 900 x 180 picture, compared with the spine that the other shelf made from
    // the same file.
    EXPECT_EQ(book.spine_surface()->pixel(450, 90), named(without_window, "book").spine_surface()->pixel(450, 90));
    // `spine_ticket()` is asked only when the item has extras. Either having none or a ticket of 0
    // means that no spine is awaited.
    EXPECT_FALSE(book.has_extras() && book.spine_ticket() != 0);
    EXPECT_EQ(layout(shelf), layout(without_window));
    EXPECT_EQ(decoding.threads().count(std::this_thread::get_id()), 0u) << "the window's thread decoded a picture";

    // Kept as found, reduced in its place: as the shelf without a window
    // leaves it.
    EXPECT_EQ(temp.read("book/spine_org.jpg"), original);
    EXPECT_FALSE(platform::fs::exists(temp / "book/spine.jpg"));
    // The JPEG is kept under another name and the reduced spine is a PNG, which must equal, byte
    // for byte, the one written without a window.
    EXPECT_EQ(temp.read("book/spine.png"), twin.read("book/spine.png"));
}

TEST_F(BookSpines, ASpineThatFailsMakesABinderWhenItsResultComesAndAStaleOneDoesNothing) {
    // A picture whose header is whole and whose pixels are damaged.
    std::string cut;
    ASSERT_TRUE(gfx::encode_image(gfx::Surface(300, 900), gfx::ImageFormat::png, 80, cut));
    // Keeps the 8 bytes of signature and the 25 of the header chunk (4 length, 4 type, 13 data, 4
    // checksum), so the size can still be read.
    cut.resize(33);
    // An IDAT chunk announcing 0x10 = 16 bytes, followed by 20 filler bytes: 16 taken as pixel
    // data and 4 where the checksum belongs. The file has the right shape and fails only when its
    // pixels are decoded.
    cut += std::string("\x00\x00\x00\x10IDAT", 8) + std::string(20, '\x5a');
    spine("spine.png", cut);
    without_window.read_folder(twin.path());
    ASSERT_EQ(named(without_window, "book").is_book(), 0);

    shelf.read_folder(temp.path());
    // The header could be read, so the folder stands as a book for now, while the shelf without a
    // window has already made it a binder.
    EXPECT_EQ(named(shelf, "book").is_book(), 1);
    gfx::wait_for_decodes();
    EXPECT_TRUE(platform::fs::exists(temp / "book/spine.spi")) << "nothing is removed before the result comes in";
    EXPECT_EQ(named(shelf, "book").is_book(), 1);
    ASSERT_TRUE(shelf.install_pictures());
    EXPECT_EQ(named(shelf, "book").is_book(), 0);
    EXPECT_FALSE(named(shelf, "book").has_spine());
    EXPECT_FALSE(platform::fs::exists(temp / "book/spine.spi"));
    EXPECT_EQ(temp.read("book/spine.png"), cut) << "the picture stays";
    // Standing as the book did, at the size it has without its picture.
    EXPECT_DOUBLE_EQ(named(shelf, "book").width(), named(without_window, "book").width());
    EXPECT_DOUBLE_EQ(named(shelf, "book").height(), named(without_window, "book").height());

    // A reload while a failing spine is decoded: its result is of the
    // earlier load and is dropped, the picture of the reload comes in.
    temp.write("book/spine.spi", "\r\n");
    // Asks for the damaged picture, which is still in the folder. spine.spi had to be written
    // again first, because the failure above removed it.
    shelf.read_folder(temp.path());
    ASSERT_TRUE(named(shelf, "book").has_spine());
    ASSERT_TRUE(gfx::write_image_file(gfx::Surface(300, 900), temp / "book/spine.png", gfx::ImageFormat::png));
    shelf.read_folder(temp.path());
    gfx::wait_for_decodes();
    ASSERT_TRUE(shelf.install_pictures());
    EXPECT_EQ(named(shelf, "book").is_book(), 1);
    EXPECT_NE(named(shelf, "book").spine_surface(), nullptr);
    // Had the earlier load's failure been applied, it would have removed this file and turned the
    // book into a binder.
    EXPECT_TRUE(platform::fs::exists(temp / "book/spine.spi"));
    EXPECT_FALSE(shelf.install_pictures());
}

TEST_F(BookSpines, ASpineTooLargeToDecodeIsRefusedAtOnceAsWithoutAWindow) {
    spine("spine.png", testing_support::png_declaring(16000, 16000));
    without_window.read_folder(twin.path());
    DecodingThreads decoding;
    shelf.read_folder(temp.path());
    EXPECT_EQ(layout(shelf), layout(without_window));
    // An item's picture declaring the same size keeps its place until the decoder refuses it. A
    // spine is judged while the folder is read, so the book is a binder and spine.spi is gone
    // before any waiting.
    EXPECT_EQ(named(shelf, "book").is_book(), 0);
    EXPECT_FALSE(platform::fs::exists(temp / "book/spine.spi"));
    gfx::wait_for_decodes();
    EXPECT_TRUE(decoding.threads().empty()) << "refused by its header, never decoded";
}

TEST_F(BookSpines, MakeBookAndMakeBinderWithTheSpineOnItsWay) {
    shelf.read_folder(temp.path());
    // The items lie in one block, so the distance from its start is the index. It is worked out
    // anew at each call.
    const auto index = [&](const char* name) { return static_cast<int>(&named(shelf, name) - shelf.items().data()); };
    ASSERT_EQ(shelf.make_book(index("binder")), shelf::CHoldTana::BookChange::done);
    // Held through all the calls below, so `make_book`, `make_binder` and `install_pictures` must
    // change the item where it stands and not replace it.
    const shelf::CHoldBind& made = named(shelf, "binder");
    EXPECT_EQ(made.is_book(), 1);
    EXPECT_TRUE(made.has_spine());
    EXPECT_GT(made.width(), 0);
    // Made a binder again before the picture comes: it stays a binder.
    ASSERT_EQ(shelf.make_binder(index("binder")), shelf::CHoldTana::BookChange::done);
    gfx::wait_for_decodes();
    // The return value is left open; what counts is that the spine asked for while it was a book
    // does not come back to the binder.
    shelf.install_pictures();
    EXPECT_EQ(made.is_book(), 0);
    EXPECT_EQ(made.spine_surface(), nullptr);
    ASSERT_EQ(shelf.make_book(index("binder")), shelf::CHoldTana::BookChange::done);
    gfx::wait_for_decodes();
    ASSERT_TRUE(shelf.install_pictures());
    EXPECT_NE(made.spine_surface(), nullptr);
}

TEST_F(BookSpines, LargeSpinesAreRewrittenOnePerTurnOfTheWindowsQueue) {
    const std::string original = jpeg(2000, 400);
    // Makes "binder" open as a book too, so two large spines are waiting at once.
    temp.write("binder/spine.spi", "\r\n");
    for (const char* book : {"book", "binder"}) temp.write(std::string(book) + "/spine.jpg", original);
    shelf.read_folder(temp.path());
    gfx::wait_for_decodes();
    const int notices = window.notices.load();
    ASSERT_TRUE(shelf.install_pictures());
    // Counts the books whose original has been set aside, from 0 to 2. A sum is used because the
    // test does not depend on which book comes first.
    const auto rewritten = [&] {
        return static_cast<int>(platform::fs::exists(temp / "book/spine_org.jpg")) +
               static_cast<int>(platform::fs::exists(temp / "binder/spine_org.jpg"));
    };
    EXPECT_EQ(rewritten(), 1);
    // With a spine left over, `install_pictures` sends the notice itself, although nothing new was
    // decoded. A window must therefore answer each notice with another call, or the remaining
    // spine would never come in.
    EXPECT_EQ(window.notices.load(), notices + 1) << "the window is told of the one left";
    ASSERT_TRUE(shelf.install_pictures());
    EXPECT_EQ(rewritten(), 2);
    EXPECT_NE(named(shelf, "book").spine_surface(), nullptr);
    EXPECT_NE(named(shelf, "binder").spine_surface(), nullptr);
    EXPECT_FALSE(shelf.install_pictures());
}

}  // namespace
