// The built-in edit control in headless: typing, BackSpace over double-byte
// characters, the length limit, select all, Enter reported to the parent,
// and the text visible in the window image.
#include "headless_fixture.h"

namespace win_testing {
namespace {

using EditControl = HeadlessTest;

// Drives the edit control with scripted keys and text, then checks its text, the messages its
// parent records and the pixels it draws. The tests put an editor inside a recording frame, and
// the key tests focus it, queue input closed by end() and let run_loop work it off. Table cases
// build a new frame each time and destroy it at the end, which takes the editor along. The editor
// itself is not of the recording class, so what is recorded shows what it passed on or reported.
struct TypingCase {
    const char* what;
    std::string initial;
    bool select_all;
    // Counted in bytes, with 0 for no limit. At 3, two double-byte characters (4 bytes) are cut to
    // the first one, 2 bytes, not to one and a half.
    int max_length;
    std::vector<std::string> typed;  // "\b" is BackSpace
    std::string expected;
};

TEST_F(EditControl, TypingChangesTheText) {
    const TypingCase cases[] = {
        {"plain", "", false, 0, {"ab", "c"}, "abc"},
        {"backspace", "", false, 0, {"ab", "\b"}, "a"},
        {"backspace over a double-byte character", "", false, 0, {"\x82\xa0\x82\xa2", "\b"}, "\x82\xa0"},
        {"limit cuts on a character boundary", "", false, 3, {"\x82\xa0\x82\xa2"}, "\x82\xa0"},
        {"limit applies to set text", "abcdef", false, 4, {}, "abcd"},
        {"select all then type replaces", "old", true, 0, {"n"}, "n"},
        {"select all then backspace clears", "old", true, 0, {"\b"}, ""},
        {"backspace on empty", "", false, 0, {"\b"}, ""},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Window f = frame();
        const Window edit = create_window(edit_class, "", Style::child | Style::visible, {10, 10, 150, 34}, f);
        ASSERT_NE(edit, Window::none);
        // The limit is set before the text so that it applies to edit_set_text too: "abcdef" under
        // 4 becomes "abcd".
        edit_set_max_length(edit, c.max_length);
        edit_set_text(edit, c.initial);
        if (c.select_all) edit_select_all(edit);
        set_focus(edit);
        for (const std::string& t : c.typed) {
            // BackSpace has to be an element of its own; inside a longer string it would go to the
            // script as text.
            if (t == "\b")
                script().key(Key::back_space);
            else
                script().text(t);
        }
        script().end();
        run_loop();
        EXPECT_EQ(edit_text(edit), c.expected);
        destroy_window(f);
    }
}

// The keys an editor does not use reach the window it stands on; the
// editing keys stay with it, unless it is hidden, when every key goes on.
TEST_F(EditControl, LeavesTheKeysItDoesNotUseToItsParent) {
    struct KeyCase {
        const char* what;
        Key key;
        Modifiers held;
        bool hidden;
        bool reaches_parent;
    };
    // The modifier can decide the case: Left stays but Alt+Left goes on, and Ctrl+A stays while
    // Ctrl+Z goes on.
    const KeyCase cases[] = {
        {"Escape", Key::escape, {}, false, true},
        {"F5", function_key(5), {}, false, true},
        {"Up", Key::up, {}, false, true},
        {"Page Down", Key::page_down, {}, false, true},
        {"Alt+Left", Key::left, {.alt = true}, false, true},
        {"Left moves the caret", Key::left, {}, false, false},
        {"BackSpace edits", Key::back_space, {}, false, false},
        {"Delete edits", Key::del, {}, false, false},
        {"Ctrl+Z undoes the shelf", letter_key('Z'), {.control = true}, false, true},
        {"Ctrl+plus zooms", Key::plus, {.control = true}, false, true},
        {"Ctrl+A stays", letter_key('A'), {.control = true}, false, false},
        {"a hidden editor's Left", Key::left, {}, true, true},
        {"a hidden editor's BackSpace", Key::back_space, {}, true, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Window f = frame();
        const Window edit = create_window(edit_class, "", Style::child | Style::visible, {10, 10, 150, 34}, f);
        edit_set_text(edit, "kept");
        if (c.hidden) show_window(edit, Visibility::hidden);
        set_focus(edit);
        // Drops what creation, focus and the case before recorded, so that just this key counts.
        m_received.clear();
        // The empty hold releases the modifiers again after the key.
        script().hold(c.held).key(c.key).hold({}).end();
        run_loop();
        EXPECT_EQ(receivers(msg::key_down), c.reaches_parent ? std::vector<Window>{f} : std::vector<Window>{});
        // A visible editor's BackSpace is the one key here that changes the text. The caret stands
        // at the end after edit_set_text, so BackSpace gives "kep" while Delete finds nothing to
        // remove.
        EXPECT_EQ(edit_text(edit), c.key == Key::back_space && !c.hidden ? "kep" : "kept");
        destroy_window(f);
    }
}

TEST_F(EditControl, EnterIsReportedToTheParent) {
    const Window f = frame();
    const Window edit = create_window(edit_class, "", Style::child | Style::visible, {10, 10, 150, 34}, f);
    set_focus(edit);
    script().text("name").key(Key::enter).end();
    run_loop();
    ASSERT_EQ(received(msg::edit_enter).size(), 1u);
    EXPECT_EQ(received(msg::edit_enter)[0].window, f);
    // The message goes to the parent and names the editor in its first parameter, so a parent with
    // several editors can tell them apart.
    EXPECT_EQ(param_window(received(msg::edit_enter)[0].first), edit);
    EXPECT_EQ(edit_text(edit), "name");
    // Sent straight to the editor, without script or loop, and reported in the same way.
    send(edit, msg::key_down, static_cast<Param>(Key::enter));  // the program's own Enter
    EXPECT_EQ(received(msg::edit_enter).size(), 2u);
}

// A hidden editor that still has the focus (the shelf gives it the focus on
// every press) takes no keys: none changes its text unseen, Enter reports
// nothing; shown again it takes them.
TEST_F(EditControl, HiddenEditorTakesNoKeys) {
    // Hiding the host must count as much as hiding the editor, which then is unseen without being
    // hidden itself.
    for (const bool hide_host : {false, true}) {
        SCOPED_TRACE(hide_host ? "its host window hidden" : "the editor hidden");
        const Window f = frame();
        const Window host = child(f, {10, 10, 150, 34});
        const Window edit = create_window(edit_class, "", Style::child | Style::visible, {0, 0, 140, 24}, host);
        edit_set_text(edit, "kept");
        show_window(hide_host ? host : edit, Visibility::hidden);
        set_focus(edit);
        script().text("x").key(Key::back_space).key(Key::enter).end();
        run_loop();
        EXPECT_EQ(edit_text(edit), "kept");
        EXPECT_TRUE(received(msg::edit_enter).empty());
        show_window(hide_host ? host : edit, Visibility::shown);
        // The focus is not set again: the editor kept it while unseen. "kept!" also shows that the
        // earlier "x" and BackSpace were dropped and not saved up.
        script().text("!").key(Key::enter).end();
        run_loop();
        EXPECT_EQ(edit_text(edit), "kept!");
        EXPECT_EQ(received(msg::edit_enter).size(), 1u);
        destroy_window(f);
        // The record outlives the frame, and the next pass expects to start without an edit_enter.
        m_received.clear();
    }
}

TEST_F(EditControl, TextShowsInTheImage) {
    const Window f = frame({0, 0, 200, 60});
    const Window edit = create_window(edit_class, "", Style::child | Style::visible, {10, 10, 190, 40}, f);
    auto dark_pixels = [&] {
        const gfx::Surface image = window_image(f);
        int dark = 0;
        // Stays two pixels inside the editor's rectangle of 10..190 by 10..40, so an edge drawn
        // there is not counted as text.
        for (int y = 12; y < 38; ++y)
            for (int x = 12; x < 188; ++x)
                if (image.pixel(x, y) != 0xFFFFFF) ++dark;
        return dark;
    };
    EXPECT_EQ(dark_pixels(), 0);
    edit_set_text(edit, "WWW");
    // A loose bound, since the exact number of pixels depends on the font.
    EXPECT_GT(dark_pixels(), 20);
}

}  // namespace
}  // namespace win_testing
