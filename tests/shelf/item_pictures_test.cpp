// Items' pictures decoded on the picture thread and put in by the window's
// thread when their notice comes.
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
#include "tests/support/shelf_access.h"
#include "tests/support/temp_folder.h"

namespace {

namespace gfx = platform::gfx;

// A window told of decoded pictures, as the program's window is by its queue.
class NoticedWindow : public shelf_testing::ScriptedWindow {
public:
    std::atomic<int> notices{0};
    std::function<void()> picture_ready_notice() override {
        return [this] { ++notices; };
    }
};

// Records the threads that decode pictures while it lives.
class DecodingThreads {
public:
    DecodingThreads() {
        gfx::set_decode_observer([this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_threads.insert(std::this_thread::get_id());
        });
    }
    ~DecodingThreads() { gfx::set_decode_observer({}); }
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
        writable(shelf).items().back().load_image();
        return static_cast<int>(shelf.items().size()) - 1;
    }

    double plain_width() {
        shelf::CHoldBind plain(&shelf);
        plain.load_image();
        return plain.width();
    }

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
    EXPECT_DOUBLE_EQ(item.height(), 150);
    EXPECT_EQ(item.image_path(), temp / "Folder/face.png");
    EXPECT_EQ(item.image_object(), nullptr);
    EXPECT_TRUE(item.has_picture());

    gfx::wait_for_decodes();
    EXPECT_EQ(window.notices.load(), 1);
    EXPECT_EQ(item.image_object(), nullptr) << "only the window's thread puts it in";
    ASSERT_TRUE(shelf.install_pictures());
    ASSERT_NE(item.image_object(), nullptr);
    EXPECT_EQ(item.image_object()->width(), 300);
    EXPECT_EQ(item.image_object()->height(), 150);
    EXPECT_EQ(item.picture_ticket(), 0u);
    EXPECT_FALSE(shelf.install_pictures()) << "each picture is put in once";

    const std::set<std::thread::id> threads = decoding.threads();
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
    writable(shelf).items().erase(writable(shelf).items().begin() + removed);

    gfx::wait_for_decodes();
    EXPECT_EQ(window.notices.load(), 5);
    ASSERT_TRUE(shelf.install_pictures());
    ASSERT_EQ(shelf.items().size(), 1u);
    EXPECT_NE(shelf.item(again).image_object(), nullptr);
    EXPECT_EQ(shelf.item(again).picture_ticket(), 0u);
    // A picture asked for again replaces the one asked for first.
    writable(shelf).items()[0].load_image();
    const std::uint64_t first = shelf.items()[0].picture_ticket();
    writable(shelf).items()[0].load_image();
    EXPECT_NE(shelf.items()[0].picture_ticket(), first);
    gfx::wait_for_decodes();
    EXPECT_TRUE(shelf.install_pictures());
    EXPECT_EQ(shelf.items()[0].picture_ticket(), 0u);
    EXPECT_TRUE(window.unreadable_pictures.empty());
}

TEST_F(ItemPictures, ThatFailToDecodeAreToldOnTheWindowsThreadAndKeepTheOldSize) {
    // A header declaring 16000 x 16000: the size is known, the decoder
    // refuses the picture.
    std::string bytes;
    ASSERT_TRUE(platform::fs::read_file(temp / "Folder/face.png", bytes, platform::fs::FinalLink::follow,
                                        platform::fs::kMostPictureBytes));
    const std::string huge("\x00\x00\x3e\x80\x00\x00\x3e\x80", 8);
    temp.write("Folder/cut.png", bytes.replace(16, 8, huge));
    temp.write("Folder/none.png", "not a picture");

    const int cut = add_item("Folder", "cut.png");
    const int none = add_item("Other", temp / "Folder/none.png");
    // A file that tells no size is refused at once, as before.
    ASSERT_EQ(window.unreadable_pictures.size(), 1u);
    EXPECT_EQ(window.unreadable_pictures[0], temp / "Folder/none.png");
    EXPECT_FALSE(shelf.item(none).has_picture());

    const shelf::CHoldBind& item = shelf.item(cut);
    EXPECT_DOUBLE_EQ(item.width(), item.height());
    EXPECT_NE(item.width(), plain_width());
    gfx::wait_for_decodes();
    EXPECT_EQ(window.unreadable_pictures.size(), 1u) << "told only by the window's thread";
    EXPECT_FALSE(shelf.install_pictures());
    ASSERT_EQ(window.unreadable_pictures.size(), 2u);
    EXPECT_EQ(window.unreadable_pictures[1], temp / "Folder/cut.png");
    EXPECT_EQ(item.image_object(), nullptr);
    EXPECT_FALSE(item.has_picture());
    EXPECT_TRUE(item.image_path().empty());
    // The size of an item without its picture, as a refused picture leaves it.
    EXPECT_DOUBLE_EQ(item.width(), plain_width());
}

}  // namespace
