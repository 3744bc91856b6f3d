// Items' pictures decoded on the picture thread: a load reads only each
// picture's declared size (so the layout and what is saved are the same as
// with the picture), and the pictures come in later through the window's
// queue. A picture of an earlier load, or of an item removed meanwhile, is
// dropped: the load's generation and the item's ticket must still match.
#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gfx/picture_decodes.h"
#include "shelf/shelf.h"

namespace shelf {

namespace {

struct ReadyPicture {
    std::uint64_t generation = 0;
    std::uint64_t ticket = 0;
    std::string path;
    bool whole = false;
    CHoldTana::ItemSize size_before;
    CHoldTana::ItemSize size_now;
    platform::gfx::DecodedPicture picture;
};

}  // namespace

// Shared with the picture thread's requests, so a result may come in after
// the shelf is gone.
struct CHoldTana::PictureInbox {
    std::mutex mutex;
    std::vector<ReadyPicture> ready;
};

std::uint64_t CHoldTana::request_picture(const std::string& path, bool whole, int fit_side, ItemSize size_before,
                                         ItemSize size_now, std::function<void()> notice) {
    if (!m_picture_inbox) m_picture_inbox = std::make_shared<PictureInbox>();
    const std::uint64_t ticket = ++m_last_picture_ticket;
    platform::gfx::PictureRequest request;
    request.path = path;
    if (!whole) {
        request.fit_side = fit_side;
        request.keep_width = std::max(1, static_cast<int>(size_now.width + 0.5));
        request.keep_height = std::max(1, static_cast<int>(size_now.height + 0.5));
    }
    platform::gfx::decode_later(
        std::move(request), [inbox = m_picture_inbox, generation = m_picture_generation, ticket, path, whole,
                             size_before, size_now, notice = std::move(notice)](platform::gfx::DecodedPicture done) {
            {
                std::lock_guard<std::mutex> lock(inbox->mutex);
                inbox->ready.push_back(
                    ReadyPicture{generation, ticket, path, whole, size_before, size_now, std::move(done)});
            }
            if (notice) notice();
        });
    return ticket;
}

bool CHoldTana::install_pictures() {
    if (!m_picture_inbox) return false;
    std::vector<ReadyPicture> ready;
    {
        std::lock_guard<std::mutex> lock(m_picture_inbox->mutex);
        ready.swap(m_picture_inbox->ready);
    }
    bool installed = false;
    for (ReadyPicture& one : ready) {
        if (one.generation != m_picture_generation) continue;
        CHoldBind* item = nullptr;
        for (CHoldBind& candidate : m_items) {
            if (candidate.picture_ticket() == one.ticket) {
                item = &candidate;
                break;
            }
        }
        if (!item) continue;
        item->set_picture_ticket(0);
        if (!one.picture.image) {
            // As a picture refused while loading: the item keeps the size it
            // had without it.
            if (item->width() == one.size_now.width && item->height() == one.size_now.height) {
                item->set_width(one.size_before.width);
                item->set_height(one.size_before.height);
            }
            item->image_path().clear();
            if (m_wind) m_wind->report_unreadable_picture(one.path);
            continue;
        }
        item->set_image_is_gif(one.whole ? 1 : 0);
        item->set_image_object(std::make_unique<platform::gfx::Image>(std::move(*one.picture.image)));
        installed = true;
    }
    return installed;
}

}  // namespace shelf
