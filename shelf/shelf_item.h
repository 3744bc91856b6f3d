// CHoldBind: one item standing on the shelf. A folder of the shown folder
// (type 0), the parent bookend, which is the folder's hidden data directory
// (type 1), or a child bookend kept as a record line by the parent (type 2).
//
// Texts are CP932. Every text field keeps the capacity of its stored form: a
// value longer than the field is cut on a character boundary to capacity - 1
// bytes (see assign_capped).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/image.h"
#include "platform/gfx/surface.h"

#include "shelf/item_texts.h"

#include "store/file_helpers.h"
#include "store/key_file.h"

namespace shelf {

class CHoldTana;
namespace detail {
class AttributeSource;
}

// Item class bits (`item_class`).
constexpr int kClassFolder = 1;
constexpr int kClassParentBookend = 2;
constexpr int kClassPlainBookend = 4;
constexpr int kClassJumpBookend = 8;
constexpr int kClassLaunchBookend = 16;
// Masks the other parts test.
constexpr int kMaskDivider = 6;  // parent or plain bookend: ends a run
constexpr int kMaskChildBookend = 0x1c;
constexpr int kMaskJumpOrLaunch = 0x18;
constexpr int kMaskFolderJumpLaunch = 0x19;

// Item types.
constexpr int kTypeFolder = 0;
constexpr int kTypeParentBookend = 1;
constexpr int kTypeChildBookend = 2;

// Field capacities, terminator included (a field holds capacity - 1 bytes).
constexpr std::size_t kCapGuid = 64;
constexpr std::size_t kCapPath = 512;   // image, image_path, link_path
constexpr std::size_t kCapText = 1024;  // name, title, comment, mamager, link
constexpr std::size_t kCapShort = 32;   // dates, bunrui_code, alarm
constexpr std::size_t kCapSizeText = 64;
constexpr std::size_t kCapColorText = 104;

// Limits of the child lists of a parent bookend.
constexpr int kMaxChildren = 1000;
// A stored "bookend_sub_max" is believed up to this many keys: a damaged
// count (999999999) must not make a load look up a billion keys. Files the
// program writes number their records from 0 without gaps.
constexpr int kMaxStoredChildKeys = 10 * kMaxChildren;
constexpr int kLegacyAddImageKeys = 11;  // "add_image", "add_image_01".."_10"
constexpr int kUndoSlots = 5;

// The program's own names.
inline constexpr std::string_view kOwnName = "quirelta4817";
inline constexpr std::string_view kStateFileName = "quirelta4817.txt";
inline constexpr std::string_view kMonitorFileName = "quirelta4817_monitor.txt";
inline constexpr std::string_view kLaunchPrefix = "[kidou]";
// Older copies of the program named their data directory this way; stored
// image and link texts carrying it are read with kOwnName instead.
inline constexpr std::string_view kLegacyOwnName = "quirelts_dfbdcf896cf9425986f3c814853f69c5";

// One snapshot of the arrangement undo ring.
struct UndoSlot {
    double pos_x = 0;
    double pos_y = 0;
    int dan = 0;
    int selected = 0;
    int valid = 0;
};

// A child bookend deleted since the shelf was loaded (parent bookend only):
// the merge at save time drops its stored record.
struct DeletedChild {
    std::string guid;
    std::string title;
};

// A child bookend that stands elsewhere than its stored record says, and
// has no other change (the packing of a load moved it): the save rewrites
// only the place of its stored record, so that what other copies stored for
// it is kept, and a record another copy deleted stays deleted. The record is
// found by guid, or by title when the guid is empty.
struct ChildPlace {
    std::string guid;
    std::string title;
    int dan = 0;
    double pos_x = 0;
};

// A child bookend whose guid this copy made for a record stored without
// one: another copy may have given the record a guid of its own, so it is
// found by the title it was stored with.
struct MadeGuid {
    std::string guid;
    std::string stored_title;
};

// The values of a book's "spine.txt".
struct SpineInfo {
    double width = 0;
    double height = 0;
    double depth = 0;
    std::string title;
    int lock = 0;
    int notitle = 0;
    std::string cover;        // "yuusen=" file name, empty when none
    std::string teikei_name;  // standard size name, empty when none
    int teikei_number = 0;
    double teikei_real = 0;
    double teikei_free[2] = {0, 0};  // the two further reals of the size "Free"
    int teikei_has_free = 0;
};

// A colour with the text it was read from (written back as stored).
struct StoredColor {
    int value = -1;
    std::string text = "-1";
};

// What the last drawing of an item recorded on it for the input handling, and
// what the drawing keeps between frames. World boxes are (left, bottom,
// width, height); the world and screen rectangles are (left, top, width,
// height), the world one reaching down from its top.
struct DrawBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
struct DrawPoint {
    double x = 0;
    double y = 0;
};
struct ItemDrawing {
    DrawBox world;
    DrawBox screen;  // view pixels
    bool drawn = false;  // the last drawing showed the item
    // The last drawing took the item's face from a picture (a book's or a
    // jump bookend's spine): the input handling offers resize handles and
    // opens the book on a double click. Never part of what is saved.
    bool with_picture = false;
    DrawBox stage_box;
    DrawPoint result_centre;
    double result_radius = 0;
    DrawBox kind_box;
    DrawBox lower_text_strip;
    // Resize handles relative to the item's lower-left corner: top middle,
    // right middle, top right, bottom left.
    std::array<DrawPoint, 4> handles{};
    // A launch bookend's target: its kind (empty: not looked up yet) and
    // the 32x32 icon of its program.
    std::optional<store::FileKind> target_kind;
    std::unique_ptr<platform::gfx::Surface> icon;
    bool image_is_target = false;  // the item's picture is the launch target itself
    // A launch target that is a picture, shown small on its bookend, and
    // its decode under way on the picture thread (0: none).
    std::unique_ptr<platform::gfx::Surface> picture_icon;
    std::uint64_t picture_icon_ticket = 0;
    // What was made from the launch target, for a target changed.
    void forget_target() {
        target_kind.reset();
        icon.reset();
        image_is_target = false;
        picture_icon.reset();
        picture_icon_ticket = 0;
    }
    // The face stretched to the item's pixel size with what the drawing put
    // on it (its first face_layers layers: marks, texts), kept while what it
    // was made from stays the same. face_key: all the last drawing drew over
    // the face, of which the first face_base bytes made the bare face;
    // face_tried: the layers after those were tried on it at that key.
    std::unique_ptr<platform::gfx::Surface> face;
    std::string face_key;
    std::size_t face_base = 0;
    int face_layers = 0;
    bool face_tried = false;
    void forget_face() {
        face.reset();
        face_key.clear();
        face_base = 0;
        face_layers = 0;
        face_tried = false;
    }
    // Offset of the move animation, added when drawing, and where a drag
    // took the item from (its place, its tier's bottom, its tier).
    double glide_x = 0;
    double glide_y = 0;
    double drag_x = 0;
    double drag_y = 0;
    int drag_dan = 0;
};

// The parts of an item that few items have or that are used seldom: a
// parent bookend's lists, a book's spine values, what the drawing keeps and
// a few resolved texts. Kept apart, behind one pointer made when first
// needed, so that a record is small and cheap to make, move and sort.
struct ItemExtras {
    std::vector<DeletedChild> deleted_children;
    std::vector<std::string> children;
    std::vector<MadeGuid> children_made_guids;
    std::vector<ChildPlace> children_places;
    std::vector<std::string> add_image_list;
    std::string image_path;
    std::string link_path;
    std::string size_text;
    SpineInfo spine;
    double spine_depth = 0;
    int bookend_sub_version = 0;
    int bookend_sub_max = 0;
    // The decode of the spine picture under way on the picture thread (0:
    // none); the book draws its placeholder until CHoldTana::install_pictures.
    std::uint64_t spine_ticket = 0;
    ItemDrawing drawing;
};

class CHoldBind {
public:
    CHoldBind() = default;
    // A cleared record of the shelf, as reset_item leaves it.
    explicit CHoldBind(CHoldTana* owner);
    virtual ~CHoldBind();
    CHoldBind(CHoldBind&&) noexcept;
    CHoldBind& operator=(CHoldBind&&) noexcept;
    CHoldBind(const CHoldBind&) = delete;
    CHoldBind& operator=(const CHoldBind&) = delete;

    // Clears every field; sets the shelf, the binder size and no text colour.
    void reset_item(CHoldTana* owner);
    // One of kClassFolder ... kClassLaunchBookend, or 0.
    int item_class() const;
    bool contains_point(double x, double y) const;
    // Scales the item down to fit a tier (limit: tier height - 50).
    void fit_to_tier();

    // Reads the attribute section. With a store: "attribute_" + name + "_"
    // of it (returns false). Without: the item's own key file inside its
    // folder, section "attribute", converting an old child list (returns
    // true when that file exists). Ends with load_image.
    bool read_attributes(store::CHoldini* store);
    // read_attributes without its load_image, for a loader that reads the
    // sections in the order of the file and the images in its own order.
    bool read_stored_attributes(store::CHoldini* store);
    // The same from a reader of the item's section in a store, which may
    // read on any thread (the section is not marked as read).
    void read_shared_attributes(const store::CHoldini::SectionReader& section);
    // Writes the attribute section; a folder only when modified, a parent
    // bookend always (with the merge of its child list), a child bookend
    // never. Without a store the own key file is opened and written.
    // Returns false when nothing was written or writing the file failed;
    // `error` receives the reason of a failed write.
    bool write_attributes(store::CHoldini* store, std::string* error = nullptr);
    // Writes only "dan" and "pos_x" of a folder's section, for a folder that
    // stands elsewhere than stored and has no other change.
    void write_place(store::CHoldini& store);

    // The record line of a child bookend. Relative mode stores the link
    // relative to the listed folder. Gives the item a guid when it has none.
    void to_record_line(std::string& out, bool raw);
    // Fills `out` from a record line (type 2); false for an empty line.
    static bool parse_record_line(std::string_view line, CHoldTana* owner, CHoldBind& out);
    // The same into a record just made by CHoldBind(owner), which needs no
    // clearing first.
    bool fill_from_record_line(std::string_view line);

    // Loads `image` (relative to the item's folder or absolute); GIF images
    // are held as loaded, others pre-scaled to the item's size.
    void load_image();
    // load_image's decode on this thread (a shelf without a window).
    void decode_image_now(const std::string& path, bool gif, int fit_side);
    void add_deleted_child(const std::string& guid, const std::string& title);

    // The folder an item's relative image is resolved against.
    std::string image_base_folder() const;
    // The key file of the item's own state (folder + "quirelta4817.txt").
    std::string own_state_file() const;

    // The seldom used parts (see ItemExtras). The changeable forms make them
    // when first asked for; the read-only forms give the parts of a new
    // record while they were never made.
    ItemExtras& extras();
    const ItemExtras& extras() const;
    bool has_extras() const { return m_extras != nullptr; }
    // Parent bookend only: child bookend items deleted since the shelf was
    // loaded.
    std::vector<DeletedChild>& deleted_children() { return extras().deleted_children; }
    const std::vector<DeletedChild>& deleted_children() const { return extras().deleted_children; }
    // Parent bookend only: child bookend record lines.
    std::vector<std::string>& children() { return extras().children; }
    const std::vector<std::string>& children() const { return extras().children; }
    // Records in `children` whose guid this copy made (guid_made_here).
    std::vector<MadeGuid>& children_made_guids() { return extras().children_made_guids; }
    const std::vector<MadeGuid>& children_made_guids() const { return extras().children_made_guids; }
    // Child bookends whose stored place only is to be rewritten.
    std::vector<ChildPlace>& children_places() { return extras().children_places; }
    const std::vector<ChildPlace>& children_places() const { return extras().children_places; }
    // Legacy child lists, keys "add_image" and "add_image_%02d".
    std::vector<std::string>& add_image_list() { return extras().add_image_list; }
    const std::vector<std::string>& add_image_list() const { return extras().add_image_list; }
    // `image` resolved to an absolute path when loaded.
    std::string& image_path() { return extras().image_path; }
    const std::string& image_path() const { return extras().image_path; }
    // `link` resolved: a jump target folder, or the folder of a launch target.
    std::string& link_path() { return extras().link_path; }
    const std::string& link_path() const { return extras().link_path; }
    // The survey line formatted for display.
    std::string& size_text() { return extras().size_text; }
    const std::string& size_text() const { return extras().size_text; }
    SpineInfo& spine() { return extras().spine; }
    const SpineInfo& spine() const { return extras().spine; }
    std::uint64_t& spine_ticket() { return extras().spine_ticket; }
    std::uint64_t spine_ticket() const { return extras().spine_ticket; }
    // Whether the item has its spine picture or one is being decoded for it.
    bool has_spine() const { return m_spine_surface || spine_ticket() != 0; }
    ItemDrawing& drawing() { return extras().drawing; }
    const ItemDrawing& drawing() const { return extras().drawing; }

    // Whether the item has its picture or one is being decoded for it.
    bool has_picture() const { return m_image_object || m_picture_ticket != 0; }
    // The title a stored record of this item is found by when it has no
    // guid of its own: the one it was stored with.
    std::string stored_match_title() const;

    // The fields. A setter of a field that is saved marks the item
    // modified, so that the next save writes it; the place (dan, pos_x) is
    // not marked, as a save compares it with the stored one and writes a
    // moved item's place; what is listed, drawn or kept for bookkeeping is
    // never marked. A loader fills the record through its own members or
    // clears the marks when it is done. Texts most items leave empty live
    // in one block sized to them (ItemTexts) and are given as copies.
    CHoldTana* shelf() const { return m_shelf; }
    void set_shelf(CHoldTana* v) { m_shelf = v; }
    double pos_x() const { return m_pos_x; }
    void set_pos_x(double v) { m_pos_x = v; }
    double pos_y() const { return m_pos_y; }
    void set_pos_y(double v) { m_pos_y = v; }
    int dan() const { return m_dan; }
    void set_dan(int v) { m_dan = v; }
    bool modified() const { return m_modified; }
    void set_modified(bool v) { m_modified = v; }
    // The size and the title as a book's spine file, a decoded picture or
    // the look gives them: they follow from what is stored already, so they
    // do not mark the item.
    void take_size(double width, double height) {
        m_width = width;
        m_height = height;
    }
    void take_title(std::string title);

    // The place and the title as the folder's files hold them (read at
    // load, written by the last save): a save also writes an item whose
    // place differs, so that what is saved is the arrangement shown. The
    // title is none while the item was never stored.
    int stored_dan() const { return m_stored_dan; }
    void set_stored_dan(int v) { m_stored_dan = v; }
    double stored_pos_x() const { return m_stored_pos_x; }
    void set_stored_pos_x(double v) { m_stored_pos_x = v; }
    std::optional<std::string> stored_title() const;
    void set_stored_title(std::optional<std::string> v);

    std::string guid() const { return text(TextKey::guid); }
    void set_guid(std::string_view v) { change(TextKey::guid, v); }
    // The guid was made by this copy for a record loaded without one.
    // Another copy may have given the same record a guid of its own, so it
    // is matched by title.
    bool guid_made_here() const { return m_guid_made_here; }
    void set_guid_made_here(bool v) { m_guid_made_here = v; }
    int type() const { return m_type; }
    void set_type(int v) { change(m_type, v); }
    double width() const { return m_width; }
    void set_width(double v) { change(m_width, v); }
    double height() const { return m_height; }
    void set_height(double v) { change(m_height, v); }
    double spine_depth() const { return extras().spine_depth; }
    void set_spine_depth(double v) {
        if (v != spine_depth()) extras().spine_depth = v;
    }
    // The loaded `image`: a GIF as loaded, any other picture pre-scaled to
    // the item's size.
    platform::gfx::Image* image_object() const { return m_image_object.get(); }
    void set_image_object(std::unique_ptr<platform::gfx::Image> v) { m_image_object = std::move(v); }
    int image_is_gif() const { return m_image_is_gif; }
    void set_image_is_gif(int v) { m_image_is_gif = v != 0; }
    // The decode of `image` under way on the picture thread (0: none); the
    // item draws without a picture until CHoldTana::install_pictures.
    std::uint64_t picture_ticket() const { return m_picture_ticket; }
    void set_picture_ticket(std::uint64_t v) { m_picture_ticket = v; }
    std::string image() const { return text(TextKey::image); }
    // Whether the item names a picture, without copying the name.
    bool has_image() const { return !m_texts.get(TextKey::image).empty(); }
    void set_image(std::string_view v) { change(TextKey::image, v); }
    platform::gfx::Surface* spine_surface() const { return m_spine_surface.get(); }
    void set_spine_surface(std::unique_ptr<platform::gfx::Surface> v) { m_spine_surface = std::move(v); }
    int bookend_sub_version() const { return extras().bookend_sub_version; }
    void set_bookend_sub_version(int v) { extras().bookend_sub_version = v; }
    int bookend_sub_max() const { return extras().bookend_sub_max; }
    void set_bookend_sub_max(int v) { extras().bookend_sub_max = v; }
    // The arrangement undo ring, made with the first snapshot.
    const std::array<UndoSlot, kUndoSlots>& undo() const;
    void set_undo_slot(std::size_t slot, const UndoSlot& v);
    int box_color() const { return m_box_color; }
    void set_box_color(int v) { change(m_box_color, v); }
    int text_color() const { return m_text_color; }
    void set_text_color(int v) { change(m_text_color, v); }
    // The survey's counts; read as -1 while not surveyed.
    long long surface_paper_count() const { return survey().surface_paper_count; }
    void set_surface_paper_count(long long v) { change(&SurveyCounts::surface_paper_count, v); }
    double surface_paper_size() const { return survey().surface_paper_size; }
    void set_surface_paper_size(double v) { change(&SurveyCounts::surface_paper_size, v); }
    long long surface_dir_count() const { return survey().surface_dir_count; }
    void set_surface_dir_count(long long v) { change(&SurveyCounts::surface_dir_count, v); }
    long long deep_paper_count() const { return survey().deep_paper_count; }
    void set_deep_paper_count(long long v) { change(&SurveyCounts::deep_paper_count, v); }
    double deep_paper_size() const { return survey().deep_paper_size; }
    void set_deep_paper_size(double v) { change(&SurveyCounts::deep_paper_size, v); }
    long long deep_dir_count() const { return survey().deep_dir_count; }
    void set_deep_dir_count(long long v) { change(&SurveyCounts::deep_dir_count, v); }
    const std::string& name() const { return m_name; }
    void set_name(std::string v) { m_name = std::move(v); }
    const std::string& title() const { return m_title; }
    void set_title(std::string v);
    std::string comment() const { return text(TextKey::comment); }
    void set_comment(std::string_view v) { change(TextKey::comment, v); }
    std::string mamager() const { return text(TextKey::mamager); }
    void set_mamager(std::string_view v) { change(TextKey::mamager, v); }
    // The dates follow the folder's creation and last write until given
    // dates of their own.
    std::string date_from() const;
    void set_date_from(std::string_view v);
    std::string date_to() const;
    void set_date_to(std::string_view v);
    std::string bunrui_code() const;
    void set_bunrui_code(std::string_view v);
    std::string link() const { return text(TextKey::link); }
    void set_link(std::string_view v) { change(TextKey::link, v); }
    // The folder's dates as listed.
    std::string created_date() const { return text(TextKey::created_date); }
    void set_created_date(std::string_view v);
    std::string written_date() const { return text(TextKey::written_date); }
    void set_written_date(std::string_view v);
    StoredColor stage_color() const { return stored_color(kStageColor); }
    void set_stage_color(const StoredColor& v) { change_color(kStageColor, v); }
    StoredColor result_color() const { return stored_color(kResultColor); }
    void set_result_color(const StoredColor& v) { change_color(kResultColor, v); }
    StoredColor kind_color() const { return stored_color(kKindColor); }
    void set_kind_color(const StoredColor& v) { change_color(kKindColor, v); }
    int selected() const { return m_selected; }
    void set_selected(int v) { m_selected = v != 0; }
    int mark_sw() const { return m_mark_sw; }
    void set_mark_sw(int v) { change(m_mark_sw, v); }
    int kasou_folder() const { return m_kasou_folder; }
    void set_kasou_folder(int v) { change(m_kasou_folder, v); }
    // A folder item that is a symbolic link to a folder, as listed (not
    // stored): entered through the link, never surveyed or walked.
    int link_folder() const { return m_link_folder; }
    void set_link_folder(int v) { m_link_folder = v != 0; }
    std::string alarm() const { return text(TextKey::alarm); }
    // Whether the item has an alarm, without copying its text.
    bool has_alarm() const { return !m_texts.get(TextKey::alarm).empty(); }
    void set_alarm(std::string_view v) { change(TextKey::alarm, v); }
    int target_read_only() const { return m_target_read_only; }
    void set_target_read_only(int v) { change(m_target_read_only, v); }
    int is_book() const { return m_is_book; }
    void set_is_book(int v) { m_is_book = v != 0; }

private:
    // The survey's counts. Kept apart unless they are all 0 (a new record)
    // or all -1 (as read for an item never surveyed).
    struct SurveyCounts {
        long long surface_paper_count = 0;
        double surface_paper_size = 0;
        long long surface_dir_count = 0;
        long long deep_paper_count = 0;
        double deep_paper_size = 0;
        long long deep_dir_count = 0;
    };
    // The three colour marks with a stored text.
    enum ColorMark { kStageColor, kResultColor, kKindColor };
    // Where a colour mark's text is: "-1", the mark's usual text, or the
    // text block.
    enum class ColorText : std::uint8_t { none, usual, own };
    // Where the stored title is.
    enum class StoredTitle : std::uint8_t { none, same_as_title, own };

    // A change of what is saved: the item is marked for the next save.
    template <class Field, class Value>
    void change(Field& field, Value&& value) {
        field = std::forward<Value>(value);
        m_modified = true;
    }
    void change(TextKey key, std::string_view value) {
        m_texts.set(key, value);
        m_modified = true;
    }
    template <class Value>
    void change(Value SurveyCounts::*field, Value value) {
        if (!m_survey) m_survey = std::make_unique<SurveyCounts>(survey());
        (*m_survey).*field = value;
        m_modified = true;
    }
    void change_color(ColorMark mark, const StoredColor& color);
    // Keeps a text without marking the item (loaders, derived values).
    void put(TextKey key, std::string_view value) { m_texts.set(key, value); }
    void put_color(ColorMark mark, const StoredColor& color);
    void put_date_from(std::string_view date);
    void put_date_to(std::string_view date);
    void put_code(std::string_view code);
    void put_title(std::string_view title);
    void put_survey(const SurveyCounts& counts);
    std::string text(TextKey key) const { return std::string(m_texts.get(key)); }
    // The same as views, valid until the next change of a text.
    std::string_view date_from_view() const;
    std::string_view date_to_view() const;
    std::string_view code_view() const;
    std::string_view color_text_view(ColorMark mark) const;
    StoredColor stored_color(ColorMark mark) const;
    const SurveyCounts& survey() const;
    // Before a date's source changes, a date that follows it takes its own
    // copy.
    void keep_following_dates();

    // Kept in this order so that the record packs without holes.
    CHoldTana* m_shelf = nullptr;
    double m_pos_x = 0;
    double m_pos_y = 0;
    double m_width = 0;
    double m_height = 0;
    double m_stored_pos_x = 0;
    std::uint64_t m_picture_ticket = 0;
    std::unique_ptr<platform::gfx::Image> m_image_object;
    std::unique_ptr<platform::gfx::Surface> m_spine_surface;
    std::string m_name;
    std::string m_title;
    std::unique_ptr<SurveyCounts> m_survey;
    std::unique_ptr<std::array<UndoSlot, kUndoSlots>> m_undo;
    std::unique_ptr<ItemExtras> m_extras;
    int m_dan = 0;
    int m_stored_dan = 0;
    int m_type = kTypeFolder;
    int m_box_color = -1;
    int m_text_color = -1;
    std::array<int, 3> m_color_values{-1, -1, -1};
    int m_mark_sw = 0;
    int m_kasou_folder = 0;
    int m_target_read_only = 0;
    // Its tail holds the flags below.
    [[no_unique_address]] ItemTexts m_texts;
    bool m_modified = false;
    bool m_guid_made_here = false;
    bool m_selected = false;
    bool m_link_folder = false;
    bool m_is_book = false;
    bool m_image_is_gif = false;
    bool m_date_from_follows = false;
    bool m_date_to_follows = false;
    bool m_usual_code = false;    // bunrui_code is "0000"
    bool m_not_surveyed = false;  // without m_survey: the counts are -1
    StoredTitle m_stored_title = StoredTitle::none;
    std::array<ColorText, 3> m_color_texts{};

    // The shelf and what it gives a cleared record.
    void take_shelf_defaults(CHoldTana* owner);
    // The keys of the attribute section (a parent bookend's with its merged
    // child list); `own` picks the section of the own key file.
    void write_section(store::CHoldini& ini, bool own);
    // The values of the attribute section (all but a parent bookend's
    // child list).
    void read_attribute_values(const detail::AttributeSource& ini);
    // Rebuilds a parent bookend's child list from the stored records and
    // this copy's changes (see write_section); the number written.
    int merge_children(store::CHoldini& ini, const std::string& section, int stored_max);
};

// The section of a folder in the state file: "attribute_" + name + "_",
// line breaks of the name written as their escapes (a key file line cannot
// hold them).
std::string attribute_section_name(std::string_view name);

// Cuts `value` to capacity - 1 bytes on a character boundary and stores it.
void assign_capped(std::string& field, std::string_view value, std::size_t capacity);
// The same as a new text.
std::string capped(std::string_view value, std::size_t capacity);

// A new 36-character unique id; empty when the platform could not make one.
std::string new_guid();

// Colour text <-> colour value (0x00BBGGRR, -1 none).
int parse_color_text(std::string_view text);
std::string color_to_text(int color);

// Legacy child lists of a parent bookend's own key file. Each reads the old
// keys from the current section "attribute" and returns the records in
// current form (relative record lines, each with a guid); the caller writes
// them back as version 2.
std::vector<std::string> convert_child_list_v0(store::CHoldini& store, CHoldTana* owner);
std::vector<std::string> convert_child_list_v1(store::CHoldini& store, int count, CHoldTana* owner);

}  // namespace shelf
