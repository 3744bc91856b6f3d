/*
 * Builds the program's question and progress boxes as rows of a popup and turns the chosen command
 * into an answer. A message box goes through one chain: an empty popup with the caller's look, its
 * rows, a wait at the mouse cursor, then the mapping from command to answer. A progress box keeps
 * its popup as long as the object lives, and the task drives it by calling step between pieces of
 * work. Row texts are CP932, so the UTF-8 literals here are converted first.
 */
#include "ui/message_boxes.h"

#include <cstdio>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "ui/popup_look.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr std::string_view kSeparatorText = "----------";
constexpr int kDefaultIndent = 2;
constexpr int kDefaultSpacing = 20;

std::string cp932(std::string_view utf8) { return platform::text::to_cp932(utf8); }

// Only the default is converted: a label given by the caller passes through unchanged and must
// already be CP932.
std::string label_or(const std::string& label, std::string_view utf8_default) {
    return label.empty() ? cp932(utf8_default) : label;
}

}  // namespace

std::unique_ptr<controls::CHoldPopup> make_box(win::Window owner, const BoxLook& look) {
    auto box = std::make_unique<controls::CHoldPopup>(0);
    box->create_window(owner);
    // Without an appearance the background is not used either, since both go in through the same
    // call.
    if (look.appearance) box->apply_look(popup_look(*look.appearance), look.background);
    box->clear();
    return box;
}

// Adjacent or trailing separators give empty pieces: "a\r\n" split at "\r\n" yields "a" and "".
// The result therefore holds at least one piece, which lets callers use front() unchecked.
std::vector<std::string> split_text(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(separator, start);
        // An empty separator would match at start without advancing it, looping forever; the text
        // stays whole instead.
        if (found == std::string_view::npos || separator.empty()) break;
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

void fill_message_box(controls::CHoldPopup& box, const shelf::MessageBoxRequest& request) {
    const std::vector<std::string> title = split_text(request.title, "__");
    // A title "A__B" becomes the title row "A" and a plain text row "B" under it.
    box.add(controls::kRowTitle, -1, -1, 0, 1, 0, title.front());
    for (std::size_t i = 1; i < title.size(); ++i) box.add(controls::kRowText, -1, -1, 0, 1, 0, title[i]);
    box.add(controls::kRowSeparator, -1, -1, 0, 1, 0, kSeparatorText);
    for (const std::string& line : split_text(request.text, "\r\n")) {
        box.add(controls::kRowText, -1, -1, 0, 1, 0, line);
    }
    box.add(controls::kRowSeparator, -1, -1, 0, 1, 0, kSeparatorText);

    // Only negative values select the defaults; 0 is kept as given. With the defaults, three
    // buttons start at columns 2, 22 and 42.
    const int indent = request.first_indent < 0 ? kDefaultIndent : request.first_indent;
    const int spacing = request.spacing < 0 ? kDefaultSpacing : request.spacing;
    switch (request.type) {
    case shelf::BoxType::one_button:
        box.add(controls::kCommandBoxOk, -1, -1, indent, 1, 0, label_or(request.first_label, "ＯＫ"));
        break;
    case shelf::BoxType::two_buttons:
        box.add(controls::kCommandBoxOk, -1, -1, indent, 1, 0, label_or(request.first_label, "ＯＫ"));
        // The advance of 0, against 1 for the first button, keeps this button on the first one's
        // line.
        box.add(controls::kCommandBoxCancel, -1, -1, indent + spacing, 0, 0,
                label_or(request.second_label, "ＣＡＮＣＥＬ"));
        break;
    case shelf::BoxType::three_buttons:
        box.add(controls::kCommandBoxOk, -1, -1, indent, 1, 0, label_or(request.first_label, "ＹＥＳ"));
        box.add(controls::kCommandBoxNo, -1, -1, indent + spacing, 0, 0, label_or(request.second_label, "ＮＯ"));
        box.add(controls::kCommandBoxCancel, -1, -1, indent + 2 * spacing, 0, 0,
                label_or(request.third_label, "ＣＡＮＣＥＬ"));
        break;
    }
    box.add(controls::kRowSeparator, -1, -1, 0, 1, 0, kSeparatorText);
    if (request.initial_choice > 0) box.set_highlighted_row(box.find_row(request.initial_choice));
}

// Any command that is not one of the box's affirmative or "no" choices counts as cancel, so an
// unexpected end of the box never reads as consent.
int message_box_result(shelf::BoxType type, int command) {
    switch (type) {
    case shelf::BoxType::one_button: return shelf::kAnswerNone;
    case shelf::BoxType::two_buttons:
        return command == controls::kCommandBoxOk ? shelf::kAnswerOk : shelf::kAnswerCancel;
    case shelf::BoxType::three_buttons:
        if (command == controls::kCommandBoxOk) return shelf::kAnswerYes;
        if (command == controls::kCommandBoxNo) return shelf::kAnswerNo;
        return shelf::kAnswerCancel;
    }
    return shelf::kAnswerNone;
}

int message_box(const shelf::MessageBoxRequest& request, win::Window owner, const BoxLook& look) {
    win::set_cursor(win::Cursor::arrow);
    std::unique_ptr<controls::CHoldPopup> box = make_box(owner, look);
    fill_message_box(*box, request);
    const win::Point at = win::cursor_position();
    const int command = box->run_box(at.x, at.y);
    return message_box_result(request.type, command);
}

int ask_multi_selection(int count, std::string_view title, win::Window owner, const BoxLook& look) {
    char text[96];
    // The CP932 text takes 30 bytes besides the number, which needs at most 11, so 96 is ample.
    // The converted format string is a temporary that lives until the call ends.
    std::snprintf(text, sizeof text, cp932("全部で %d個 が選択されています。").c_str(), count);
    shelf::MessageBoxRequest request;
    request.text = text;
    request.title = std::string(title);
    request.type = shelf::BoxType::three_buttons;
    request.first_indent = 5;
    request.spacing = 20;
    // The labels follow the yes, no, cancel order of the three-button box, so "all" comes back as
    // kAnswerYes and "only one" as kAnswerNo.
    request.first_label = cp932("全部");
    request.second_label = cp932("一個だけ");
    request.third_label = cp932("キャンセル");
    return message_box(request, owner, look);
}

ProgressBox::ProgressBox(win::Window owner, const BoxLook& look, std::string_view cancel_label, std::string_view title,
                         std::string_view text, int spacer_width)
    : m_popup(make_box(owner, look)) {
    controls::CHoldPopup& box = *m_popup;
    box.add(controls::kRowText, -1, -1, 0, 1, 0, title);
    box.add(controls::kRowSeparator, -1, -1, 0, 1, 0, kSeparatorText);
    // This empty row also keeps the first line of text at row 3, counted from 0, where step writes
    // the current item. Adding or removing a row above would shift that target.
    box.add(controls::kRowText, -1, -1, spacer_width, 1, 0, "");
    for (const std::string& line : split_text(text, "\r\n")) box.add(controls::kRowText, -1, -1, 0, 1, 0, line);
    box.add(controls::kRowSeparator, -1, -1, 0, 1, 0, kSeparatorText);
    box.add(controls::kCommandProgressCancel, -1, -1, 15, 1, 0, cancel_label);
    box.add(controls::kRowSeparator, -1, -1, 0, 1, 0, kSeparatorText);
}

ProgressBox::ProgressBox(win::Window owner, const BoxLook& look, const std::function<void(controls::CHoldPopup&)>& fill)
    : m_popup(make_box(owner, look)) {
    fill(*m_popup);
}

ProgressBox::~ProgressBox() { m_popup->hide(); }

void ProgressBox::show_at(win::Point screen) {
    m_popup->show(1, screen.x, screen.y);
    m_popup->set_movable(true);
    m_popup->set_sticky(true);
    m_popup->snapshot();
}

bool ProgressBox::step(std::string_view current, int column) {
    // Input is handled first, so a cancel click already waiting is reported by this same step. The
    // text is then drawn on the snapshot before that is shown.
    m_popup->pump();
    m_popup->snapshot();
    m_popup->text_on_snapshot(3, column, current);
    m_popup->show_snapshot();
    return cancelled();
}

// Boxes filled by a caller must use this same command for their cancel row, or the task never
// learns of the cancel.
bool ProgressBox::cancelled() const { return m_popup->last_choice() == controls::kCommandProgressCancel; }

}  // namespace ui
