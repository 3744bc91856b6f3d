// CHoldTana: the shelf, the model of one shown folder. Its subfolders are
// folder items, its hidden data directory "quirelta4817" is the parent
// bookend, the parent's records are child bookend items, and the folder's
// hidden state file "quirelta4817.txt" keeps positions, titles, tier names,
// the view rectangle and the backup settings.
//
// Paths are native; folder paths end with '/'. Texts are CP932.
// The operations are implemented in several files, one per group (see the
// comment above each group).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/gfx/picture_decodes.h"
#include "shelf/appearance.h"
#include "shelf/shelf_item.h"
#include "shelf/shelf_window.h"
#include "store/kept_parse.h"

namespace store {
class CHoldini;
}

namespace shelf {

constexpr int kTierTableSize = 512;
constexpr int kMaxItemTier = 100;
// No shelf reaches this far (10,000 binders stand in under a million
// units): a stored position or size beyond it, or one that is not a
// number, is damage and is replaced, so drawing and packing stay finite.
constexpr double kFarAway = 1e8;

// Hit codes of the shelf's hit test.
constexpr int kHitNoItem = -97;
constexpr int kHitShelf = -101;    // on a tier but on no item
constexpr int kHitOutside = -102;  // outside the shelf
constexpr int kHitFrame = -103;    // on a side board or a tier board

// Shelf buttons.
constexpr int kButtonBack = 10001;
constexpr int kButtonForward = 10002;
constexpr int kButtonUndo = 10040;
constexpr int kButtonRedo = 10041;

// The three colour marks of an item, in the attribute bar's order.
enum class ColourMark { result = 1, stage = 2, kind = 3 };

// Attribute selectors (attribute_text).
constexpr int kSelectName = 0;
constexpr int kSelectTitle = 1;
constexpr int kSelectComment = 2;
constexpr int kSelectManager = 3;
constexpr int kSelectDateFrom = 4;
constexpr int kSelectDateTo = 5;
constexpr int kSelectCode = 6;
constexpr int kSelectSurfaceSize = 7;
constexpr int kSelectDeepSize = 8;
constexpr int kSelectLink = 9;

// One entry of the tier table: a name (empty when none) and its change flag.
struct TierEntry {
    std::string name;
    bool modified = false;
};

// A shelf button in view pixels.
struct ShelfButton {
    int id = 0;
    std::string label;
    double x = 0;
    double y = 0;
    double width = 40;
    double height = 30;
    bool enabled = false;
};

// File, size and folder totals of a survey.
struct SurveyTotals {
    long long files = 0;
    double size = 0;
    long long dirs = 0;
};

// What write_folder did. Only `written` wrote the state; after `declined`
// and `failed` the change flags stay set so the next save tries again.
enum class SaveOutcome {
    written,
    unchanged,  // nothing changed since the last save
    skipped,    // Shift held: the user asked for no save
    declined,   // the folder had no state file and the user did not want one
    failed,     // writing failed; the user was told once per folder visit
};

// How read_folder treats the launch targets.
enum class LaunchTargetCheck { off = 0, on = 1 };

class CHoldTana {
public:
    explicit CHoldTana(ShelfWindow* window = nullptr);
    virtual ~CHoldTana();
    CHoldTana(const CHoldTana&) = delete;
    CHoldTana& operator=(const CHoldTana&) = delete;

    // ---- shelf/folder_loading.cpp --------------------------------------
    // Rebuilds the whole model from the folder. An empty path does nothing.
    void read_folder(std::string_view folder, LaunchTargetCheck check = LaunchTargetCheck::off);
    // Destroys every item, frees the tier names and resets the undo ring.
    void clear_items();
    // Makes room for 10 more items.
    void grow_items();
    // Appends a folder item as a load does (name, creation and write dates).
    int append_folder_item(const platform::fs::Entry& entry);

    // ---- shelf/folder_saving.cpp ---------------------------------------
    // Writes what changed (see SaveOutcome).
    [[nodiscard]] SaveOutcome write_folder();
    bool needs_save();

    // ---- shelf/bookends.cpp --------------------------------------------
    // A new child bookend (and the parent bookend when there is none yet),
    // marked modified; its index, or -1 when the parent holds the most.
    int add_bookend(int tier, const std::string* code, double x);
    int find_parent_bookend(int index) const;
    // What removing or deleting an item did: `kept` changed nothing (no
    // such item, not of that kind, or the user cancelled).
    enum class Removal { removed, kept };
    [[nodiscard]] Removal remove_item(int index);
    [[nodiscard]] Removal delete_parent_bookend(int index);
    // A parent bookend with children goes only after "全部削除".
    [[nodiscard]] Removal delete_bookend(int index);
    int nearest_divider(int tier, double x) const;
    std::string divider_code(int tier, double x) const;
    void add_launch_items(const std::string& pattern, int tier, double x);
    int find_launch_bookend(const std::string& path) const;
    int select_missing_launch_targets();
    int select_missing_jump_targets();
    int delete_selected_child_items();
    void copy_code_to_right(int index);
    // A new item takes the classification code of the divider before it.
    void take_divider_code(int index);
    void make_jump_bookend(int index, const std::string& folder);
    void make_launch_bookend(int index, const std::string& file);
    void make_plain_bookend(int index);

    // ---- shelf/spines.cpp ----------------------------------------------
    std::string item_folder(int index) const;
    // With a window the spine is decoded on the picture thread: the item is
    // a book of its final size at once and gets its picture (or becomes a
    // binder again) in install_pictures. `book` when a picture was loaded
    // or is on its way.
    enum class SpineRefresh { book, binder };
    [[nodiscard]] SpineRefresh refresh_spine(int index);
    void size_from_spine(int index);
    // The same for a spine picture of that size (0 x 0: none).
    void size_from_spine(int index, platform::gfx::ImageSize picture);
    // What make_book and make_binder did: `refused` changed nothing (no such
    // item, no folder, already of that kind, locked), `failed` could not
    // write or remove the folder's spine files.
    enum class BookChange { done, refused, failed };
    // Saves the look's spine picture (m_default_spine) as "spine.png" for
    // a folder without a spine picture.
    [[nodiscard]] BookChange make_book(int index);
    [[nodiscard]] BookChange make_binder(int index);
    // False when the file could not be written (`error` gets the reason).
    bool write_spine_txt(int index, std::string* error = nullptr);
    // The cover file of a book-type folder: the one "spine.txt" names, else
    // the first file of the known picture, document and drawing kinds whose
    // name is not a spine's or cover's; none when there is neither.
    [[nodiscard]] static std::optional<std::string> find_cover_file(const std::string& folder);

    // ---- shelf/first_visit_layout.cpp ------------------------------------
    // A folder shown for the first time (no state file, no data directory)
    // whose folders run past the view on tier 0: they are spread over as
    // many tiers as they need, in name order from the top tier down, each
    // tier filled to the view's width, and the view shows the top tiers.
    // Nothing is marked changed. True when the folders were spread.
    bool spread_over_tiers();

    // ---- shelf/arrangement.cpp -----------------------------------------
    int sort_items(int index);
    // Each item's height on the shelf (pos_y) from its tier.
    void update_heights();
    int swap_items(int i, int j, int tracked);
    void arrange();
    int tier_at(double y, int minimum) const;
    // `refused`: no such tier, or no room for one more; `occupied`: the
    // tier holds items (the user was told).
    enum class TierChange { done, refused, occupied };
    [[nodiscard]] TierChange insert_tier(int k);
    [[nodiscard]] TierChange delete_tier(int k);
    void rename_tier(int k, const std::string& name);
    int gather_right(int index);
    int push_right_to_end(int index);
    int sort_right(int index, int direction);
    int gather_same_code(int index);
    int return_to_code(int index);
    int select_right(int index);
    void select_tier(int k);
    void select_all_folders();
    std::optional<std::string> attribute_text(int index, int selector) const;
    // An edited text into the attribute (cut to its field on a character
    // boundary); the item is marked modified. False for an attribute that is
    // not typed in (the folder name, the sizes) or no such item.
    bool set_attribute_text(int index, int selector, std::string_view text);
    // One of the three colour marks from a colour text.
    bool set_colour_mark(int index, ColourMark mark, std::string_view text);
    // The mark shown on an item, its title colour (-1 the default), its
    // picture (a file, stored relative to the item's folder) or none; each
    // marks the item modified.
    void set_mark(int index, bool on);
    // A new size for the item (a resize handle or the picture's own size).
    void resize_item(int index, double width, double height);
    void set_title_colour(int index, int colour);
    void set_item_image(int index, const std::string& path);
    void clear_item_image(int index);
    // Hit test in world units (the caller converts a view point with the
    // view's zoom and pan): an item index, kHitShelf, kHitOutside or
    // kHitFrame.
    int hit_item(double world_x, double world_y) const;
    // First the enabled shelf buttons at the view point (view pixels), then
    // hit_item at the same point in world units.
    int hit_shelf(double view_x, double view_y, double world_x, double world_y) const;
    int new_folder_at(const std::string& name, double x, double y);
    void mark_modified(int index);
    // The item on `tier` at x; marked modified when its place changed.
    void place_item(int index, int tier, double x);
    // The record at `index` replaced by another (an arrival from another
    // window), marked modified, with its picture loaded.
    void replace_item(int index, CHoldBind record);
    // View conversion of a shelf-area point to world units.
    void screen_to_world(double screen_x, double screen_y, double& world_x, double& world_y) const;
    // Index one past the run right of the item (next divider or tier end).
    int run_end(int index) const;
    void layout_shelf_buttons();

    // ---- shelf/packing.cpp ---------------------------------------------
    // The common end of every change of arrangement: sorts the items
    // (following `index`, whose new index is returned), packs every tier
    // (shelf/packing.h), fits the shelf's length and marks every item that
    // moved. `moved_by`, when given, gets how far each item moved.
    int settle(int index, std::vector<double>* moved_by = nullptr);
    // The selected items put down on `tier` from x on, 0.1 apart in array
    // order; those that moved or changed tier are marked modified.
    void put_down_selected(int tier, double x);

    // ---- shelf/saved_view.cpp ------------------------------------------
    // The view rectangle's origin (world units) and the tiers it shows, and
    // the backup settings, all stored with the shelf: each marks the shelf
    // changed when it changes something.
    void move_view(double dx, double dy);
    void set_view_origin(double x, double y);
    void show_tiers(int count);
    void set_storage_place(const std::string& folder);
    void set_backup_reverse(bool reverse);

    // ---- shelf/monitor_folders.cpp -------------------------------------
    // A folder with a monitor list file is a monitor folder; its target is
    // the list's first line when that names a folder (else empty).
    struct MonitorList {
        bool found = false;
        std::string target;
    };
    [[nodiscard]] static MonitorList read_monitor_target(const std::string& folder);
    // How a monitor tree is copied: every file of every folder (`whole`),
    // else the folders with the program's own files only; with the
    // progress box, which can stop it.
    struct MonitorCopyOptions {
        bool whole = false;
        bool with_progress = false;
    };
    // False when the copy was stopped.
    bool copy_monitor_tree(const std::string& source, const std::string& destination, MonitorCopyOptions options);
    // What create_monitor_folder did: `made` gives the new folder item's
    // index; after the others nothing is left behind, and `failed` and
    // `data_folder_failed` (its data folder could not be made) were
    // reported to the user.
    struct MonitorCreation {
        enum class Outcome { made, failed, cancelled, data_folder_failed };
        Outcome outcome = Outcome::failed;
        int index = -1;
    };
    [[nodiscard]] MonitorCreation create_monitor_folder(const std::string& name, const std::string& target, double x,
                                                        double y, bool full);
    // Prepares opening a folder item (with the mirror extension of a
    // monitor folder) and returns the folder the window should open, or
    // empty when nothing should be opened.
    std::string enter_folder_item(int index);

    // ---- shelf/launching.cpp -------------------------------------------
    // `failed`: the target is missing or did not start (the user was told).
    enum class Launch { started, not_launch_item, failed };
    [[nodiscard]] Launch launch_item(int index);
    void launch_run(int index);
    // How many items fired (their alarms changed): those must be drawn anew.
    int check_alarms();
    static void normalise_time(LocalTime& time);
    int refresh_launch_read_only();
    // Sets or clears the read-only state of a launch bookend's target file
    // (a link is left alone) and records the file's state on the item,
    // marking it modified when that changed. True when the file has the
    // asked state afterwards.
    bool lock_launch_target(int index, bool lock);
    // The launch target of a launch bookend (text after "[kidou]").
    static std::string launch_target(const CHoldBind& item);
    // Stores an alarm text, cut to the field, and marks the item modified.
    void set_alarm(int index, std::string_view text);
    // Alarm texts, read by character position: the time (seconds 0 when
    // absent) and the repeat letter ('h', 'd', 'w', 'm', 'y'; 0 for once).
    static LocalTime parse_alarm(std::string_view text, char& repeat);
    // "%04d/%02d/%02d#%02d:%02d", followed by "#" and the letter when it
    // repeats.
    static std::string format_alarm(const LocalTime& time, char repeat);
    // <0, 0, >0 comparing year, month, day, hour, minute, second.
    static int compare_times(const LocalTime& a, const LocalTime& b);
    // The next time of a repeating alarm fired at `now`.
    static LocalTime next_alarm_time(const LocalTime& alarm, const LocalTime& now, char repeat);

    // ---- shelf/size_survey.cpp -----------------------------------------
    // `stopped`: the user stopped it in the progress box (what was counted
    // before is kept); `not_walked`: no such item, or a link for a deep
    // survey (a link's surface counts as empty).
    enum class Survey { complete, stopped, not_walked };
    [[nodiscard]] Survey survey_surface(int index, long long* total);
    [[nodiscard]] Survey survey_deep(int index, bool with_progress);
    [[nodiscard]] Survey survey_folder(const std::string& list_side, const std::string& shown_side, SurveyTotals* deep,
                                       int skip_own, bool with_progress, SurveyTotals& surface);
    std::string size_line(int index, int selector);
    // "%4dG %3dM %3dK %3dB __" + two ideographic spaces + "f=%5d  d=%5d".
    static std::string format_size_line(double size, long long files, long long dirs);

    // ---- shelf/item_pictures.cpp ---------------------------------------
    // Queues the decode of an item's picture on the picture thread; gives
    // the item's ticket. `whole`: kept as decoded (a GIF), else decoded to
    // fit fit_side and kept at most the item's size now.
    // A picture that fails gives the item back `size_before` unless its size
    // changed since (from `size_now`).
    struct ItemSize {
        double width = 0;
        double height = 0;
    };
    std::uint64_t request_picture(const std::string& path, bool whole, int fit_side, ItemSize size_before,
                                  ItemSize size_now, std::function<void()> notice);
    // Installs the decoded pictures in their items (on the window's thread)
    // and reports those that failed; drops those of an earlier load and of
    // items gone since. True when what is shown changed (a picture came in,
    // a book became a binder, an item got its size without its picture).
    // One reduced spine is written per call: the results after a second one
    // wait in the inbox, and the window is told of them again.
    bool install_pictures();
    // Makes the pictures still being decoded stale (a load or leaving).
    void drop_pending_pictures() { ++m_picture_generation; }
    // Asks for the picture icon of a launch bookend whose target is the
    // picture `path`, drawn on `background`: it comes into the item's
    // drawing state with install_pictures (without a window: at once).
    void request_picture_icon(CHoldBind& item, const std::string& path, int background);

    // What a spine picture needs when it comes in: where its files are, and
    // the item as it was before it became a book of the picture's size.
    struct SpineArrival {
        std::string folder;  // the item's folder
        std::string found;   // the spine picture's name in it
        // Larger than kept: the picture is kept aside as "spine_org.*" and
        // replaced by the reduced one.
        bool reduce = false;
        ItemSize size_before;
        ItemSize size_now;
        double depth_before = 0;
        std::string title_before;
    };
    // Queues the decode of a spine picture; gives the book's ticket.
    std::uint64_t request_spine(platform::gfx::PictureRequest request, SpineArrival arrival,
                                std::function<void()> notice);
    // Puts a decoded spine in its book (index), writing the reduced copy,
    // or turns the book back into a binder when the picture failed.
    void finish_spine(int index, const SpineArrival& arrival, platform::gfx::DecodedPicture& picture);

    // ---- shelf/arrangement_undo.cpp ------------------------------------
    void undo_snapshot();
    void undo();
    void redo();
    bool undo_possible() const;
    bool redo_possible() const;
    void update_undo_buttons();

    // ---- reading ---------------------------------------------------------
    ShelfWindow* wind() const { return m_wind; }
    const Appearance& appearance() const { return m_appearance; }
    // The built-in spine picture of the look ("PNG_SPINE"), handed over by
    // the window that loaded it (not owned); null gives a plain drawn one.
    const platform::gfx::Surface* default_spine() const { return m_default_spine; }
    const std::string& folder() const { return m_folder; }
    const std::string& list_folder() const { return m_list_folder; }
    bool is_monitor() const { return m_is_monitor; }
    const std::string& homepos_dir() const { return m_homepos_dir; }
    const std::array<TierEntry, kTierTableSize>& dan() const { return m_dan; }
    int dan_max() const { return m_dan_max; }
    int disp_dan() const { return m_disp_dan; }
    // View x (left edge), y (bottom edge), width, height in world units.
    const std::array<double, 4>& world_size() const { return m_world_size; }
    const std::string& hokan_dir() const { return m_hokan_dir; }
    int hokan_muki() const { return m_hokan_muki; }
    bool backup_mirror_sw() const { return m_backup_mirror_sw; }
    bool backup_copy_data_sw() const { return m_backup_copy_data_sw; }
    const std::vector<CHoldBind>& items() const { return m_items; }
    const CHoldBind& item(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    int item_count() const { return static_cast<int>(m_items.size()); }
    bool valid_index(int index) const { return index >= 0 && index < item_count(); }
    std::uint64_t file_count() const { return m_file_count; }
    std::uint64_t file_size() const { return m_file_size; }
    std::uint64_t dir_count() const { return m_dir_count; }
    // The shelf's own stored values (view, tiers shown, backup place)
    // changed since the last load or save.
    bool dirty() const { return m_dirty; }
    bool haikei_sw() const { return m_haikei_sw; }
    int binder_style() const { return m_binder_style; }
    bool disp_icon_sw() const { return m_disp_icon_sw; }
    bool disp_image_by_icon() const { return m_disp_image_by_icon; }
    bool back_open_sw() const { return m_back_open_sw; }
    bool seita_touka_sw() const { return m_seita_touka_sw; }
    double tana_length() const { return m_tana_length; }
    double zoom() const { return m_zoom; }
    double pan_x() const { return m_pan_x; }
    double pan_y() const { return m_pan_y; }
    double view_pixel_width() const { return m_view_pixel_width; }
    double view_pixel_height() const { return m_view_pixel_height; }
    const std::array<ShelfButton, 4>& buttons() const { return m_buttons; }
    bool undo_enabled() const { return m_undo_enabled; }
    bool redo_enabled() const { return m_redo_enabled; }

    // ---- what the window hands over (not stored with the shelf) -------
    void set_wind(ShelfWindow* window) { m_wind = window; }
    void set_appearance(const Appearance& appearance);
    void set_default_spine(const platform::gfx::Surface* spine) { m_default_spine = spine; }
    void set_homepos_dir(const std::string& folder) { m_homepos_dir = folder; }
    void set_haikei_sw(bool on) { m_haikei_sw = on; }
    void set_binder_style(int style) { m_binder_style = style; }
    void set_disp_icon_sw(bool on) { m_disp_icon_sw = on; }
    void set_disp_image_by_icon(bool on) { m_disp_image_by_icon = on; }
    void set_back_open_sw(bool on) { m_back_open_sw = on; }
    void set_seita_touka_sw(bool on) { m_seita_touka_sw = on; }
    // The backup dialog's switches last one visit.
    void set_backup_mirror_sw(bool on) { m_backup_mirror_sw = on; }
    void set_backup_copy_data_sw(bool on) { m_backup_copy_data_sw = on; }

    // ---- view state that is not stored (shelf/saved_view.cpp) ----------
    // Zoom, pan and the view's size in pixels follow the window and the
    // animations; the view's width and height in world units, a snap to
    // whole tiers and keeping the shelf in view follow from them: none of
    // these is a change the user made, so none marks the shelf changed.
    void set_zoom(double zoom) { m_zoom = zoom; }
    void set_pan(double x, double y);
    void set_view_pixels(double width, double height);
    void correct_view(const std::array<double, 4>& view);
    // The tiers shown kept between 1 and four above the highest.
    void clamp_shown_tiers();
    // Every shelf button off and the undo and redo states taken anew,
    // before a frame decides which buttons it shows.
    void reset_button_states();
    void enable_button(int id, bool on);

    // ---- items' view state (not stored) --------------------------------
    void select_item(int index, bool on);
    void clear_selection();
    ItemDrawing& drawing(int index) { return m_items[static_cast<std::size_t>(index)].drawing(); }
    // For drawing only, which keeps its caches in the item's drawing state
    // and asks for the pictures it shows; drawing changes nothing stored.
    CHoldBind& item_for_drawing(int index) { return m_items[static_cast<std::size_t>(index)]; }

private:
    friend struct ShelfTestAccess;

    ShelfWindow* m_wind = nullptr;
    Appearance m_appearance;
    const platform::gfx::Surface* m_default_spine = nullptr;

    std::string m_folder;
    std::string m_list_folder;
    bool m_is_monitor = false;
    std::string m_homepos_dir;
    std::array<TierEntry, kTierTableSize> m_dan{};
    int m_dan_max = 1;
    int m_disp_dan = 2;
    std::array<double, 4> m_world_size = {-30, -30, 700, 700};  // view x, y, width, height
    std::string m_hokan_dir;
    int m_hokan_muki = 0;
    bool m_backup_mirror_sw = false;
    bool m_backup_copy_data_sw = false;
    std::vector<CHoldBind> m_items;
    std::uint64_t m_file_count = 0;
    std::uint64_t m_file_size = 0;
    std::uint64_t m_dir_count = 0;
    bool m_dirty = false;

    // Display switches handed over by the window.
    bool m_haikei_sw = false;
    int m_binder_style = 0;
    bool m_disp_icon_sw = false;
    bool m_disp_image_by_icon = false;
    bool m_back_open_sw = false;
    bool m_seita_touka_sw = false;

    // Arrangement and view.
    double m_tana_length = 350;
    double m_zoom = 1;
    double m_pan_x = 0;
    double m_pan_y = 0;
    double m_view_pixel_width = 0;
    double m_view_pixel_height = 0;
    std::array<ShelfButton, 4> m_buttons{};

    // Arrangement undo ring positions.
    int m_undo_pos = 0;
    int m_undo_newest = 0;
    int m_undo_oldest = 0;
    bool m_undo_enabled = false;
    bool m_redo_enabled = false;

    // A failed save was reported during this folder visit.
    bool m_save_failure_reported = false;

    // The state file's store as the last load or save left it: the next
    // save merges into it instead of reading the file again, while the file
    // is still the one it stands for.
    store::KeptParse m_state_parse;

    struct PictureInbox;
    struct PendingPicture;
    std::shared_ptr<PictureInbox> m_picture_inbox;
    std::uint64_t m_picture_generation = 0;
    std::uint64_t m_last_picture_ticket = 0;

    // The folder totals as a load counts them (shelf/bookends.cpp).
    void count_folder_totals();
    // Queues a decode whose result install_pictures hands on as `pending`
    // says; gives its ticket.
    std::uint64_t queue_decode(platform::gfx::PictureRequest request, PendingPicture pending,
                               std::function<void()> notice);
    // Asks the window; without a window every question answers "none".
    int ask(const MessageBoxRequest& request);
    // The bodies of read_folder and write_folder, which catch what running
    // out of memory throws in them.
    void load_folder(std::string_view folder, LaunchTargetCheck check);
    SaveOutcome save_folder();
    // Their steps, with what one load or save carries from step to step.
    struct FolderLoad;
    struct FolderSave;
    // Tells the user that memory ran out while `doing` with the folder.
    void report_out_of_memory(const char* doing);
};

}  // namespace shelf
