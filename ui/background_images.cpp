/*
 * Keeps the background picture of the shown folder: loads it for drawing, replaces it, removes it,
 * and saves the former one beside it. set_background and remove_background take the same path:
 * they decode the current haikei.jpg, look for a kept file named after its fingerprint, ask the
 * user if there is none, and let keep_background save it before the current file is touched.
 * Neither of them refreshes the picture on screen; load_folder_background reads the file into the
 * shared background surface, or copies the standard picture there when the file is absent or
 * unreadable.
 */
#include "ui/background_images.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "controls/command_ids.h"
#include "platform/fs/fs.h"
#include "platform/gfx/image.h"
#include "platform/gfx/image_encoder.h"
#include "platform/text/codec.h"
#include "render/image_sources.h"
#include "render/shelf_pictures.h"
#include "render/vmem.h"
#include "shelf/shelf.h"
#include "store/file_helpers.h"
#include "ui/hold_wind.h"

namespace ui {

namespace gfx = platform::gfx;

namespace {

std::string cp932(std::string_view utf8) { return platform::text::to_cp932(utf8); }

// Limit on the renames in keep_background: ten are made, and a name that still differs after the
// tenth ends the loop with a note to the user.
constexpr int kStableNameTries = 10;

// face must already end with '/', because the parts are simply joined.
std::string kept_file(std::string_view face, const std::string& print) {
    return std::string(face) + "haikei_" + print + ".jpg";
}

// Pictures that decode to an empty width or height count as unreadable too, so callers can sample
// and scale without checking for zero.
std::optional<gfx::Surface> load_picture(const std::string& path) {
    std::optional<gfx::Image> image = gfx::Image::decode_file(path);
    if (!image || image->width() <= 0 || image->height() <= 0) return std::nullopt;
    return image->to_surface();
}

// The size a background of w x h is stored at.
void fit_background(int& w, int& h) {
    // Width is limited first and height second, each step scaling the other side: 1600 x 4000
    // becomes 1500 x 3750, then 600 x 1500. The product is taken in long long so that a large side
    // cannot overflow int. Division rounds down, so an extreme shape such as 1 x 4000 ends with
    // width 0, which set_background refuses.
    if (w > kBackgroundLimit) {
        h = static_cast<int>(static_cast<long long>(h) * kBackgroundLimit / w);
        w = kBackgroundLimit;
    }
    if (h > kBackgroundLimit) {
        w = static_cast<int>(static_cast<long long>(w) * kBackgroundLimit / h);
        h = kBackgroundLimit;
    }
}

}  // namespace

// Adds up nine sample pixels by row and by column, giving six sums of three colours, and writes
// the low 24 bits of each as six letters. The result names files on disk, so changing the sample
// points, the folding or the letter order would stop pictures kept earlier from being recognised.
std::string fingerprint(const gfx::Surface& surface) {
    const int w = surface.width();
    const int h = surface.height();
    // Dividing before multiplying fixes the exact sample points: a width of 1503 gives 375, 750
    // and 1125. Below 4 pixels all three fall on 0.
    const int xs[3] = {w / 4, 2 * (w / 4), 3 * (w / 4)};
    const int ys[3] = {h / 4, 2 * (h / 4), 3 * (h / 4)};
    auto at = [&surface](int x, int y) -> std::uint32_t {
        return x < surface.width() && y < surface.height() ? surface.pixel(x, y) & 0xFFFFFFu : 0u;
    };
    std::uint32_t sums[6] = {};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            sums[row] += at(xs[column], ys[row]);
            sums[3 + column] += at(xs[column], ys[row]);
        }
    std::string letters;
    for (std::uint32_t sum : sums) {
        const auto v = static_cast<std::int32_t>(sum);
        // Three 24-bit colours can carry past bit 23, and the carry is added back at the bottom so
        // that it still counts. Nine white pixels give 0x2FFFFFD per sum; adding 2 makes
        // 0x2FFFFFF, whose low 24 bits are written as PPPPPP.
        const auto folded = static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(v >> 24);
        for (int byte = 0; byte < 3; ++byte) {
            const unsigned b = (folded >> (8 * byte)) & 0xFF;
            // The low four bits come first: byte 0x2F is written as PC.
            letters += static_cast<char>('A' + (b & 0xF));
            letters += static_cast<char>('A' + (b >> 4));
        }
    }
    return letters;
}

bool save_surface(const gfx::Surface& surface, std::string_view path) {
    const std::optional<gfx::ImageFormat> format = gfx::format_for_extension(path);
    if (!format || !surface.valid()) return false;
    return gfx::write_image_file(surface, path, *format, 80).ok;
}

std::string background_folder(std::string_view shown_folder) {
    return std::string(shown_folder) + std::string(shelf::kOwnName) + "/face/";
}

std::string background_file(std::string_view shown_folder) { return background_folder(shown_folder) + "haikei.jpg"; }

// ---- the main window's background commands ------------------------------------

void CHoldWind::load_folder_background(const std::string& folder) {
    render::CHoldVmem& background = *pictures().background;
    const std::string path = background_file(folder);
    if (platform::fs::is_file(path) &&
        render::load_file_into_surface(background, path, kBackgroundLimit, render::kVmemWhite)) {
        background.image_flag = 1;
    } else {
        // A missing file is the ordinary case and stays silent; only a file that is there but
        // fails to load is reported.
        if (platform::fs::is_file(path)) report_unreadable_picture(path);
        background.release_image();
        background.image_flag = render::vmem_copy(background, pictures().get(render::ShelfPicture::haikei));
    }
}

void CHoldWind::report_unreadable_picture(const std::string& path) {
    // Only the last path is remembered, so the same file is reported again once another one has
    // failed in between.
    if (path == m_last_unreadable_picture) return;  // told once
    m_last_unreadable_picture = path;
    shelf::MessageBoxRequest note;
    note.title = cp932("イメージ読み込み失敗");
    note.text = "\x81\x79" + path + "\x81\x7a\r\n" + cp932("を読み込めませんでした。");
    message_box(note);
}

// Saves the background being replaced under its fingerprint's name and
// renames it until the name and the picture read back from it agree (a
// JPEG read back may give other pixels). False when it could not be kept.
bool CHoldWind::keep_background(const gfx::Surface& current, const std::string& face) {
    std::string kept = kept_file(face, fingerprint(current));
    if (!save_surface(current, kept)) return false;
    for (int renamings = 0;; ++renamings) {
        std::optional<gfx::Surface> again = load_picture(kept);
        if (!again) return true;
        const std::string settled = kept_file(face, fingerprint(*again));
        if (settled == kept) return true;
        if (renamings == kStableNameTries) {
            shelf::MessageBoxRequest note;
            note.title = cp932("背景ファイルの退避");
            note.text = cp932(
                "今の背景は保存ファイル名が安定しません。\r\n次回の保存でも違う名前の同じファイルができます。\r\nあしか"
                "らず。\r\n\r\n");
            message_box(note);
            return true;
        }
        // The copy under the new name is written before the old one is removed, so a picture is on
        // disk throughout. If this write fails, the copy under the earlier name stays and counts
        // as kept.
        if (!save_surface(*again, settled)) return true;
        platform::fs::remove_file(kept);
        kept = settled;
    }
}

// The three-way question before the current background goes; 6 do not
// keep, 7 keep, 2 cancel.
int CHoldWind::ask_keep_background(std::string_view text_utf8) {
    shelf::MessageBoxRequest question;
    question.type = shelf::BoxType::three_buttons;
    question.title = cp932("背景の変更");
    question.text = cp932(text_utf8);
    // Cancel is the initial choice, the answer on which both callers stop before writing or
    // removing a picture.
    question.initial_choice = controls::kCommandBoxCancel;
    question.first_label = cp932("[保存しない]");
    question.second_label = cp932("[保存する]");
    question.third_label = cp932("[キャンセル]");
    return message_box(question);
}

// Returns 0 when the picture is no usable image or the folders for it are refused or cannot be
// made. 1 does not prove a change: it also comes back when the user cancels or the old background
// could not be kept.
int CHoldWind::set_background(const std::string& picture) {
    if (store::file_kind(picture) != store::FileKind::image) return 0;
    std::optional<gfx::Image> image = gfx::Image::decode_file(picture);
    if (!image || image->width() <= 0 || image->height() <= 0) {
        report_unreadable_picture(picture);
        return 0;
    }
    int w = image->width();
    int h = image->height();
    fit_background(w, h);
    if (w <= 0 || h <= 0) return 0;
    // The new picture is complete in memory before a folder is made or a file replaced, so an
    // unreadable choice leaves the disk as it was.
    const gfx::Surface fresh = image->scaled(w, h).to_surface();

    const std::string& shown = m_tana->folder();
    const std::string data = shown + std::string(shelf::kOwnName);
    if (!platform::fs::is_folder(data)) {
        shelf::MessageBoxRequest question;
        question.type = shelf::BoxType::two_buttons;
        question.title = "PERMISSION (tana)";
        question.text = shown + cp932("\r\nこのフォルダには背景を記録するフォルダー\r\n") + data +
                        cp932("\r\nがありません。作成しますか。");
        if (message_box(question) != shelf::kAnswerOk) return 0;
        if (!store::folder_ready(store::ensure_folder(data))) return 0;
        store::hide_file(data);
    }
    const std::string face = background_folder(shown);
    if (!store::folder_ready(store::ensure_folder(face))) return 0;

    const std::string current_file = face + "haikei.jpg";
    if (platform::fs::is_file(current_file)) {
        std::optional<gfx::Surface> current = load_picture(current_file);
        if (current) {
            const bool already_kept = platform::fs::exists(kept_file(face, fingerprint(*current)));
            // kAnswerYes stands for the first button, do not keep: a file with this fingerprint
            // already exists, so the question is skipped and neither test below stops the
            // replacement.
            const int answer = already_kept ? shelf::kAnswerYes : ask_keep_background("今の背景を変更する前に\r\n\r\n");
            if (answer == shelf::kAnswerCancel) return 1;
            // The old picture is kept before the new one replaces it, so a
            // failed keep never loses it.
            if (answer == shelf::kAnswerNo && !keep_background(*current, face)) return 1;
        }
    }
    save_surface(fresh, current_file);
    return 1;
}

// Does nothing without a current file. Afterwards the next load_folder_background finds no
// haikei.jpg and falls back to the standard picture.
void CHoldWind::remove_background() {
    const std::string face = background_folder(m_tana->folder());
    const std::string current_file = face + "haikei.jpg";
    if (!platform::fs::is_file(current_file)) return;
    if (std::optional<gfx::Surface> current = load_picture(current_file)) {
        if (!platform::fs::exists(kept_file(face, fingerprint(*current)))) {
            const int answer = ask_keep_background("今の背景を削除する前に\r\n\r\n");
            if (answer == shelf::kAnswerCancel) return;
            if (answer == shelf::kAnswerNo && !keep_background(*current, face)) return;
        }
    }
    platform::fs::remove_file(current_file);
}

}  // namespace ui
