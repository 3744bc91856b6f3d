// One native top-level window (frame or popup): a GtkWindow that shows the
// image the layer composed for it and turns GTK's input on it into
// InputEvents. Its overlay holds the native editors laid over the image.
#pragma once

#include "platform/win/backend.h"
#include "platform/win/gtk/wheel_accumulator.h"

#include <gtk/gtk.h>

#include <deque>
#include <functional>
#include <vector>

namespace platform::win::gtk {

class EventSink;

class NativeWindow {
public:
    NativeWindow(Window id, const TopLevelSpec& spec, GtkWindow* owner, EventSink& sink);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    Window id() const { return m_id; }
    GtkWindow* gtk_window() const { return GTK_WINDOW(m_window); }
    GtkOverlay* overlay() const { return GTK_OVERLAY(m_overlay); }
    GdkWindow* gdk_window() const;  // null once the native window is gone

    void set_title(std::string_view cp932);
    void place(const Rect& screen);
    void show(Visibility visibility);
    void raise();
    void activate();  // raised, with the keyboard
    void accept_files();
    void present(const PixelView& image, const Rect& changed);
    void set_cursor(GdkCursor* cursor);
    // `done` runs once the image presented last has been painted and the
    // X server has it.
    void when_painted(std::function<void()> done);

private:
    static gboolean on_draw(GtkWidget*, cairo_t* cr, gpointer self);
    static gboolean on_button(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean on_motion(GtkWidget*, GdkEventMotion* event, gpointer self);
    static gboolean on_scroll(GtkWidget*, GdkEventScroll* event, gpointer self);
    static gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean on_destroyed_outside(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
    static void on_realize(GtkWidget*, gpointer self);
    static void on_gone(GtkWidget*, gpointer self);
    static void on_after_paint(GdkFrameClock* clock, gpointer self);
    static void on_drop(GtkWidget*, GdkDragContext* context, gint x, gint y, GtkSelectionData* data, guint info,
                        guint time, gpointer self);

    void handle_button(const GdkEventButton& event);
    void handle_key(const GdkEventKey& event);
    void handle_configure(const GdkEventConfigure& event);
    bool editor_has_focus() const;
    Point point_of(GdkWindow* event_window, double x, double y, double x_root, double y_root) const;
    InputEvent event_of(InputEvent::Kind kind) const;

    Window m_id;
    EventSink& m_sink;
    GtkWidget* m_window = nullptr;   // referenced: valid until the destructor
    GtkWidget* m_overlay = nullptr;  // referenced as well
    bool m_gone = false;             // GTK destroyed the widgets (window closed from outside)
    cairo_surface_t* m_image = nullptr;
    GdkCursor* m_cursor = nullptr;
    WheelAccumulator m_wheel;
    Rect m_reported;                // the last rectangle the layer knows of
    std::deque<Rect> m_placements;  // asked for, not yet confirmed
    // when_painted: waiting for a draw, then for the end of the frame that drew.
    std::vector<std::function<void()>> m_paint_waiters;
    std::vector<std::function<void()>> m_painted;
    GdkFrameClock* m_paint_clock = nullptr;  // referenced while connected
    gulong m_after_paint = 0;
};

}  // namespace platform::win::gtk
