/*
 * Turns the target of a context menu into a list of plain rows and puts that list into a popup. A
 * hit code or item index is first classified by target_kind; menu_rows then picks the builder for
 * that kind, which chains calls on a Rows object and hands over its vector with take. Builders
 * mostly attach a grade to a row and leave the filtering to the popup; only the erase row of the
 * background menu looks at the user's grade itself. Texts stay UTF-8 until fill_menu converts
 * them.
 */
#include "ui/context_menus.h"

#include <optional>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "ui/mouse_interaction.h"

namespace ui::menus {

namespace {

constexpr const char* kSeparatorText = "----------";
constexpr int kGrey = 8421504;  // red, green and blue 128
// Red sits in the low byte, so 255 alone leaves green and blue at 0.
constexpr int kRed = 255;

// Builds one menu, row by row, in the order the user sees.
class Rows {
public:
    // The title goes in on construction, so it is the first row of each menu built here.
    explicit Rows(const char* title) { m_rows.push_back({controls::kRowTitle, title}); }

    Rows& command(int id, const char* text, int grade = 0) {
        // These braces fill MenuRow by position: id, text, grade, advance, x_offset, colour,
        // marker. Several neighbours are numbers, so reordering the fields of the struct would put
        // values in the wrong place here and in the methods below.
        m_rows.push_back({id, text, grade});
        return *this;
    }
    // A command on the row before, x_offset half text heights in.
    Rows& beside(int id, const char* text, int grade, int x_offset) {
        // The 0 is the advance that keeps the popup on the same row, so this call has to come
        // directly after the row it joins.
        m_rows.push_back({id, text, grade, 0, x_offset});
        return *this;
    }
    // A separator has a grade of its own so that it can disappear together with the rows it sets
    // off. Give it the grade of those rows, or a line stays behind for users who are not offered
    // them.
    Rows& separator(int grade = 0, int colour = -1) {
        m_rows.push_back({controls::kRowSeparator, kSeparatorText, grade, 1, 0, colour});
        return *this;
    }
    Rows& text(const char* text, int colour = -1) {
        m_rows.push_back({controls::kRowText, text, 0, 1, 0, colour});
        return *this;
    }
    // Unlike beside, this starts a new row and only shifts it to the right.
    Rows& indented(int id, const char* text, int x_offset, double marker = -1) {
        m_rows.push_back({id, text, 0, 1, x_offset, -1, marker});
        return *this;
    }
    // The marker takes the value of a switch, 0 or 1. The default of -1 means that the row has no
    // state to show, which is different from a switch that is off.
    Rows& marked(int id, const char* text, double marker) {
        m_rows.push_back({id, text, 0, 1, 0, -1, marker});
        return *this;
    }
    Rows& marked_beside(int id, const char* text, int x_offset, double marker) {
        m_rows.push_back({id, text, 0, 0, x_offset, -1, marker});
        return *this;
    }
    Rows& coloured(int id, const char* text, int colour) {
        m_rows.push_back({id, text, 0, 1, 0, colour});
        return *this;
    }
    // Moves the rows out, so it has to be the last call on the object.
    std::vector<MenuRow> take() { return std::move(m_rows); }

private:
    std::vector<MenuRow> m_rows;
};

constexpr const char* kOpenInFileManager = "ｴｸｽﾌﾟﾛｰﾗで開く";
constexpr const char* kTitleColour = "タイトルの色指定";
constexpr const char* kSameCodePlace = "同じ分類の位置に戻す";
constexpr const char* kMarkOn = "マーク　ＯＮ";
constexpr const char* kMarkOff = "マーク　ＯＦＦ";

// The end of every bookend menu: the image rows and the delete row.
void add_image_and_delete_rows(Rows& rows) {
    // Row 10081 stands beside 10064, 25 half text heights in, which is 12.5 text heights. The two
    // separators in a row set the delete command apart from the image commands.
    rows.command(10063, "イメージを自動で取得")
        .command(10064, "イメージを変更する")
        .beside(10081, "イメージフォルダを開く", 1, 25)
        .command(10065, "イメージＯＦＦ")
        .separator()
        .separator()
        .command(10004, "削除");
}

std::vector<MenuRow> folder_rows(const MenuContext& c) {
    Rows rows("バインダー");
    rows.command(10005, kOpenInFileManager)
        .separator()
        .command(10009, "中に入る")
        .beside(10010, "別窓で中に入る", 2, 20)
        .separator()
        .command(10082, kTitleColour)
        .separator();
    // Just one of the two conversions is offered, chosen by the present state of the folder: a
    // book gets 10084, a normal folder 10083.
    if (c.book_type)
        rows.command(10084, "「ブック型」を「普通のフォルダー」に戻す", 1);
    else
        rows.command(10083, "「普通のフォルダー」を「ブック型」に変更する", 1);
    // The separators of grade 1 leave together with the commands of grade 1 between them. The
    // delete row needs grade 2 and has a line of its own grade before it, so lower grades see
    // neither.
    rows.separator(1)
        .command(10036, kSameCodePlace, 1)
        .separator(1)
        .command(10055, "表層ｻｲｽﾞの情報を更新する", 1)
        .command(10056, "深層ｻｲｽﾞの情報を更新する", 1)
        .separator()
        .command(10060, kMarkOn)
        .command(10061, kMarkOff)
        .separator()
        .separator(2)
        .command(10129, "バインダー削除", 2);
    return rows.take();
}

// The three bookend menus share one layout: a row is present in the menus
// whose grade is given and absent where it is none.
struct BookendGrades {
    // An empty value and 0 differ: empty keeps the row out of that menu, while 0 offers it to
    // every grade. Initialisers follow this order, so {{}, {}, 0} means a row that only the jump
    // menu has, open to all grades.
    std::optional<int> parent, plain, jump;
};

std::vector<MenuRow> bookend_rows(TargetKind target, const MenuContext& c) {
    const char* title = target == TargetKind::parent_bookend ? "親ブックエンド"
                        : target == TargetKind::plain_bookend ? "ブックエンド"
                                                              : "ジャンプ型ブックエンド";
    Rows rows(title);
    auto grade_of = [target](const BookendGrades& g) {
        return target == TargetKind::parent_bookend ? g.parent
               : target == TargetKind::plain_bookend ? g.plain
                                                     : g.jump;
    };
    auto command = [&](int id, const char* text, BookendGrades g) {
        // The condition tests whether a grade is given, not its value, so a row of grade 0 is
        // still added.
        if (auto grade = grade_of(g)) rows.command(id, text, *grade);
    };
    auto separator = [&](BookendGrades g) {
        if (auto grade = grade_of(g)) rows.separator(*grade);
    };
    const BookendGrades all{0, 0, 0};
    const bool jump = target == TargetKind::jump_bookend;

    command(10005, kOpenInFileManager, all);
    separator({{}, {}, 0});
    command(10047, "中に入る", {{}, {}, 0});
    // Added directly and not through the helper, since it must follow 10047, the row it stands
    // beside, and only the jump menu has that one.
    if (jump) rows.beside(10048, "別窓で中に入る", 2, 20);
    separator({1, 1, 1});
    command(10037, "右側を全部選択する", {1, 1, 1});
    separator(all);
    command(10011, "右側を集める", all);
    command(10012, "右側を右端へ", {2, 2, 2});
    command(10015, "右側をタイトル順に並べる", all);
    command(10016, "右側をタイトル逆順に並べる", all);
    separator(all);
    if (target == TargetKind::plain_bookend) {
        // The launch menu uses the same command number with a shorter text; here the text adds
        // that the alarm starts everything on the right.
        rows.command(10032, "アラーム設定(yyyy/mm/dd#hh:mm#h  h毎時 d毎日 w毎週 m毎月 y毎年)右側全て起動");
        rows.separator();
    }
    command(10082, kTitleColour, all);
    // For a parent bookend and a user of grade 0, this line and row 10034 both drop out. The
    // separator of grade 0 after them is then the only line between the colour row and 10035.
    separator({1, 1, 0});
    if (jump) {
        if (c.book_type)
            rows.command(10084, "ジャンプ先の「ブック型」を「普通のフォルダー」に戻す", 1);
        else
            rows.command(10083, "ジャンプ先の「普通のフォルダー」を「ブック型」に変更する", 1);
        rows.separator(1);
    }
    command(10034, "同じ分類のものを集める", {1, 1, 1});
    // The jump menu gives this line grade 2 to match row 10049 below, which it sets off.
    separator({0, 0, 2});
    if (jump) {
        rows.command(10049, "ジャンプ先を変更する", 2);
        rows.separator(1);
    }
    // From here to the marks the jump menu adds nothing, so its separator of grade 1 above comes
    // directly before its mark rows, which also have grade 1.
    command(10035, "右側を全て同じ分類にする", {0, 0, {}});
    separator({{}, 2, {}});
    command(10013, "右側を全て起動する", {{}, 2, {}});
    separator({0, 0, {}});
    command(10060, kMarkOn, {0, 0, 1});
    command(10061, kMarkOff, {0, 0, 1});
    separator(all);
    add_image_and_delete_rows(rows);
    return rows.take();
}

// Takes no context: the mark and lock commands are offered in both directions, whatever the
// present state of the item or its file.
std::vector<MenuRow> launch_rows() {
    Rows rows("起動型ブックエンド");
    rows.command(10005, kOpenInFileManager)
        .separator(1)
        .command(10006, "プログラムで開く", 1)
        .command(10062, "起動ファイルを変更する", 2)
        .command(10050, "ブックエンドにする", 2)
        .separator()
        .command(10032, "アラーム設定(yyyy/mm/dd#hh:mm#h  h毎時 d毎日 w毎週 m毎月 y毎年)")
        .separator()
        .command(10082, kTitleColour)
        .separator()
        .command(10085, "「ファイル」を「ブック型」に変更する", 1)
        .separator(1)
        .command(10036, kSameCodePlace, 1)
        .separator()
        .command(10060, kMarkOn)
        .command(10061, kMarkOff)
        .separator(2)
        .command(10117, "ロック　ＯＮ", 2)
        .command(10118, "ロック　ＯＦＦ", 2)
        .separator();
    add_image_and_delete_rows(rows);
    return rows.take();
}

std::vector<MenuRow> shelf_rows(const MenuContext& c) {
    Rows rows("棚");
    // The marker of row 10008 is inverted because the switch is 1 when the back board is missing,
    // while the text speaks of having one: back_open_sw 0 gives marker 1. The semi-transparent
    // switch beside it is passed as it is.
    rows.command(10005, kOpenInFileManager)
        .beside(10069, "差分でバックアップ", 3, 35)
        .command(10054, "最新の情報に更新する", 1)
        .separator(2)
        .command(10038, "この段の物を全部選択する", 2)
        .command(10039, "書棚にあるバインダーを全部選択する", 2)
        .separator(2)
        .command(10046, "上層のフォルダーに移動する", 2)
        .command(10045, "別のフォルダーにジャンプする", 2)
        .separator()
        .command(10057, "ファイルを棚に取り込む")
        .command(10058, "ファイルの無くなった起動型ブックエンドを削除", 1)
        .command(10059, "行き先の無くなったジャンプ型ブックエンドを削除", 1)
        .separator(1)
        .command(10053, "全部元の状態に戻す", 1)
        .separator(1)
        .command(10044, "この段に名前を付ける", 1)
        .command(10042, "この段の下に新しい段を追加する", 1)
        .command(10043, "この段を削除する", 1)
        .separator()
        .marked(10008, "本棚に背板を付ける", 1 - c.back_open_sw)
        .marked_beside(10033, "半透明", 25, c.seita_touka_sw)
        .separator(2)
        .command(10126, "フォルダーの新規作成", 2)
        .command(10127, "モニターフォルダーの新規作成", 2)
        .beside(10128, "下層もフルに作成", 2, 35)
        .separator()
        .command(10003, "ブックエンド追加");
    return rows.take();
}

std::vector<MenuRow> background_rows(const MenuContext& c) {
    Rows rows("背景のメニュー　　　　　　　　");
    rows.text("<背景イメージ>")
        .indented(10014, "表示　[する/しない]", 5, c.haikei_sw)
        .indented(10068, "指定・変更する", 5)
        .indented(10031, "既定に戻す", 5)
        .separator();
    // The erase row appears only if Ctrl and Alt were both held when the context was filled.
    if (c.ctrl_and_alt) {
        constexpr const char* kErase = "全クィレルタ関連ファイルの消去";
        // From grade 3 on the row carries the command 10051. Below that the same words are added
        // as a grey text row without a command number, under a line that names the grade needed,
        // so the command is not on offer there.
        if (c.grade >= 3) {
            rows.separator().coloured(10051, kErase, kRed).separator();
        } else {
            rows.text("以下のメニューは「操作グレード」が管理者以上で有効です。")
                .separator(0, kGrey)
                .text(kErase, kGrey)
                .separator(0, kGrey);
        }
    }
    return rows.take();
}

std::vector<MenuRow> dropped_rows(const MenuContext& c) {
    Rows rows("ｴｸｽﾌﾟﾛｰﾗからドロップされました");
    rows.separator()
        .command(10091, "ジャンプ型ブックエンドを作成")
        .separator()
        .command(10092, "起動型ブックエンドを作成")
        .command(10097, "起動型ブックエンドをイメージで作成", 1)
        .separator(2)
        .command(10095, "モニターフォルダーの新規作成", 2)
        .beside(10096, "内部の層もフルに作成", 2, 35);
    // Both flags stay false unless the dropped file is an image, and an image dropped on a folder
    // sets neither, so the menu then goes straight on to the cancel row.
    if (c.dropped_image_on_item) rows.separator(1).command(10066, "ブックエンドのイメージを変更", 1);
    if (c.dropped_image_on_background) rows.separator(1).command(10067, "このフォルダーの背景を変更", 1);
    rows.separator().command(10093, "キャンセル");
    return rows.take();
}

}  // namespace

TargetKind target_kind(const shelf::CHoldTana& tana, int menu_index) {
    // The special codes are compared before the value is used as an item index. What is left must
    // be a valid index, or there is no menu.
    if (menu_index == kMenuDropped) return TargetKind::dropped;
    if (menu_index == shelf::kHitShelf) return TargetKind::shelf;
    if (menu_index == shelf::kHitOutside || menu_index == shelf::kHitFrame) return TargetKind::background;
    if (!tana.valid_index(menu_index)) return TargetKind::none;
    switch (tana.m_items[static_cast<std::size_t>(menu_index)].item_class()) {
    case shelf::kClassFolder: return TargetKind::folder;
    case shelf::kClassParentBookend: return TargetKind::parent_bookend;
    case shelf::kClassPlainBookend: return TargetKind::plain_bookend;
    case shelf::kClassJumpBookend: return TargetKind::jump_bookend;
    case shelf::kClassLaunchBookend: return TargetKind::launch_bookend;
    // An item class not listed above gets no menu.
    default: return TargetKind::none;
    }
}

std::vector<MenuRow> menu_rows(TargetKind kind, const MenuContext& context) {
    switch (kind) {
    case TargetKind::folder: return folder_rows(context);
    case TargetKind::parent_bookend:
    case TargetKind::plain_bookend:
    // The kind is passed on because the three bookend menus share one builder, which takes its
    // title and grades from it.
    case TargetKind::jump_bookend: return bookend_rows(kind, context);
    case TargetKind::launch_bookend: return launch_rows();
    case TargetKind::shelf: return shelf_rows(context);
    case TargetKind::background: return background_rows(context);
    case TargetKind::dropped: return dropped_rows(context);
    case TargetKind::none: break;
    }
    // An empty list, without even a title, is the answer for none.
    return {};
}

void fill_menu(controls::CHoldPopup& popup, const std::vector<MenuRow>& rows) {
    // Clearing here keeps a second fill from adding to the rows of the first.
    popup.clear();
    // Rows of every grade are passed on with their grade. The arguments of add come in another
    // order than the fields of MenuRow, and several are plain numbers, so a swapped pair would
    // still compile.
    for (const MenuRow& row : rows)
        popup.add(row.id, row.colour, row.marker, row.x_offset, row.advance, row.grade,
                  platform::text::to_cp932(row.text));
}

}  // namespace ui::menus
