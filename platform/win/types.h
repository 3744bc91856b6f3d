// The small value types of the window system: handles, geometry, message
// parameters and their packing, keys, buttons, styles and cursors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::win {

// Opaque window handle. Handles are never reused while the program runs, so a
// stale handle is simply not a window any more (is_window() says false and
// every call on it does nothing).
enum class Window : std::uint32_t { none = 0 };

// The two message parameters and a procedure's result are pointer-sized.
using Param = std::intptr_t;
using Result = std::intptr_t;
using MessageId = std::uint32_t;

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Left and top inside, right and bottom outside the rectangle.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    Rect intersect(const Rect& o) const;
    Rect unite(const Rect& o) const;  // an empty side is ignored
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Points and pairs travel in one parameter as two signed 16-bit halves: x (or
// the first value) in the low half, y (or the second) in the high half.
Param pack_pair(int low, int high);
int low_half(Param p);   // sign-extended
int high_half(Param p);  // sign-extended
inline Param pack_point(Point p) { return pack_pair(p.x, p.y); }
inline Point unpack_point(Param p) { return {low_half(p), high_half(p)}; }
inline Param pack_size(Size s) { return pack_pair(s.width, s.height); }
inline Size unpack_size(Param p) { return {low_half(p), high_half(p)}; }

template <typename T>
Param pointer_param(T* pointer) {
    return reinterpret_cast<Param>(pointer);
}
template <typename T>
T* param_pointer(Param p) {
    return reinterpret_cast<T*>(p);
}
inline Param window_param(Window w) { return static_cast<Param>(w); }
inline Window param_window(Param p) { return static_cast<Window>(static_cast<std::uint32_t>(p)); }

// Key codes of key_down / key_up and of is_key_held(). Letters are their
// upper-case ASCII code, digits theirs.
enum class Key : int {
    none = 0,
    back_space = 8,
    tab = 9,
    enter = 13,
    shift = 16,
    control = 17,
    alt = 18,
    escape = 27,
    space = 32,
    page_up = 33,
    page_down = 34,
    end = 35,
    home = 36,
    left = 37,
    up = 38,
    right = 39,
    down = 40,
    del = 46,
    digit_0 = 48,   // .. digit_0 + 9
    letter_a = 65,  // .. letter_a + 25
    f1 = 112,       // .. f1 + 11
    menu = 93,      // the context menu key
    plus = 187,     // "+" (and "=" beside it), keypad "+"
    minus = 189,    // "-", keypad "-"
};
constexpr Key digit_key(int d) { return static_cast<Key>(48 + d); }
constexpr Key letter_key(char upper) { return static_cast<Key>(upper); }
constexpr Key function_key(int n) { return static_cast<Key>(111 + n); }  // n = 1..12

enum class Button { left, right, middle };

// Flags in the first parameter of mouse messages (and the low half of the
// wheel's first parameter): buttons held and modifiers held at the event.
namespace mouse_flag {
inline constexpr Param left = 0x0001;
inline constexpr Param right = 0x0002;
inline constexpr Param shift = 0x0004;
inline constexpr Param control = 0x0008;
inline constexpr Param middle = 0x0010;
}  // namespace mouse_flag

// Modifier keys held, as reported by a backend with each input event.
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

enum class Cursor { arrow, wait, hand, size_all, size_horizontal, size_vertical };

// Window styles, combined with |.
//   child:   drawn inside its parent (rect in the parent's client coordinates),
//            clipped to it, composed by the layer into the top-level image.
//   popup:   an undecorated top-level window placed at screen points and kept
//            above the top-level window of its parent (its owner). Wins over
//            child when both are given.
//   neither: a decorated frame window (the window manager draws the title).
//   visible: shown at creation.  disabled: gets no mouse or key input.
enum class Style : std::uint32_t {
    none = 0,
    child = 1u << 0,
    popup = 1u << 1,
    visible = 1u << 2,
    disabled = 1u << 3,
};
inline Style operator|(Style a, Style b) {
    return static_cast<Style>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
inline bool has_style(Style set, Style flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

enum class Visibility { hidden, shown };
enum class Removal { keep, remove };
enum class DoubleClicks { reported, as_presses };

// Colours as the program writes them: 0x00BBGGRR (the same as gfx::Color).
using Color = std::uint32_t;

// Second parameter of files_dropped (pointer valid during the dispatch).
struct DroppedFiles {
    std::vector<std::string> paths;  // CP932 local paths
    Point screen;                    // where they were dropped
};

}  // namespace platform::win
