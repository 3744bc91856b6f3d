// What the shelf model needs from the window that shows it: questions and
// messages in the program's own boxes, progress boxes, starting documents and
// other instances, the Shift key and the clock. The main window implements
// it; tests implement it with scripted answers.
#pragma once

#include <functional>
#include <string>

#include "platform/shell/shell.h"

namespace shelf {

// Kinds of message box: the button sets of the program's boxes.
enum class BoxType {
    one_button = 0,     // "ＯＫ" only; answers 0
    two_buttons = 1,    // OK / CANCEL; answers 1 or 2
    three_buttons = 3,  // YES / NO / CANCEL; answers 6, 7 or 2
};

// The usual dialog codes the boxes answer with.
constexpr int kAnswerNone = 0;
constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

// Command numbers of the boxes (the initial choice of a box is one of them).
constexpr int kBoxCommandOk = 10130;
constexpr int kBoxCommandNo = 10131;
constexpr int kBoxCommandCancel = 10132;
constexpr int kBoxCommandProgressCancel = 10133;
constexpr int kBoxCommandStop = 10077;
constexpr int kBoxCommandContinue = 10078;

// One question or message. Texts are CP932; lines of `text` are separated by
// "\r\n", pieces of `title` by "__". Empty labels take the box's defaults;
// negative indent or spacing take 2 and 20.
struct MessageBoxRequest {
    std::string text;
    std::string title;
    BoxType type = BoxType::one_button;
    int initial_choice = -1;  // command number to highlight, or -1
    int first_indent = -1;
    int spacing = -1;
    std::string first_label;
    std::string second_label;
    std::string third_label;
};

// A local time as the alarms compare it.
struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int day_of_week = 0;
    int milliseconds = 0;
};

class ShelfWindow {
public:
    virtual ~ShelfWindow() = default;

    // Shows the box and waits for the user; returns one of the kAnswer codes.
    virtual int message_box(const MessageBoxRequest& request) = 0;

    // A progress box: open shows it, step writes the current item's text into
    // it and lets it handle its waiting input (true when the user chose its
    // cancel command since the last step), close hides and deletes it.
    // Only one progress box is open at a time.
    virtual void open_progress(const std::string& cancel_label, const std::string& title, const std::string& text,
                               int spacer_width) = 0;
    virtual bool progress_step(const std::string& current) = 0;
    virtual void close_progress() = 0;

    // The boxes of a whole-tree monitor folder creation: its progress box
    // (stepped with progress_step, closed with close_progress), the
    // question when its "中止" was chosen (true: stop), and the box at the
    // end. The defaults show the general boxes (shelf/monitor_folders.cpp).
    virtual void open_monitor_progress(const std::string& name);
    virtual bool ask_monitor_stop(const std::string& target, const std::string& created);
    virtual void show_monitor_finished(const std::string& target, const std::string& created);

    // Starts a file with the desktop's default action; false when it could
    // not be started.
    virtual bool start_document(const std::string& path) = 0;
    // Starts another instance of the program on a folder.
    virtual bool start_instance(const std::string& folder) = 0;
    // The shell that starts launch targets: the desktop's unless the
    // window was given another (a recording one in tests).
    virtual platform::shell::Shell& shell() { return platform::shell::shell(); }

    // True while the Shift key is held down.
    virtual bool shift_held() = 0;
    // The local time now.
    virtual LocalTime local_time() = 0;

    // The attribute selector (0 to 9) shown as spine text; sorting by text
    // uses it.
    virtual int spine_text_selector() { return 1; }

    // Loads the shown folder's own background picture (when the window shows
    // backgrounds); called by every load.
    virtual void load_folder_background(const std::string& folder) { (void)folder; }
    // A picture file that cannot be read: told once with its path.
    virtual void report_unreadable_picture(const std::string& path) { (void)path; }
    // What the picture thread calls (on itself) when a picture is decoded:
    // it tells the window to call CHoldTana::install_pictures. Empty: the
    // shelf decodes its pictures on the calling thread.
    virtual std::function<void()> picture_ready_notice() { return {}; }
};

// Shows a box with the default labels; without a window nothing is shown and
// the answer is kAnswerNone.
inline int show_message(ShelfWindow* window, const std::string& text, const std::string& title,
                        BoxType type = BoxType::one_button) {
    if (!window) return kAnswerNone;
    MessageBoxRequest request;
    request.text = text;
    request.title = title;
    request.type = type;
    return window->message_box(request);
}

}  // namespace shelf
