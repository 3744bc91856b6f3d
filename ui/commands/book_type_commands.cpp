// Binders and books: a folder (or a jump bookend's target folder) made a
// book-type folder and back, and a launch bookend's file moved into a new
// book-type folder of its own name.
#include <string>

#include "platform/fs/fs.h"
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/mouse_interaction.h"

namespace ui::commands {

namespace {

// Folders and jump bookend items stand for a folder that can be a book.
bool has_book_folder(const shelf::CHoldBind& item) {
    const int kind = item.item_class();
    return kind == shelf::kClassFolder || kind == shelf::kClassJumpBookend;
}

// The target joins the selection and is shown so; its previous flag, or -1
// when the target is no item.
int select_target(CommandContext& context, int target) {
    shelf::CHoldTana& tana = context.shelf;
    if (!tana.valid_index(target)) return -1;
    const int previous = tana.item(target).selected();
    tana.select_item(target, true);
    context.drawing.redraw_shelf();
    return previous;
}

Question run_or_cancel() { return {cp932("[実行]"), cp932("[キャンセル]"), true}; }

void tell_spine_failure(CommandContext& context, const std::string& folders) {
    tell(context, cp932("背表紙のファイルを書き込めませんでした。\r\n") + folders, cp932("ブック型"));
}

using Conversion = shelf::CHoldTana::BookChange (shelf::CHoldTana::*)(int);

// A folder whose spine files could not be written or removed is named to
// the user; the others are converted.
void convert_selected(CommandContext& context, Conversion conversion) {
    shelf::CHoldTana& tana = context.shelf;
    std::string failed;
    for (int i = 0; i < tana.item_count(); ++i) {
        const shelf::CHoldBind& item = tana.item(i);
        if (!item.selected() || !has_book_folder(item)) continue;
        if ((tana.*conversion)(i) == shelf::CHoldTana::BookChange::failed) failed += tana.item_folder(i) + "\r\n";
    }
    if (!failed.empty()) tell_spine_failure(context, failed);
}

bool equal_nocase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file's name split at its last dot ("a.tar.gz": "a.tar", ".gz"); a
// name that begins with its only dot has no extension.
void split_name(const std::string& name, std::string& base, std::string& extension) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        base = name;
        extension.clear();
    } else {
        base = name.substr(0, dot);
        extension = name.substr(dot);
    }
}

// One launch bookend's file into a new book-type folder where the bookend
// stood. False when the folder could not be made (reported); the bookend
// then stays.
bool move_into_book(CommandContext& context, int index) {
    shelf::CHoldTana& tana = context.shelf;
    const shelf::CHoldBind& bookend = tana.item(index);
    const std::string file = shelf::CHoldTana::launch_target(bookend);
    std::string base;
    std::string extension;
    split_name(file.substr(folder_of(file).size()), base, extension);

    // Where the bookend was last drawn: its left edge, the tier of its top
    // (the drawn world rectangle reaches down from its top).
    double x = bookend.pos_x();
    double top = bookend.dan() * tana.appearance().m_dan_height + bookend.height();
    if (bookend.drawing().drawn) {
        x = bookend.drawing().world.x;
        top = bookend.drawing().world.y;
    }
    const int made = tana.new_folder_at(base, x, top);
    if (made < 0) {
        tell(context,
             cp932("【") + base +
                 cp932("】の作成に失敗しました。\r\n(1)名前が重複\r\n(2)場所がＣＤ\r\n(3)書込み禁止領域\r\n"
                       "等にご注意ください。"),
             cp932("新規フォルダー作成"));
        return false;
    }
    tana.take_divider_code(made);
    if (tana.make_book(made) == shelf::CHoldTana::BookChange::failed)
        tell_spine_failure(context, tana.item_folder(made));
    (void)tana.remove_item(index);  // a valid index: always removed
    follow_removal(context, index);
    // A move within the listed folder: the file is never in two places or
    // in none, and a name taken in the new folder keeps it where it was.
    const std::string destination = tana.list_folder() + base + "/" + base + extension;
    if (!platform::fs::exists(destination)) platform::fs::rename_path(file, destination);
    return true;
}

}  // namespace

After make_book(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    const int target = context.pointing.menu_index();
    const int previous = select_target(context, target);
    if (previous < 0) return After::draw_shelf;
    int selected = 0;
    for (const shelf::CHoldBind& item : tana.items())
        if (item.selected()) ++selected;
    const bool known_book = selected == 1 && has_book_folder(tana.item(target)) &&
                            platform::fs::is_file(tana.item_folder(target) + "spine.png");
    const bool run =
        known_book ||
        confirm(context,
                selected == 1
                    ? cp932("「ブック型」に必要な背表紙関連の「spine」と言う名前のファイルが幾つか追加されます。")
                    : cp932("複数選択されています。\r\n初めてのフォルダーにはブック型に必要な背表紙関連の\r\n"
                            "「spine」と言う名前のファイルが幾つか追加されます。"),
                cp932("「普通のフォルダー」を「ブック型」にする"), run_or_cancel());
    if (run) convert_selected(context, &shelf::CHoldTana::make_book);
    restore_selected(context, target, previous);
    if (!run) return After::draw_shelf;
    settle_current(context);
    return After::nothing;
}

After make_binder(CommandContext& context, const CommandCall&) {
    const int target = context.pointing.menu_index();
    const int previous = select_target(context, target);
    if (previous < 0) return After::draw_shelf;
    const bool run = confirm(context, cp932("後で「ブック型」に戻せば背表紙はこのまま再現します。"),
                             cp932("「ブック型」を「普通のフォルダー」にする"), run_or_cancel());
    if (run) convert_selected(context, &shelf::CHoldTana::make_binder);
    restore_selected(context, target, previous);
    if (!run) return After::draw_shelf;
    settle_current(context);
    return After::nothing;
}

After file_to_book(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    int target = context.pointing.menu_index();
    const int previous = select_target(context, target);
    if (previous < 0) return After::draw_shelf;
    const bool run = confirm(
        context, cp932("ファイル名のフォルダーが作成されて、その中にファイルが移されて、ブック型に変換されます。"),
        cp932("「ファイル」を「ブック型」にする"), run_or_cancel());
    if (!run) {
        restore_selected(context, target, previous);
        return After::draw_shelf;
    }
    bool moved = false;
    for (int i = 0; i < tana.item_count();) {
        const shelf::CHoldBind& item = tana.item(i);
        const bool here = item.selected() && item.item_class() == shelf::kClassLaunchBookend &&
                          equal_nocase(folder_of(shelf::CHoldTana::launch_target(item)), tana.list_folder());
        if (!here || !move_into_book(context, i)) {
            ++i;
            continue;
        }
        moved = true;
        if (target == i)
            target = -1;
        else if (target > i)
            --target;
    }
    restore_selected(context, target, previous);
    if (!moved) return After::draw_shelf;
    settle_current(context);
    return After::nothing;
}

}  // namespace ui::commands
