// Book-type folders: the marker "spine.spi", the spine picture, the
// description "spine.txt", the conversions between binder and book, and the
// choice of the cover file.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/fs/fs.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/image_encoder.h"
#include "platform/text/codec.h"
#include "shelf/detail/spine_description.h"
#include "shelf/shelf.h"
#include "store/text_helpers.h"

namespace shelf {

namespace {

namespace fs = platform::fs;
namespace gfx = platform::gfx;

// Largest width and height in pixels kept for a spine picture. A larger one is reduced on disk by
// refresh_spine; the default spine, 900 high, just fits.
constexpr int kSpineLimit = 900;
constexpr std::string_view kMarkerName = "spine.spi";
constexpr std::string_view kDescriptionName = "spine.txt";
constexpr std::string_view kReducedName = "spine.png";

using detail::spine::description_lines;
using detail::spine::equals_nocase;
using detail::spine::is_known_keyword_line;
using detail::spine::parse_description;
using detail::spine::starts_with_nocase;

std::string extension_of(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

// "%6.1f" in the "C" locale: the file is read by every copy of the program,
// whatever language its user's desktop speaks.
std::string format_real(double v) { return store::fixed_text(v, 1, 6); }

bool read_description(const std::string& folder, std::vector<std::string>& lines) {
    std::string content;
    // Its kept lines are written back: a link's target is never read for them.
    if (!fs::is_file(folder + std::string(kDescriptionName)) ||
        !fs::read_file(folder + std::string(kDescriptionName), content, fs::FinalLink::refuse))
        return false;
    lines = description_lines(content);
    return true;
}

// The first entry of the folder listing named "spine" with a picture
// extension; empty when there is none.
std::string find_spine_picture(const std::string& folder) {
    static constexpr std::string_view extensions[] = {".png", ".jpg", ".jpeg", ".tif", ".tiff"};
    std::vector<fs::Entry> entries;
    fs::list_folder(folder, entries);
    for (const fs::Entry& e : entries) {
        if (e.is_folder || !starts_with_nocase(e.name, "spine.")) continue;
        const std::string ext = extension_of(e.name);
        if (e.name.size() != 5 + ext.size()) continue;
        for (std::string_view candidate : extensions) {
            if (equals_nocase(ext, candidate)) return e.name;
        }
    }
    return {};
}

// The size a spine picture is kept at: fitted into limit x limit keeping
// its proportion.
gfx::ImageSize kept_size(gfx::ImageSize original, int limit) {
    int w = original.width;
    int h = original.height;
    if (w > limit) {
        h = static_cast<int>(static_cast<double>(h) / w * limit + 0.5);
        w = limit;
    }
    if (h > limit) {
        w = static_cast<int>(static_cast<double>(limit) * w / h + 0.5);
        h = limit;
    }
    return {std::max(w, 1), std::max(h, 1)};
}

// Keeps the picture as found under "spine_org" and puts the reduced one in
// its place as "spine.png". The original is removed only after both copies
// are safely written.
void replace_by_reduced(const std::string& folder, const std::string& found, const std::string& reduced_png) {
    if (reduced_png.empty()) return;
    const std::string original = folder + found;
    const std::string kept = folder + "spine_org" + extension_of(found);
    if (!fs::copy_file(original, kept)) return;
    if (!fs::write_file_atomic(folder + std::string(kReducedName), reduced_png)) return;
    if (found != kReducedName) fs::remove_file(original);
}

}  // namespace

// A plain cloth spine with bands at head and tail, for a shelf without the
// look's own spine picture.
gfx::Surface draw_default_spine() {
    constexpr int w = 90;
    constexpr int h = 900;
    gfx::Surface surface(w, h);
    gfx::Canvas canvas(surface);
    canvas.fill_gradient(gfx::RectF(0, 0, w, h), gfx::make_color(112, 38, 30), gfx::make_color(150, 60, 44),
                         gfx::GradientDirection::horizontal);
    canvas.fill_gradient(gfx::RectF(w / 2.0, 0, w / 2.0, h), gfx::make_color(150, 60, 44), gfx::make_color(96, 30, 24),
                         gfx::GradientDirection::horizontal);
    const gfx::Color gold = gfx::make_color(214, 178, 92);
    for (double y : {40.0, 56.0, h - 62.0, h - 46.0}) canvas.fill_rect(gfx::RectF(6, y, w - 12, 5), gold);
    canvas.frame_rect(gfx::RectF(14, 100, w - 28, h - 200), gold, 2);
    canvas.frame_rect(gfx::RectF(0, 0, w, h), gfx::make_color(60, 18, 14), 2);
    return surface;
}

std::string CHoldTana::item_folder(int index) const {
    if (!valid_index(index)) return {};
    const CHoldBind& item = m_items[static_cast<size_t>(index)];
    std::string folder;
    if (item.item_class() == kClassJumpBookend) {
        folder = !item.link().empty() && item.link()[0] == '/' ? item.link() : m_folder + item.link();
    } else {
        folder = m_folder + item.name();
    }
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

CHoldTana::SpineRefresh CHoldTana::refresh_spine(int index) {
    if (!valid_index(index)) return SpineRefresh::binder;
    CHoldBind& item = m_items[static_cast<size_t>(index)];
    if (item.has_extras()) item.spine_ticket() = 0;
    const std::string folder = item_folder(index);
    const std::string marker = folder + std::string(kMarkerName);
    if (!fs::exists(marker)) {
        item.set_is_book(0);
        return SpineRefresh::binder;
    }
    item.set_is_book(1);
    SpineArrival arrival;
    arrival.folder = folder;
    arrival.found = find_spine_picture(folder);
    // The header tells the size the book stands at, so the layout is the
    // final one before any pixel is decoded; a picture the decoder would
    // refuse by its size is refused now.
    std::optional<gfx::ImageSize> declared;
    if (!arrival.found.empty()) declared = gfx::decodable_size_of_file(folder + arrival.found, kSpineLimit);
    if (!declared) {
        // Without a usable picture the folder is a binder again.
        fs::remove_file(marker);
        item.set_is_book(0);
        return SpineRefresh::binder;
    }
    const gfx::ImageSize kept = kept_size(*declared, kSpineLimit);
    arrival.reduce = declared->width > kSpineLimit || declared->height > kSpineLimit;
    arrival.size_before = {item.width(), item.height()};
    arrival.depth_before = item.spine_depth();
    arrival.title_before = item.title();
    size_from_spine(index, kept);
    arrival.size_now = {item.width(), item.height()};

    gfx::PictureRequest request;
    request.path = folder + arrival.found;
    request.fit_side = kSpineLimit;
    request.keep_width = kept.width;
    request.keep_height = kept.height;
    request.background = gfx::white;
    request.encode_png = arrival.reduce;
    std::function<void()> notice = m_wind ? m_wind->picture_ready_notice() : nullptr;
    if (!notice) {
        gfx::DecodedPicture picture = gfx::decode_now(request);
        finish_spine(index, arrival, picture);
        return item.is_book() ? SpineRefresh::book : SpineRefresh::binder;
    }
    // The picture thread decodes it; the book draws its placeholder until
    // install_pictures puts it in.
    item.set_spine_surface(nullptr);
    item.spine_ticket() = request_spine(std::move(request), std::move(arrival), std::move(notice));
    return SpineRefresh::book;
}

void CHoldTana::finish_spine(int index, const SpineArrival& arrival, gfx::DecodedPicture& picture) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<size_t>(index)];
    if (item.has_extras()) item.spine_ticket() = 0;
    if (!picture.surface) {
        // Without a usable picture the folder is a binder again, standing
        // as it did before it was taken for a book.
        fs::remove_file(arrival.folder + std::string(kMarkerName));
        item.set_is_book(0);
        item.set_spine_surface(nullptr);
        item.spine() = SpineInfo();
        if (item.width() == arrival.size_now.width && item.height() == arrival.size_now.height) {
            item.take_size(arrival.size_before.width, arrival.size_before.height);
            item.set_spine_depth(arrival.depth_before);
            item.take_title(arrival.title_before);
        }
        return;
    }
    if (arrival.reduce) replace_by_reduced(arrival.folder, arrival.found, picture.png);
    item.set_spine_surface(std::make_unique<gfx::Surface>(std::move(*picture.surface)));
}

void CHoldTana::size_from_spine(int index) {
    if (!valid_index(index)) return;
    const gfx::Surface* picture = m_items[static_cast<size_t>(index)].spine_surface();
    size_from_spine(index, picture ? gfx::ImageSize{picture->width(), picture->height()} : gfx::ImageSize{});
}

void CHoldTana::size_from_spine(int index, gfx::ImageSize picture) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<size_t>(index)];
    const Appearance& a = m_appearance;
    std::vector<std::string> lines;
    item.spine() = SpineInfo();
    if (read_description(item_folder(index), lines)) {
        item.spine() = parse_description(lines);
        item.take_size(item.spine().width, item.spine().height);
        item.set_spine_depth(item.spine().depth);
        if (!item.spine().title.empty()) item.take_title(capped(item.spine().title, kCapText));
    } else {
        item.take_size(0, 0);
    }
    const bool with_picture = picture.width > 0 && picture.height > 0;
    if (!(item.width() > 0)) item.take_size(with_picture ? picture.width / 3.0 : a.m_binder_width, item.height());
    if (!(item.height() > 0)) item.take_size(item.width(), with_picture ? picture.height / 3.0 : a.m_binder_height);
    if (item.height() > a.m_binder_height)
        item.take_size(item.width() * (a.m_binder_height / item.height()), a.m_binder_height);
    item.fit_to_tier();
}

CHoldTana::BookChange CHoldTana::make_book(int index) {
    if (!valid_index(index) || m_items[static_cast<size_t>(index)].is_book()) return BookChange::refused;
    const std::string folder = item_folder(index);
    if (!fs::is_folder(folder)) return BookChange::refused;
    if (find_spine_picture(folder).empty()) {
        const std::string picture = folder + std::string(kReducedName);
        const auto status = m_default_spine != nullptr
                                ? gfx::write_image_file(*m_default_spine, picture, gfx::ImageFormat::png)
                                : gfx::write_image_file(draw_default_spine(), picture, gfx::ImageFormat::png);
        if (!status) return BookChange::failed;
    }
    if (!fs::write_file_atomic(folder + std::string(kMarkerName), "\r\n")) return BookChange::failed;
    CHoldBind& item = m_items[static_cast<size_t>(index)];
    item.set_width(0);
    item.set_height(0);
    // A picture the decoder refuses leaves a binder (the marker goes
    // again); the item shows which it became.
    (void)refresh_spine(index);
    item.set_modified(true);
    return BookChange::done;
}

CHoldTana::BookChange CHoldTana::make_binder(int index) {
    if (!valid_index(index)) return BookChange::refused;
    CHoldBind& item = m_items[static_cast<size_t>(index)];
    if (!item.is_book() || item.target_read_only()) return BookChange::refused;
    const std::string marker = item_folder(index) + std::string(kMarkerName);
    if (fs::exists(marker) && !fs::remove_file(marker)) return BookChange::failed;
    // "spine.txt" and the picture stay, so a later make_book brings the
    // same spine back.
    item.spine() = SpineInfo();
    item.spine_ticket() = 0;
    item.set_spine_surface(nullptr);
    item.set_width(m_appearance.m_binder_width);
    item.set_height(m_appearance.m_binder_height);
    item.set_is_book(0);
    item.set_modified(true);
    return BookChange::done;
}

bool CHoldTana::write_spine_txt(int index, std::string* error) {
    if (!valid_index(index) || !m_items[static_cast<size_t>(index)].is_book()) return true;
    const CHoldBind& item = m_items[static_cast<size_t>(index)];
    const std::string folder = item_folder(index);
    std::vector<std::string> old_lines;
    read_description(folder, old_lines);

    std::string out;
    auto line = [&out](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    line(format_real(item.width()));
    line(format_real(item.height()));
    line(format_real(item.spine_depth()));
    line(item.title().substr(0, item.title().find_first_of("\r\n")));
    const SpineInfo& s = item.spine();
    if (!s.cover.empty()) line("yuusen=" + s.cover);
    if (s.lock) line("lock");
    if (s.notitle) line("notitle");
    if (!s.teikei_name.empty()) {
        std::string size =
            "teikei=" + s.teikei_name + "," + std::to_string(s.teikei_number) + "," + format_real(s.teikei_real);
        // The two further values of the free size follow, in the order read.
        if (s.teikei_has_free) size += "," + format_real(s.teikei_free[0]) + "," + format_real(s.teikei_free[1]);
        line(size);
    }
    for (size_t i = 4; i < old_lines.size(); ++i) {
        if (!is_known_keyword_line(old_lines[i])) line(old_lines[i]);
    }
    const fs::Status status = fs::write_file_atomic(folder + std::string(kDescriptionName), out);
    if (!status && error) *error = status.message;
    return static_cast<bool>(status);
}

std::optional<std::string> CHoldTana::find_cover_file(const std::string& folder) {
    std::vector<std::string> lines;
    if (read_description(folder, lines)) {
        const std::string cover = parse_description(lines).cover;
        // Only a file of this folder itself may be the cover.
        const bool plain_name =
            !cover.empty() && cover != "." && cover != ".." && cover.find_first_of("/\\") == std::string::npos;
        if (plain_name && fs::is_file(folder + cover)) {
            return folder + cover;
        }
    }
    static const std::vector<std::string> excluded = {
        "spine",
        platform::text::to_cp932("表紙"),
        platform::text::to_cp932("背表紙"),
        platform::text::to_cp932("裏表紙"),
        platform::text::to_cp932("本カバ"),
        std::string(kOwnName),
    };
    static constexpr std::string_view extensions[] = {".fig", ".pdf",  ".tif", ".tiff", ".jpg", ".jpeg",
                                                      ".png", ".docx", ".doc", ".kqa",  ".kqb", ".kqc",
                                                      ".kqd", ".dwg",  ".dxf", ".xls",  ".xlsx"};
    std::vector<fs::Entry> entries;
    fs::list_folder(folder, entries);
    std::vector<std::string> names;
    for (const fs::Entry& e : entries) {
        if (e.is_folder) continue;
        const bool skip = std::any_of(excluded.begin(), excluded.end(),
                                      [&](const std::string& p) { return starts_with_nocase(e.name, p); });
        if (!skip) names.push_back(e.name);
    }
    std::sort(names.begin(), names.end());  // byte order
    for (std::string_view ext : extensions) {
        for (const std::string& name : names) {
            if (equals_nocase(extension_of(name), ext)) {
                return folder + name;
            }
        }
    }
    return std::nullopt;
}

}  // namespace shelf
