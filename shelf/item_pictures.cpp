// Items' pictures decoded on the picture thread: a load reads only each
// picture's declared size (so the layout and what is saved are the same as
// with the picture), and the pictures come in later through the window's
// queue. A picture of an earlier load, or of an item removed meanwhile, is
// dropped: the load's generation and the item's ticket must still match.
// The same road serves the items' own pictures, the books' spines and the
// picture icons of launch bookends.
#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gfx/picture_decodes.h"
#include "shelf/shelf.h"

namespace shelf {

namespace gfx = platform::gfx;

// What a decode is for, and what its result needs when it comes in.
struct CHoldTana::PendingPicture {
    enum class Use { image, spine, picture_icon };
    Use use = Use::image;
    std::string path;
    bool whole = false;  // an item's picture kept as decoded (a GIF)
    ItemSize size_before;
    ItemSize size_now;
    std::optional<SpineArrival> spine;
};

// Shared with the picture thread's requests, so a result may come in after
// the shelf is gone.
struct CHoldTana::PictureInbox {
    struct Ready {
        std::uint64_t generation = 0;
        std::uint64_t ticket = 0;
        PendingPicture pending;
        gfx::DecodedPicture picture;
    };
    std::mutex mutex;
    std::vector<Ready> ready;
};

std::uint64_t CHoldTana::queue_decode(gfx::PictureRequest request, PendingPicture pending,
                                      std::function<void()> notice) {
    if (!m_picture_inbox) m_picture_inbox = std::make_shared<PictureInbox>();
    const std::uint64_t ticket = ++m_last_picture_ticket;
    gfx::decode_later(std::move(request), [inbox = m_picture_inbox, generation = m_picture_generation, ticket,
                                           pending = std::move(pending),
                                           notice = std::move(notice)](gfx::DecodedPicture done) mutable {
        {
            std::lock_guard<std::mutex> lock(inbox->mutex);
            inbox->ready.push_back(PictureInbox::Ready{generation, ticket, std::move(pending), std::move(done)});
        }
        if (notice) notice();
    });
    return ticket;
}

std::uint64_t CHoldTana::request_picture(const std::string& path, bool whole, int fit_side, ItemSize size_before,
                                         ItemSize size_now, std::function<void()> notice) {
    gfx::PictureRequest request;
    request.path = path;
    if (!whole) {
        request.fit_side = fit_side;
        request.keep_width = std::max(1, static_cast<int>(size_now.width + 0.5));
        request.keep_height = std::max(1, static_cast<int>(size_now.height + 0.5));
    }
    PendingPicture pending;
    pending.use = PendingPicture::Use::image;
    pending.path = path;
    pending.whole = whole;
    pending.size_before = size_before;
    pending.size_now = size_now;
    return queue_decode(std::move(request), std::move(pending), std::move(notice));
}

std::uint64_t CHoldTana::request_spine(gfx::PictureRequest request, SpineArrival arrival,
                                       std::function<void()> notice) {
    PendingPicture pending;
    pending.use = PendingPicture::Use::spine;
    pending.path = request.path;
    pending.spine = std::move(arrival);
    return queue_decode(std::move(request), std::move(pending), std::move(notice));
}

namespace {

// The largest side a picture icon is kept at.
constexpr int kPictureIconSide = 128;

void put_in_picture_icon(CHoldBind& item, gfx::DecodedPicture& picture) {
    ItemDrawing& d = item.drawing();
    d.picture_icon_ticket = 0;
    if (!picture.surface) {
        // A picture that does not load is not tried again every frame.
        d.target_kind = store::FileKind::document;
        return;
    }
    d.picture_icon = std::make_unique<gfx::Surface>(std::move(*picture.surface));
}

}  // namespace

void CHoldTana::request_picture_icon(CHoldBind& item, const std::string& path, int background) {
    ItemDrawing& d = item.drawing();
    if (d.picture_icon || d.picture_icon_ticket != 0) return;
    gfx::PictureRequest request;
    request.path = path;
    request.fit_side = kPictureIconSide;
    request.background = static_cast<gfx::Color>(background);
    std::function<void()> notice = m_wind ? m_wind->picture_ready_notice() : nullptr;
    if (!notice) {
        gfx::DecodedPicture picture = gfx::decode_now(request);
        put_in_picture_icon(item, picture);
        return;
    }
    PendingPicture pending;
    pending.use = PendingPicture::Use::picture_icon;
    pending.path = path;
    d.picture_icon_ticket = queue_decode(std::move(request), std::move(pending), std::move(notice));
}

bool CHoldTana::install_pictures() {
    if (!m_picture_inbox) return false;
    std::vector<PictureInbox::Ready> ready;
    {
        std::lock_guard<std::mutex> lock(m_picture_inbox->mutex);
        ready.swap(m_picture_inbox->ready);
    }
    bool changed = false;
    // Writing a reduced spine (a copy of the picture as found and the
    // reduced one) takes a good part of a frame: one is written per turn
    // of the window's queue, the rest wait for the next.
    bool rewrote = false;
    for (std::size_t next = 0; next < ready.size(); ++next) {
        PictureInbox::Ready& one = ready[next];
        if (one.generation != m_picture_generation) continue;
        const PendingPicture& pending = one.pending;
        const bool rewrites = pending.spine && pending.spine->reduce && one.picture.surface;
        if (rewrites && rewrote) {
            {
                std::lock_guard<std::mutex> lock(m_picture_inbox->mutex);
                m_picture_inbox->ready.insert(m_picture_inbox->ready.begin(),
                                              std::make_move_iterator(ready.begin() + static_cast<long>(next)),
                                              std::make_move_iterator(ready.end()));
            }
            if (std::function<void()> notice = m_wind ? m_wind->picture_ready_notice() : nullptr) notice();
            break;
        }
        const auto is_for = [&](const CHoldBind& candidate) {
            switch (pending.use) {
            case PendingPicture::Use::image: return candidate.picture_ticket() == one.ticket;
            case PendingPicture::Use::spine: return candidate.has_extras() && candidate.spine_ticket() == one.ticket;
            case PendingPicture::Use::picture_icon:
                return candidate.has_extras() && candidate.drawing().picture_icon_ticket == one.ticket;
            }
            return false;
        };
        const auto found = std::find_if(m_items.begin(), m_items.end(), is_for);
        if (found == m_items.end()) continue;
        CHoldBind& item = *found;
        changed = true;
        if (pending.use == PendingPicture::Use::spine) {
            rewrote = rewrote || rewrites;
            finish_spine(static_cast<int>(found - m_items.begin()), *pending.spine, one.picture);
            continue;
        }
        if (pending.use == PendingPicture::Use::picture_icon) {
            put_in_picture_icon(item, one.picture);
            continue;
        }
        item.set_picture_ticket(0);
        if (!one.picture.image) {
            // As a picture refused while loading: the item keeps the size it
            // had without it.
            if (item.width() == pending.size_now.width && item.height() == pending.size_now.height) {
                item.take_size(pending.size_before.width, pending.size_before.height);
            }
            item.image_path().clear();
            if (m_wind) m_wind->report_unreadable_picture(pending.path);
            continue;
        }
        item.set_image_is_gif(pending.whole ? 1 : 0);
        item.set_image_object(std::make_unique<gfx::Image>(std::move(*one.picture.image)));
    }
    return changed;
}

}  // namespace shelf
