// CHoldWind: construction, window creation, layout, the full redraw, the
// shelf drawing, the frame title, opening and reloading folders and the
// destruction; the services the shelf model asks of its window.
#include "ui/hold_wind.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "controls/skin_ref.h"
#include "platform/fs/folder_watch.h"
#include "platform/fs/fs.h"
#include "platform/fs/resolved_path.h"
#include "platform/shell/shell.h"
#include "platform/sys/clock.h"
#include "platform/sys/user_value_store.h"
#include "platform/text/codec.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "render/image_sources.h"
#include "render/shelf_drawing.h"
#include "render/shelf_pictures.h"
#include "render/view_fit.h"
#include "render/vmem.h"
#include "shelf/appearance.h"
#include "store/path_helpers.h"
#include "store/text_helpers.h"
#include "ui/message_boxes.h"
#include "ui/popup_look.h"
#include "ui/settings_file.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr std::string_view kWindowClass = "CHoldWind Class";
constexpr std::string_view kWindowText = "holdwind";
constexpr std::string_view kObjectProperty = "CHoldWindClass";
constexpr std::string_view kValueKey = "Software\\Tesvano\\quirelts4817";
constexpr std::string_view kValueName = "gdiout";

win::Result child_class_procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    auto* object = static_cast<CHoldWind*>(win::property(window, kObjectProperty));
    // Messages sent before create_child_windows() has set the property get the default handling.
    if (!object) return win::default_procedure(window, id, first, second);
    return object->window_procedure(window, id, first, second);
}

platform::sys::UserValueStore value_store(const std::string& file) {
    return file.empty() ? platform::sys::UserValueStore() : platform::sys::UserValueStore(file);
}

// The slash is kept: "/a/b.txt" gives "/a/", and "/a/b/" gives itself. A path without a slash
// gives an empty string, which open_folder() takes as a failure.
std::string folder_part(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// Trailing slashes and the case of the letters A to Z do not count, so "/Books/" equals "/books".
// A lone "/" is left whole.
bool same_path_nocase(std::string_view a, std::string_view b) {
    auto trimmed = [](std::string_view p) {
        while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
        return p;
    };
    a = trimmed(a);
    b = trimmed(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

}  // namespace

// Raises the values to usable minimums: style 0 becomes 1, and a work area of 600 by 400 becomes
// 640 by 480. Without a window system a 1920 by 1080 screen is assumed, so this can be called
// before one exists.
PictureSet picture_set_for(const WindowSettings& settings) {
    const win::Rect screen = win::has_backend() ? win::work_area() : win::Rect{0, 0, 1920, 1080};
    return {std::max(settings.m_haikei_style, 1), std::max(screen.width(), 640), std::max(screen.height(), 480)};
}

// Makes the model, the bars and the popup without any window; create_child_windows() gives them
// theirs later. The order counts: the appearance is loaded with the model's binder style, and the
// side bar takes its text colour from the appearance set on the model.
CHoldWind::CHoldWind(const WindEnvironment& environment, const WindowSettings& settings,
                     std::unique_ptr<render::ShelfPicturesAhead> pictures_ahead)
    : m_temp_dir(environment.temp_dir),
      m_exe_dir(environment.exe_dir),
      m_user_values_file(environment.user_values_file),
      m_settings(settings),
      m_pictures_ahead(std::move(pictures_ahead)),
      m_clock(std::make_unique<SteadyAnimationClock>()) {
    const PictureSet picture_set = picture_set_for(m_settings);
    // The raised style is written back, so the settings, m_skin and the pictures loaded later
    // agree on one number.
    m_settings.m_haikei_style = picture_set.skin;
    m_skin = m_settings.m_haikei_style;
    const int skin_style = m_skin;
    const controls::SkinRef skin{m_exe_dir, skin_style};
    m_atr_bar = std::make_unique<AttrBar>(skin, m_settings.m_atr_bar_sw);

    m_tana = std::make_unique<shelf::CHoldTana>(this);
    apply_shelf_switches(m_settings, *m_tana);
    // A first start (no home position stored) opens the user's home folder.
    m_tana->set_homepos_dir(m_settings.m_homepos_dir.empty()
                                ? environment.home_dir
                                : absolute_home_position(m_settings.m_homepos_dir, m_exe_dir));

    // 1 stands when nothing is stored yet; the destructor writes the value back under the same
    // key.
    m_gdiout = value_store(m_user_values_file).read_int(kValueKey, kValueName, 1);

    shelf::Appearance look;
    look.load(skin_style, m_tana->binder_style(), shelf::appearance_file_path(m_exe_dir));
    m_tana->set_appearance(look);

    m_popup_back = std::make_unique<render::CHoldVmem>();
    render::load_skin_image(*m_popup_back, m_exe_dir, "BMP_POPUP_BACK", skin_style);

    m_popup = std::make_unique<controls::CHoldPopup>(controls::kMsgCommand);
    m_side_bar = std::make_unique<SideBar>(skin, m_tana->appearance().m_side_menu_text_color, m_settings.m_side_bar_sw);
    m_input_row = std::make_unique<InputRow>(skin);
}

// The pictures are fetched at the first call, which normally comes with the first frame. Those
// prepared ahead are taken if there are any; otherwise, or when take() gives nothing, they are
// loaded here and the caller waits. Later calls return at the first line.
render::ShelfPictures& CHoldWind::pictures() {
    if (m_pictures) return *m_pictures;
    if (m_pictures_ahead) {
        m_pictures = m_pictures_ahead->take();
        m_pictures_ahead.reset();
    }
    if (!m_pictures) {
        const PictureSet picture_set = picture_set_for(m_settings);
        m_pictures = std::make_unique<render::ShelfPictures>();
        m_pictures->load(m_exe_dir, m_skin, picture_set.desktop_width, picture_set.desktop_height);
    }
    // The model gets a pointer to a surface that m_pictures owns. The destructor resets m_tana in
    // its body, while m_pictures still exists.
    if (const render::CHoldVmem* spine = m_pictures->get(render::ShelfPicture::spine); spine && spine->width() > 0)
        m_tana->set_default_spine(&spine->surface());
    return *m_pictures;
}

// The parts go before the window they were created in. Picture notices are turned off while m_hwnd
// is still valid, and the model, which was given a pointer to this object, is released here and
// not left to the member order. The property is removed just before destroy_window(), so the last
// messages do not reach window_procedure() of a half-destroyed object.
CHoldWind::~CHoldWind() {
    value_store(m_user_values_file).write_int(kValueKey, kValueName, m_gdiout);
    m_progress.reset();
    m_atr_bar.reset();
    m_popup.reset();
    m_popup_back.reset();
    m_side_bar.reset();
    m_input_row.reset();
    direct_picture_notices(win::Window::none);
    m_tana.reset();
    if (win::is_window(m_hwnd)) {
        win::remove_property(m_hwnd, kObjectProperty);
        win::destroy_window(m_hwnd);
    }
}

// While the popup exists its own grade counts; the settings' copy is the fallback. set_grade()
// writes both.
int CHoldWind::current_grade() const { return m_popup ? m_popup->grade() : m_settings.m_grade; }

void CHoldWind::set_grade(int grade) {
    m_settings.m_grade = grade;
    if (m_popup) m_popup->set_grade(grade);
}

// Returns 1 at once when the window already exists, and 0 only when it cannot be created. The
// property is set before the bars and editors are created inside the window, so messages they
// cause there already find this object.
int CHoldWind::create_child_windows(win::Window frame, int left, int top, int right, int bottom, FirstDrawing drawing) {
    if (win::is_window(m_hwnd)) return 1;
    m_frame_hwnd = frame;
    if (!win::is_class_registered(kWindowClass)) {
        win::ClassOptions options;
        // Without this option the class would get no double-click messages, and the second press
        // would count as an ordinary one.
        options.double_clicks = win::DoubleClicks::reported;
        win::register_class(kWindowClass, child_class_procedure, options);
    }
    m_hwnd = win::create_window(kWindowClass, kWindowText, win::Style::child | win::Style::visible,
                                {left, top, right, bottom}, frame);
    if (!win::is_window(m_hwnd)) return 0;
    win::set_property(m_hwnd, kObjectProperty, this);
    direct_picture_notices(m_hwnd);
    // A first size only: layout() below replaces it with the area the bars leave free.
    m_tana->set_view_pixels(right, bottom);

    set_frame_title();

    m_popup->create_window(m_hwnd);
    m_popup->apply_look(popup_look(m_tana->appearance()), m_popup_back.get());
    m_popup->set_grade(m_settings.m_grade);

    m_side_bar->create_windows(m_hwnd, m_atr_bar->bar().sw(), m_tana->disp_icon_sw(), m_text_choices.spine_attribute(),
                               m_text_choices.text_kind());
    m_input_row->create_button_windows(m_hwnd);
    m_atr_bar->create_editor_windows(m_hwnd);
    m_input_row->create_edit_window(m_hwnd);
    m_atr_bar->create_colour_window(m_hwnd, m_tana->appearance().m_top_menu_text_color);

    m_side_bar->apply_show_states(m_settings.shows);
    m_setting_changed = 1;

    // Both choices end in a layout, since redraw_all() starts with one; FirstDrawing only decides
    // whether a frame is drawn now.
    if (drawing == FirstDrawing::now)
        redraw_all();
    else
        layout();
    return 1;
}

// Shares the client area out: the side bar takes its width from the right, the attribute bar its
// height from the top, and the shelf gets the rest. With a client of 1000 by 700 and both bars
// shown, the shelf is 1000 - SideBar::kWidth wide and 700 - AttrBar::kHeight high, and starts at y
// = AttrBar::kHeight.
void CHoldWind::layout() {
    const win::Rect client = win::client_rect(m_hwnd);
    const int w = client.width();
    const int h = client.height();
    // Reset each time, because the attribute bar may have been hidden since the last layout.
    m_view_origin = {0, 0};
    m_side_bar->place(w, h);
    m_atr_bar->place(w, SideBar::kWidth);
    double width = w;
    double height = h;
    if (m_atr_bar->shown()) {
        m_view_origin.y = AttrBar::kHeight;
        height = h - AttrBar::kHeight;
    }
    if (m_side_bar->shown()) width = w - SideBar::kWidth;
    // A window smaller than its bars would give a zero or negative size; the view never goes below
    // one pixel each way.
    m_tana->set_view_pixels(std::max(width, 1.0), std::max(height, 1.0));
}

void CHoldWind::redraw_all(platform::gfx::Canvas& dc) {
    // Must come first: the shelf is copied to m_view_origin and cut to the view size, and both are
    // set here.
    layout();
    draw_side_bar(dc);
    draw_atr_bar(dc);
    // While m_painting is set the name editor is left as it is; draw_input_row() holds back in the
    // same way.
    if (!m_painting) m_atr_bar->hide_name_editor();
    draw_shelf(dc, false);
    draw_input_row(dc);
}

void CHoldWind::redraw_all() {
    if (!win::is_window(m_hwnd)) return;
    win::WindowDrawing drawing(m_hwnd);
    redraw_all(drawing.canvas());
}

// ---- the bars and the input row ---------------------------------------------

void CHoldWind::draw_side_bar(platform::gfx::Canvas& dc) { m_side_bar->draw(dc, m_painting != 0); }

void CHoldWind::draw_atr_bar(platform::gfx::Canvas& dc) {
    AttrBarView view;
    view.shelf = m_tana.get();
    view.choices = &m_text_choices;
    view.gdiout = m_gdiout;
    view.painting = m_painting != 0;
    m_atr_bar->draw(dc, view);
}

// Selects the item, shows its name beside the editor and opens the editor that fits the column: a
// colour editor for the three colour columns, a text editor for the rest. An invalid index, as
// after a press on no item, opens the column without a text and leaves the selection alone.
void CHoldWind::begin_attr_edit(int index, int column) {
    if (!m_tana->valid_index(index)) {
        m_atr_bar->begin_edit(column, std::nullopt);
        return;
    }
    m_tana->select_item(index, true);
    const shelf::CHoldBind& item = m_tana->item(index);
    show_item_name(item);
    const shelf::Appearance& look = m_tana->appearance();
    switch (column) {
    case kColumnResultColour:
        // The two switches map differently: m_result_sw of 1 passes 2 and any other value 1, while
        // m_stage_sw of 2 passes 1 and any other value 2. The kind column has no switch and passes
        // 3.
        m_atr_bar->begin_colour_edit(column, look.m_result_sw == 1 ? 2 : 1, item.result_color().text);
        return;
    case kColumnStageColour:
        m_atr_bar->begin_colour_edit(column, look.m_stage_sw == 2 ? 1 : 2, item.stage_color().text);
        return;
    case kColumnKindColour: m_atr_bar->begin_colour_edit(column, 3, item.kind_color().text); return;
    default: break;
    }
    // What the spine and lower columns edit depends on the attribute currently chosen for them.
    // Any other column gets -1 and is opened without a text.
    const int attribute = column == kColumnSpineText   ? m_text_choices.spine_attribute()
                          : column == kColumnLowerText ? m_text_choices.lower_attribute()
                                                       : -1;
    if (attribute < 0) {
        m_atr_bar->begin_edit(column, std::nullopt);
        return;
    }
    // The editor holds the pressed item's text of that column, never an
    // empty box.
    const std::optional<std::string> text = m_tana->attribute_text(index, attribute);
    // An item lacking this attribute passes an empty text, which is not the same as the nullopt
    // used above for "no text at all". The view points into the local string, so that has to live
    // until the call is over.
    m_atr_bar->begin_edit(column, text ? std::string_view(*text) : std::string_view());
}

// Beside the editor: a bookend's target relative to the shown folder, or
// the folder's name.
void CHoldWind::show_item_name(const shelf::CHoldBind& item) {
    const int kind = item.item_class();
    if (kind != shelf::kClassJumpBookend && kind != shelf::kClassLaunchBookend) {
        m_atr_bar->set_name_display(platform::text::to_cp932("ﾌｫﾙﾀﾞｰ名"), item.name());
        return;
    }
    constexpr auto kPosix = store::PathStyle::posix;
    const std::string target = kind == shelf::kClassLaunchBookend ? shelf::CHoldTana::launch_target(item) : item.link();
    // The target is resolved against the listed folder but shown relative to folder(). The two can
    // differ, so a relative link cannot simply be displayed as it is stored.
    const std::string absolute = store::absolute_path(target, m_tana->list_folder(), kPosix);
    m_atr_bar->set_name_display(platform::text::to_cp932(kind == shelf::kClassJumpBookend ? "ｼﾞｬﾝﾌﾟ先" : "ﾌｧｲﾙ名"),
                                store::relative_path(absolute, m_tana->folder(), kPosix));
}

// Opens the same column again for the item that is current now, so the editor's text is fetched
// anew. Without an open column nothing happens.
void CHoldWind::restart_attr_edit() {
    const int column = m_atr_bar->edit_column();
    if (column == kNoEditColumn) return;
    begin_attr_edit(m_mouse.current_index(), column);
}

void CHoldWind::end_attr_edit() {
    // The edit is ended even when there is no window; only the redrawing of the bar needs one.
    m_atr_bar->end_edit();
    if (!win::is_window(m_hwnd)) return;
    win::WindowDrawing drawing(m_hwnd);
    draw_atr_bar(drawing.canvas());
}

void CHoldWind::open_input_row(std::string_view text, int purpose, platform::gfx::Canvas& dc, InputRowPlace place,
                               InputRow::Selection selection) {
    m_input_row->open(text, purpose, std::move(place));
    // The whole window is drawn with the row open before the editor gets the focus.
    redraw_all(dc);
    m_input_row->focus_editor(selection);
}

void CHoldWind::open_input_row(std::string_view text, int purpose, InputRowPlace place, InputRow::Selection selection) {
    if (!win::is_window(m_hwnd)) return;
    win::WindowDrawing drawing(m_hwnd);
    open_input_row(text, purpose, drawing.canvas(), std::move(place), selection);
}

// The canvas is not needed: the row is only told the client height. During a paint it is left
// alone.
void CHoldWind::draw_input_row(platform::gfx::Canvas&) {
    if (m_painting) return;
    m_input_row->draw(win::client_rect(m_hwnd).height(), false);
}

void CHoldWind::close_input_row() { m_input_row->close(); }

// Gathered anew for every frame, so a changed history, text choice or keyboard item shows at the
// next drawing without further notice.
render::ShelfFrameState CHoldWind::frame_state() const {
    render::ShelfFrameState state;
    state.history_index = m_history.index();
    state.history_count = m_history.count();
    state.gdiout = m_gdiout;
    state.spine_selector = m_text_choices.spine_attribute();
    state.lower_selector = m_text_choices.lower_attribute();
    state.keyboard_current = keyboard_current();
    return state;
}

void CHoldWind::draw_shelf(platform::gfx::Canvas& dc, bool fast) {
    copy_shelf_frame(dc, fast);
    // Callers may draw many frames on one canvas, as the glide after a flick does; each must be
    // shown at once and not when the canvas is released. Within a paint this is left out.
    if (!m_painting) win::present_now(m_hwnd);
}

void CHoldWind::copy_shelf_frame(platform::gfx::Canvas& dc, bool fast) {
    render::ShelfPictures& shelf_pictures = pictures();
    try {
        render::render_shelf(*m_tana, shelf_pictures, frame_state(),
                             fast ? render::FrameKind::fast : render::FrameKind::full);
    } catch (const std::bad_alloc&) {
        // A frame that cannot be made is left out; the window keeps the last
        // one and the next drawing tries again.
        return;
    }
    const render::CHoldVmem& surface = *shelf_pictures.shelf_surface;
    // The smaller of surface and view is copied, unscaled. With a surface 800 wide and a view of
    // 900.6, w is 800; with a surface 1000 wide it is 900, the fraction being dropped. This keeps
    // the copy inside the surface and off the side bar.
    const int w = std::min(surface.width(), static_cast<int>(m_tana->view_pixel_width()));
    const int h = std::min(surface.height(), static_cast<int>(m_tana->view_pixel_height()));
    dc.draw_surface(surface.surface(), platform::gfx::Rect{0, 0, w, h},
                    platform::gfx::RectF(m_view_origin.x, m_view_origin.y, w, h));
}

void CHoldWind::draw_shelf(bool fast) {
    if (!win::is_window(m_hwnd)) return;
    // The drawing presents the frame as it ends: presenting here as well
    // would compose and hand over the same frame twice.
    win::WindowDrawing drawing(m_hwnd);
    copy_shelf_frame(drawing.canvas(), fast);
}

// The title is built from the model's folder, so after a change of folder this has to follow
// read_folder().
void CHoldWind::set_frame_title() { win::set_window_text(m_frame_hwnd, "_ " + m_tana->folder()); }

// Shows a folder here or starts another instance for it. Returns 0 only when no folder can be
// found for the request; 1 also covers a folder that is already shown and a started instance,
// whose success is not checked.
int CHoldWind::open_folder(std::string_view requested) {
    std::string path(requested);
    // A link to a folder leads to the folder itself: its shelf is the one
    // shown however it was reached, and a loop of links only comes back.
    const std::string bare = path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    // The test uses the path without its final slash, because with one a POSIX lookup follows the
    // link and sees the folder behind it.
    if (platform::fs::is_link(bare)) {
        const std::string target = platform::fs::resolved_path(bare);
        if (platform::fs::is_folder(target)) path = target;
    }
    if (!platform::fs::is_folder(path)) {
        // One step back to the containing folder: "/a/b.txt" opens "/a/", and so does a missing
        // "/a/gone". A missing "/a/gone/" gives itself again and fails.
        path = folder_part(path);
        if (path.empty() || !platform::fs::is_folder(path)) return 0;
    }
    // The final slash is needed for the comparison with folder() below and because file names are
    // appended directly to folder paths.
    if (path.back() != '/') path += '/';
    win::set_cursor(win::Cursor::wait);
    const bool ctrl = win::is_key_held(win::Key::control);
    if ((ctrl && m_ctrl_new_window == 1) || m_new_window) {
        // Nothing is started for the folder already listed here, whatever the case of its letters.
        // The branch below compares exactly, and with folder() instead of list_folder().
        if (!same_path_nocase(path, m_tana->list_folder())) start_instance(path);
    } else if (path != m_tana->folder()) {
        record_history_step(path);
        // The mouse state holds indexes into the old folder's items, so it is cleared before
        // read_folder() replaces them. The save has to come before the reading too, or the unsaved
        // changes would be lost with the old items.
        m_mouse.forget_targets();
        close_input_row();
        // A failure is told by the save itself; the folder is left anyway.
        (void)m_tana->write_folder();
        m_tana->read_folder(path);
        end_attr_edit();
        (void)render::clamp_view_x(*m_tana);
        set_frame_title();
        // Comes after the reading, because it takes both the folders to watch and the state file's
        // stamp from the model as it is now.
        watch_shown_folder();
    }
    win::set_cursor(win::Cursor::arrow);
    return 1;
}

// Reads the shown folder again. With save_first false the caller has already dealt with unsaved
// changes, as handle_disk_changed() does. The shelf itself is not drawn here, so the caller has to
// redraw it.
void CHoldWind::reload(bool save_first) {
    // Items may have moved or gone after the reading, so remembered targets and an open input row
    // must not outlive it.
    m_mouse.forget_targets(-1);
    m_input_row->close();
    if (save_first) (void)m_tana->write_folder();
    // The refresh (saving first) is the one reload that checks the launch
    // targets again.
    m_tana->read_folder(m_tana->folder(), save_first ? shelf::LaunchTargetCheck::on : shelf::LaunchTargetCheck::off);
    end_attr_edit();
    // Also takes a new stamp of the state file, so that a save made just before this reload is not
    // mistaken for a change by another program.
    watch_shown_folder();
}

void CHoldWind::frame_resized(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The child always fills the frame from its top left corner; the bars and the view size are
    // not adjusted here but by layout().
    win::move_window(m_hwnd, {0, 0, width, height});
    m_setting_changed = 1;
}

// A refusal comes back as false and shows no message here.
bool CHoldWind::start_document(const std::string& path) {
    return static_cast<bool>(platform::shell::shell().open_document(path));
}

bool CHoldWind::start_instance(const std::string& folder) {
    return static_cast<bool>(platform::shell::shell().start_new_instance(folder));
}

bool CHoldWind::shift_held() { return win::is_key_held(win::Key::shift); }

// Copied field by field, so the shelf model has its own time type and does not depend on the
// platform's.
shelf::LocalTime CHoldWind::local_time() {
    const platform::sys::SystemTime now = platform::sys::local_time();
    shelf::LocalTime t;
    t.year = now.year;
    t.month = now.month;
    t.day = now.day;
    t.hour = now.hour;
    t.minute = now.minute;
    t.second = now.second;
    t.day_of_week = now.day_of_week;
    t.milliseconds = now.milliseconds;
    return t;
}

}  // namespace ui
