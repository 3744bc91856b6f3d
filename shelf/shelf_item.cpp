/*
 * Moves a shelf item between its fields in memory, an attribute section of a key store, and the
 * comma-separated record line that a parent bookend keeps for a child. Reading goes through
 * read_attribute_values or fill_from_record_line and ends in the put_ methods, which keep usual
 * values as flags instead of texts; the view methods turn the flags back into texts for writing.
 * Saving a parent bookend merges its children with those the file holds by then, matching them by
 * guid or title. The created and written dates have to be set before the attributes are read,
 * since the item's own dates are compared with them. The picture is loaded last, because it
 * replaces the item's size.
 */
#include "shelf/shelf_item.h"
#include <cmath>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <tuple>
#include <utility>

#include "platform/fs/fs.h"
#include "platform/gfx/picture_decodes.h"
#include "platform/sys/uuid.h"
#include "platform/text/codec.h"
#include "shelf/detail/ini_access.h"
#include "shelf/detail/stored_paths.h"
#include "shelf/shelf.h"
#include "store/colour_text.h"
#include "store/merged_write.h"
#include "store/text_helpers.h"

namespace shelf {

using namespace detail;

namespace {

// Held in CP932, the encoding of the stored texts it is compared with, and converted once on first
// use.
const std::string& not_entered() {
    static const std::string text = platform::text::to_cp932("未入力");
    return text;
}
// A manager text equal to this or to not_entered() is read as empty by read_attribute_values, so a
// placeholder does not pass for a person.
const std::string& manager_placeholder() {
    static const std::string text = platform::text::to_cp932("< 担当 >");
    return text;
}

// A stored date with this text counts as no date, and dated() then takes the scanned one.
constexpr std::string_view kUnsetDate = "20xx/xx/xx";

// An item without a shelf still needs sizes to work with, so it gets the default appearance. The
// result is a reference, which for an item on a shelf stays tied to that shelf's appearance.
const Appearance& look_of(const CHoldTana* owner) {
    static const Appearance defaults;
    return owner ? owner->appearance() : defaults;
}

// Trims like the key file reader: leading tabs, blanks and quotes; trailing
// zero bytes, tabs, CR, LF, blanks and quotes.
std::string_view trimmed_field(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '"')) ++start;
    std::size_t end = text.size();
    // Works backwards and stops at the first byte to keep, so blanks inside the text stay. The
    // bound at start makes a text of nothing but blanks come out empty.
    while (end > start) {
        char c = text[end - 1];
        if (c == '\0' || c == '\t' || c == '\r' || c == '\n' || c == ' ' || c == '"') {
            // A trailing byte may be the second byte of a double-byte character.
            if (end >= 2 && is_lead_byte(text, end - 2)) break;
            --end;
        } else {
            break;
        }
    }
    return text.substr(start, end - start);
}

std::string trim_field(std::string_view text) { return std::string(trimmed_field(text)); }

// Splits at the first occurrence of `sep` outside double quotes.
bool split_first(std::string_view& text, std::string_view sep, std::string& token) {
    // On success the token is trimmed and `text` is moved past the separator, so repeated calls
    // walk through a list.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '"') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (!quoted && text.compare(i, sep.size(), sep) == 0) {
            token = trim_field(text.substr(0, i));
            text.remove_prefix(i + sep.size());
            return true;
        }
        // A double-byte character is stepped over whole. Its second byte can have the value of "|"
        // (0x7C), which would otherwise split the text in the middle of a character.
        i += is_lead_byte(text, i) ? 2 : 1;
    }
    // Without a separator both `text` and `token` stay as they were; the caller takes what is left
    // as the last piece.
    return false;
}

// Returns at most `count` trimmed fields; the last takes the whole rest, further commas included.
// A short line gives fewer: with a count of 20, "1,2" gives two fields and "1," only one, so
// callers must check the size before they index.
std::vector<std::string> split_record_fields(std::string_view line, std::size_t count) {
    std::vector<std::string> fields;
    std::string token;
    while (fields.size() + 1 < count && split_first(line, ",", token)) fields.push_back(token);
    if (!line.empty() || fields.size() + 1 == count) fields.push_back(trim_field(line));
    return fields;
}

// A quoted field has no escape: a double quote inside the text would end
// the quotes early, and with an odd number of them the reader takes the
// commas after it for text and loses every later field (the link, the guid,
// the dates). A text of a record line holds the full-width quotation mark
// (CP932 FA 57) instead, which looks the same and reads back. 0x22 is never
// the second byte of a double-byte character, so every one found is a quote
// of its own.
std::string without_quotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"')
            out += "\xFA\x57";
        else
            out += c;
    }
    return out;
}

// The quotes keep commas inside the text from ending the field, as split_first and next_raw_field
// skip separators between them.
std::string quoted(std::string_view text) { return '"' + without_quotes(text) + '"'; }

std::string replace_legacy_name(std::string text) {
    std::size_t at = text.find(kLegacyOwnName);
    while (at != std::string::npos) {
        text.replace(at, kLegacyOwnName.size(), kOwnName);
        // The search goes on behind the name just put in. Starting over from the front would never
        // end if the new name contained the old one.
        at = text.find(kLegacyOwnName, at + kOwnName.size());
    }
    return text;
}

int color_part(std::string_view text) {
    std::string t = trim_field(text);
    // A missing part gives -1, which fill_from_record_line takes as "no box colour" and which
    // differs from a written 0.
    if (t.empty()) return -1;
    return store::text_to_int(t);
}

// An item's own file has one fixed section, while a shared store holds a section for each item
// name. Reading and writing must both get the name from here, or they would miss each other's
// values.
std::string section_of(const CHoldBind& item, bool own) {
    return own ? std::string("attribute") : attribute_section_name(item.name());
}

// A stored text into its field. Line breaks are stored as their escapes
// (ini_put_text); most texts hold none, and are copied as they are.
void assign_stored(std::string& field, std::string_view stored, std::size_t capacity) {
    if (stored.find("{U+") == std::string_view::npos) {
        assign_capped(field, stored, capacity);
        return;
    }
    // Unescaped before it is capped, so that the capacity counts the real text and the cut cannot
    // fall inside an escape.
    assign_capped(field, platform::text::unescape_line_breaks(stored), capacity);
}

// "bookend_sub_%03d" of the index.
std::string child_key(int index) {
    // The number is filled up with zeros to three digits: 7 gives "bookend_sub_007", while 1234
    // keeps its four digits.
    char key[32] = "bookend_sub_";
    constexpr std::size_t kPrefix = 12;
    char* digits = key + kPrefix;
    char* end = std::to_chars(digits, key + sizeof key, index).ptr;
    const auto written = static_cast<std::size_t>(end - digits);
    if (index >= 0 && written < 3) {
        // For a two-digit index the old and new places of the digits overlap, hence memmove. The
        // digits have to move before the zeros are written over their old place.
        std::memmove(digits + (3 - written), digits, written);
        std::memset(digits, '0', 3 - written);
        end = digits + 3;
    }
    return std::string(key, end);
}

std::string add_image_key(int index) {
    // The first key has no number; the next ones are "add_image_01", "add_image_02" and so on.
    if (index == 0) return "add_image";
    char key[32];
    std::snprintf(key, sizeof key, "add_image_%02d", index);
    return key;
}

// A parsed child record with the text it came from. A record whose guid
// this copy made is matched by title (see guid_made_here).
struct ChildRecord {
    std::string line;
    std::string guid;
    std::string title;
    bool by_title = false;
    std::string stored_title;  // matched by this title when by_title
    std::string stored_guid;   // the guid the file gave it, to keep
};

// The next field of a record line as split_first cuts it at a comma, not
// yet trimmed; after the last field the rest is empty.
std::string_view next_raw_field(std::string_view& rest) {
    // Gives views into the line rather than copies, so the line must outlive them. An opening
    // quote that is never closed makes the rest of the line one field, as in split_first.
    bool quoted = false;
    for (std::size_t i = 0; i < rest.size();) {
        const char c = rest[i];
        if (c == '"') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (!quoted && c == ',') {
            const std::string_view field = rest.substr(0, i);
            rest.remove_prefix(i + 1);
            return field;
        }
        i += is_lead_byte(rest, i) ? 2 : 1;
    }
    const std::string_view field = rest;
    rest = {};
    return field;
}

// Whether the stored child list of a parent bookend's section holds records
// 0 to count - 1, each with a guid, and no more than are read: then a merge
// without changes of this copy writes every record back where it stands.
bool stored_children_in_place(CHoldini& ini, std::string_view section, int count) {
    // A missing count arrives as -1 and ends here, which sends the caller to the full merge.
    if (count < 0 || count > kMaxChildren) return false;
    for (int i = 0; i < count; ++i) {
        std::string_view record = ini_view(ini, section, child_key(i), "");
        // A line break escape could read as a field's blank: the whole merge
        // settles such a record.
        if (record.empty() || record.find("{U+") != std::string_view::npos) return false;
        std::string_view guid;
        // Thirteen steps leave the thirteenth field, the guid, in the variable. A record with
        // fewer fields gives an empty one, and the list then does not count as in place.
        for (int field = 1; field <= 13; ++field) guid = next_raw_field(record);
        if (trimmed_field(guid).empty()) return false;
    }
    return true;
}

// The guid and title of a record line, taken as parse_record_line takes them
// (fields 6 and 13) without making a whole record.
ChildRecord parse_child(const std::string& line) {
    ChildRecord record;
    record.line = line;
    std::string_view rest = line;
    for (std::size_t field = 1; field <= 13; ++field) {
        const std::string_view raw = next_raw_field(rest);
        // Trimmed, freed of quotes and capped in the same way as in fill_from_record_line.
        // Otherwise a long title or one with a quote would differ from the one in memory, and the
        // merge would not find its record.
        if (field == 6) assign_capped(record.title, without_quotes(trim_field(raw)), kCapText);
        if (field == 13) assign_capped(record.guid, without_quotes(trim_field(raw)), kCapGuid);
    }
    return record;
}

bool same_record(const std::string& guid_a, const std::string& title_a, const std::string& guid_b,
                 const std::string& title_b) {
    // When both sides have a guid it alone decides, so two records of the same title stay apart.
    // When either lacks one, the titles decide: guid "A" with title "x" matches an empty guid with
    // title "x".
    if (!guid_a.empty() && !guid_b.empty()) return guid_a == guid_b;
    return title_a == title_b;
}

// The record in current form with the given guid (a new one by default).
std::string with_guid(const std::string& line, CHoldTana* owner, std::string guid = new_guid()) {
    // The line is parsed and written anew instead of being patched, so its link is resolved and
    // made relative again against the owner's list folder, and old fields take their present form.
    CHoldBind record;
    CHoldBind::parse_record_line(line, owner, record);
    record.set_guid(std::move(guid));
    std::string out;
    record.to_record_line(out, false);
    return out;
}

// The record in current form at another place.
std::string with_place(const std::string& line, CHoldTana* owner, int dan, double pos_x) {
    CHoldBind record;
    CHoldBind::parse_record_line(line, owner, record);
    record.set_dan(dan);
    record.set_pos_x(pos_x);
    std::string out;
    // A record that came without a guid also gets one here, as to_record_line makes it when it is
    // missing.
    record.to_record_line(out, false);
    return out;
}

// Used after an old list was converted. It writes to the fixed section of an item's own file, and
// bookend_sub_max is the count by which the reader later asks for the records.
void write_child_list(CHoldini& ini, const std::vector<std::string>& records) {
    ini_put_real(ini, "attribute", "bookend_sub_version", 2);
    ini_put_real(ini, "attribute", "bookend_sub_max", static_cast<double>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i)
        ini_put_text(ini, "attribute", child_key(static_cast<int>(i)), records[i]);
}

// The stored date wins unless it is empty or the unset mark.
std::string_view dated(std::string_view stored, std::string_view scanned) {
    return (stored.empty() || stored == kUnsetDate) ? scanned : stored;
}

constexpr std::string_view kNoColorText = "-1";
constexpr std::string_view kStageColorText = "80.100.160";
constexpr std::string_view kResultColorText = "200.225.255";
constexpr std::string_view kKindColorText = "9";

// The colour of a stored text. Most items keep the default texts, whose
// colours are worked out once.
int color_of(std::string_view text, std::string_view fallback) {
    static const int no_color = parse_color_text(kNoColorText);
    static const int stage = parse_color_text(kStageColorText);
    static const int result = parse_color_text(kResultColorText);
    static const int kind = parse_color_text(kKindColorText);
    // Only a text equal to its fallback can use the values worked out once; other texts, and a
    // fallback not listed here, are parsed.
    if (text == fallback) {
        if (fallback == kNoColorText) return no_color;
        if (fallback == kStageColorText) return stage;
        if (fallback == kResultColorText) return result;
        if (fallback == kKindColorText) return kind;
    }
    return parse_color_text(text);
}

}  // namespace

std::string capped(std::string_view value, std::size_t capacity) {
    std::string out;
    assign_capped(out, value, capacity);
    return out;
}

void assign_capped(std::string& field, std::string_view value, std::size_t capacity) {
    // The capacity includes one byte for an end mark, so a capacity of 4 holds 3 bytes. A capacity
    // of npos in effect sets no limit.
    std::size_t limit = capacity > 0 ? capacity - 1 : 0;
    if (value.size() <= limit) {
        field.assign(value);
        return;
    }
    std::size_t cut = 0;
    // Advances by whole characters so that the cut does not leave half of a double-byte one. With
    // a capacity of 4 and two such characters, the first brings the cut to 2, the second would
    // reach 4 and pass the limit of 3, and 2 bytes are kept.
    while (cut < limit) {
        std::size_t step = is_lead_byte(value, cut) ? 2 : 1;
        if (cut + step > limit) break;
        cut += step;
    }
    field.assign(value.substr(0, cut));
}

std::string new_guid() {
    std::string id = platform::sys::new_uuid_text();
    // 36 characters is the length of a UUID in its hyphenated text form; anything longer is cut.
    if (id.size() > 36) id.resize(36);
    return id;
}

// Line breaks in the name are escaped because a section name has to stay on one line of the store.
std::string attribute_section_name(std::string_view name) {
    return "attribute_" + platform::text::escape_line_breaks(name) + "_";
}

int parse_color_text(std::string_view text) { return store::parse_colour_text(text); }

std::string color_to_text(int color) { return store::colour_to_text(color); }

// Made on first use, so an item that needs none of the extras carries only an empty pointer. A
// call on a non-const item makes them even when the caller only wants to read.
ItemExtras& CHoldBind::extras() {
    if (!m_extras) m_extras = std::make_unique<ItemExtras>();
    return *m_extras;
}

// Items without extras share one empty set. A reference taken from it does not follow the item
// once the other overload has made its own extras, so it should not be held across changes.
const ItemExtras& CHoldBind::extras() const {
    static const ItemExtras none;
    return m_extras ? *m_extras : none;
}

CHoldBind::~CHoldBind() = default;

namespace {

// The texts a colour mark has when its key is missing.
constexpr std::array<std::string_view, 3> kUsualColorTexts = {kStageColorText, kResultColorText, kKindColorText};
// Indexed by ColorMark, as kUsualColorTexts is; both arrays must keep the order of the marks.
constexpr std::array<TextKey, 3> kColorKeys = {TextKey::stage_color, TextKey::result_color, TextKey::kind_color};
constexpr std::string_view kUsualCode = "0000";

}  // namespace

// With no stored title of its own the item answers with its present title, so the result can serve
// for matching in each of the three states.
std::string CHoldBind::stored_match_title() const {
    return m_stored_title == StoredTitle::own ? text(TextKey::stored_title) : m_title;
}

// An empty optional means that no stored title is known, which is not the same as a stored title
// that is an empty text.
std::optional<std::string> CHoldBind::stored_title() const {
    switch (m_stored_title) {
    case StoredTitle::none: return std::nullopt;
    case StoredTitle::same_as_title: return m_title;
    case StoredTitle::own: break;
    }
    return text(TextKey::stored_title);
}

// A stored title equal to the title is kept as a state only, and the text slot is emptied. The
// comparison holds for the title of this moment; put_title takes care of later changes.
void CHoldBind::set_stored_title(std::optional<std::string> v) {
    if (!v) {
        m_stored_title = StoredTitle::none;
        put(TextKey::stored_title, {});
    } else if (*v == m_title) {
        m_stored_title = StoredTitle::same_as_title;
        put(TextKey::stored_title, {});
    } else {
        m_stored_title = StoredTitle::own;
        put(TextKey::stored_title, *v);
    }
}

void CHoldBind::put_title(std::string_view title) {
    // A stored title that was the title keeps the old one.
    if (m_stored_title == StoredTitle::same_as_title && title != m_title) {
        // Has to happen before m_title is assigned, as the old title is gone afterwards. With
        // title and stored title both "a", a change to "b" leaves "a" as the stored title's own
        // text.
        put(TextKey::stored_title, m_title);
        m_stored_title = StoredTitle::own;
    }
    m_title.assign(title);
}

// Marks the item as modified, without which write_attributes would pass over a folder item.
void CHoldBind::set_title(std::string v) {
    put_title(v);
    m_modified = true;
}

// Changes the title without marking the item, so this alone does not cause a folder item to be
// written.
void CHoldBind::take_title(std::string title) { put_title(title); }

// While the date follows, its own text slot is empty and the created date is the value;
// date_to_view does the same with the written date.
std::string_view CHoldBind::date_from_view() const {
    return m_texts.get(m_date_from_follows ? TextKey::created_date : TextKey::date_from);
}

std::string_view CHoldBind::date_to_view() const {
    return m_texts.get(m_date_to_follows ? TextKey::written_date : TextKey::date_to);
}

std::string CHoldBind::date_from() const { return std::string(date_from_view()); }

std::string CHoldBind::date_to() const { return std::string(date_to_view()); }

// A date equal to the created date is stored as a flag instead of a second copy. The created date
// therefore has to be in place first. An empty date does not follow, and so stays empty when a
// created date arrives later.
void CHoldBind::put_date_from(std::string_view date) {
    m_date_from_follows = !date.empty() && date == m_texts.get(TextKey::created_date);
    put(TextKey::date_from, m_date_from_follows ? std::string_view() : date);
}

void CHoldBind::put_date_to(std::string_view date) {
    m_date_to_follows = !date.empty() && date == m_texts.get(TextKey::written_date);
    put(TextKey::date_to, m_date_to_follows ? std::string_view() : date);
}

void CHoldBind::set_date_from(std::string_view v) {
    put_date_from(v);
    m_modified = true;
}

void CHoldBind::set_date_to(std::string_view v) {
    put_date_to(v);
    m_modified = true;
}

// Turns following dates into texts of their own with the value they show now. It must run before
// the created or written date is replaced, or the item's dates would change along with them.
void CHoldBind::keep_following_dates() {
    if (m_date_from_follows) put(TextKey::date_from, m_texts.get(TextKey::created_date));
    if (m_date_to_follows) put(TextKey::date_to, m_texts.get(TextKey::written_date));
    m_date_from_follows = m_date_to_follows = false;
}

void CHoldBind::set_created_date(std::string_view v) {
    // An unchanged date returns early, which lets the item's date go on following instead of being
    // copied out.
    if (v == m_texts.get(TextKey::created_date)) return;
    keep_following_dates();
    put(TextKey::created_date, v);
}

void CHoldBind::set_written_date(std::string_view v) {
    if (v == m_texts.get(TextKey::written_date)) return;
    keep_following_dates();
    put(TextKey::written_date, v);
}

std::string_view CHoldBind::code_view() const { return m_usual_code ? kUsualCode : m_texts.get(TextKey::bunrui_code); }

std::string CHoldBind::bunrui_code() const { return std::string(code_view()); }

// The usual code is kept as a flag with an empty text slot, and code_view puts "0000" back, so an
// empty code and the usual one remain distinct.
void CHoldBind::put_code(std::string_view code) {
    m_usual_code = code == kUsualCode;
    put(TextKey::bunrui_code, m_usual_code ? std::string_view() : code);
}

void CHoldBind::set_bunrui_code(std::string_view v) {
    put_code(v);
    m_modified = true;
}

// The state tells where the text comes from: the fixed "-1", the mark's usual text, or the item's
// own slot.
std::string_view CHoldBind::color_text_view(ColorMark mark) const {
    switch (m_color_texts[mark]) {
    case ColorText::none: break;
    case ColorText::usual: return kUsualColorTexts[mark];
    case ColorText::own: return m_texts.get(kColorKeys[mark]);
    }
    return kNoColorText;
}

StoredColor CHoldBind::stored_color(ColorMark mark) const {
    StoredColor color;
    color.value = m_color_values[mark];
    color.text = color_text_view(mark);
    return color;
}

// The value is taken as given and not worked out from the text, so the caller must pass a pair
// that belongs together. Only a text that is neither "-1" nor the mark's usual one takes up a
// slot; otherwise the slot is emptied, which also drops an earlier text.
void CHoldBind::put_color(ColorMark mark, const StoredColor& color) {
    m_color_values[mark] = color.value;
    ColorText& where = m_color_texts[mark];
    where = color.text == kNoColorText             ? ColorText::none
            : color.text == kUsualColorTexts[mark] ? ColorText::usual
                                                   : ColorText::own;
    put(kColorKeys[mark], where == ColorText::own ? std::string_view(color.text) : std::string_view());
}

// For changes that must be saved; reading uses put_color, which leaves the modified mark alone.
void CHoldBind::change_color(ColorMark mark, const StoredColor& color) {
    put_color(mark, color);
    m_modified = true;
}

namespace {

// Compares all six numbers exactly, so only a full match gets the short form in put_survey.
constexpr bool same_counts(const auto& a, const auto& b) {
    return a.surface_paper_count == b.surface_paper_count && a.surface_paper_size == b.surface_paper_size &&
           a.surface_dir_count == b.surface_dir_count && a.deep_paper_count == b.deep_paper_count &&
           a.deep_paper_size == b.deep_paper_size && a.deep_dir_count == b.deep_dir_count;
}

}  // namespace

// Counts that are all 0 or all -1 have no object of their own and are answered from two shared
// constants.
const CHoldBind::SurveyCounts& CHoldBind::survey() const {
    static const SurveyCounts zero;
    static const SurveyCounts not_surveyed{-1, -1, -1, -1, -1, -1};
    if (m_survey) return *m_survey;
    return m_not_surveyed ? not_surveyed : zero;
}

void CHoldBind::put_survey(const SurveyCounts& counts) {
    const SurveyCounts zero;
    const SurveyCounts not_surveyed{-1, -1, -1, -1, -1, -1};
    // Six times -1 sets the flag, six zeros need neither flag nor object, and the rest is kept in
    // full, including a mix such as a counted surface with a deep survey of -1. The flag and the
    // object are thus never set together.
    m_not_surveyed = same_counts(counts, not_surveyed);
    if (m_not_surveyed || same_counts(counts, zero))
        m_survey.reset();
    else
        m_survey = std::make_unique<SurveyCounts>(counts);
}

// An item without undo data shows a shared array of default slots, so callers can read a slot
// without asking first.
const std::array<UndoSlot, kUndoSlots>& CHoldBind::undo() const {
    static const std::array<UndoSlot, kUndoSlots> none{};
    return m_undo ? *m_undo : none;
}

void CHoldBind::set_undo_slot(std::size_t slot, const UndoSlot& v) {
    // The first slot written makes the whole array, with the other slots at their defaults. The
    // slot number is not checked and must be below kUndoSlots.
    if (!m_undo) m_undo = std::make_unique<std::array<UndoSlot, kUndoSlots>>();
    (*m_undo)[slot] = v;
}
CHoldBind::CHoldBind(CHoldBind&&) noexcept = default;
CHoldBind& CHoldBind::operator=(CHoldBind&&) noexcept = default;

CHoldBind::CHoldBind(CHoldTana* owner) { take_shelf_defaults(owner); }

// Gives the size of a binder as the shelf's appearance has it and no text colour. The other fields
// are left alone, so this suits a fresh item; reset_item clears an old one first.
void CHoldBind::take_shelf_defaults(CHoldTana* owner) {
    m_shelf = owner;
    m_width = look_of(owner).m_binder_width;
    m_height = look_of(owner).m_binder_height;
    m_text_color = -1;
}

void CHoldBind::reset_item(CHoldTana* owner) {
    *this = CHoldBind();
    // Must follow the assignment of the empty item, which would otherwise clear the shelf pointer
    // and the sizes again.
    take_shelf_defaults(owner);
}

// The type gives the class except for a child bookend, where the link decides: no link is a plain
// one, a link that starts with kLaunchPrefix a launch one, and another link a jump one. An unknown
// type gives 0.
int CHoldBind::item_class() const {
    switch (m_type) {
    case kTypeFolder: return kClassFolder;
    case kTypeParentBookend: return kClassParentBookend;
    case kTypeChildBookend: {
        const std::string_view link = m_texts.get(TextKey::link);
        if (link.empty()) return kClassPlainBookend;
        // substr shortens itself to the link's length, so a link shorter than the prefix simply
        // compares unequal.
        if (link.substr(0, kLaunchPrefix.size()) == kLaunchPrefix) return kClassLaunchBookend;
        return kClassJumpBookend;
    }
    default: return 0;
    }
}

bool CHoldBind::contains_point(double x, double y) const {
    // Heights are measured from the bottom of tier 0 upwards, each tier adding one tier height.
    // The edges count as inside, so a point on the common edge of two items lies in both.
    double bottom = m_dan * look_of(m_shelf).m_dan_height;
    return m_pos_x <= x && x <= m_pos_x + m_width && bottom <= y && y <= bottom + m_height;
}

void CHoldBind::fit_to_tier() {
    // Shrinks in proportion and never enlarges. With a tier height of 350 the limit is 300: 600 by
    // 1200 first becomes 300 by 600, then 150 by 300. In each step the other side is worked out
    // first, because it needs the side that is about to be overwritten.
    double limit = look_of(m_shelf).m_dan_height - 50;
    if (m_width > limit) {
        m_height = m_height * limit / m_width;
        m_width = limit;
    }
    if (m_height > limit) {
        m_width = m_width * limit / m_height;
        m_height = limit;
    }
}

std::string CHoldBind::own_state_file() const {
    std::string folder = m_shelf ? m_shelf->folder() : std::string();
    // No separator is added between folder and name, so the shelf's folder has to end with one.
    return folder + m_name + "/" + std::string(kStateFileName);
}

std::string CHoldBind::image_base_folder() const {
    // A linked item finds its images relative to its link target, another item relative to its own
    // folder below the list folder.
    if (!m_texts.get(TextKey::link).empty()) return link_path();
    std::string folder = m_shelf ? m_shelf->list_folder() : std::string();
    return folder + m_name + "/";
}

bool CHoldBind::read_attributes(CHoldini* store) {
    // The attributes come first because load_image works from the image text and overrides the
    // stored size with that of the picture. The result tells whether the item's own file existed;
    // it is false when a shared store was given.
    const bool existed = read_stored_attributes(store);
    load_image();
    return existed;
}

bool CHoldBind::read_stored_attributes(CHoldini* store) {
    if (store != nullptr) {
        // A shared store supplies only the attribute values. The child list belongs to the item's
        // own file and is read below.
        read_attribute_values(AttributeSource(*store, section_of(*this, false)));
        return false;
    }
    auto own_store = std::make_unique<CHoldini>(own_state_file());
    CHoldini& ini = *own_store;
    const std::string section = section_of(*this, true);
    read_attribute_values(AttributeSource(ini, section));

    int version = static_cast<int>(ini_int(ini, section, "bookend_sub_version", -1));
    int count = std::min(static_cast<int>(ini_int(ini, section, "bookend_sub_max", -1)), kMaxStoredChildKeys);
    // Files without a version are told apart by the count: one with a count is version 1, one
    // without is version 0 and may hold its children in the add_image keys.
    if (version == -1) version = count >= 0 ? 1 : 0;
    std::vector<std::string>& children = this->children();
    children.clear();
    if (version == 2) {
        if (count > 0) children.reserve(static_cast<std::size_t>(std::min(count, kMaxChildren)));
        for (int i = 0; i < count && static_cast<int>(children.size()) < kMaxChildren; ++i) {
            // Empty records are skipped, so the list can be shorter than the stored count;
            // bookend_sub_max is therefore set from the list further down.
            std::string_view record = ini_view(ini, section, child_key(i), "");
            if (!record.empty()) assign_stored(children.emplace_back(), record, std::string::npos);
        }
    } else if (version == 1) {
        // Converting makes new guids, so the result goes back into the file at once. Left in
        // memory only, the same children would get other guids at the next read.
        children = convert_child_list_v1(ini, count, m_shelf);
        write_child_list(ini, children);
        version = 2;
    } else if (version == 0) {
        children = convert_child_list_v0(ini, m_shelf);
        write_child_list(ini, children);
        version = 2;
    }
    set_bookend_sub_version(version);
    set_bookend_sub_max(static_cast<int>(children.size()));

    // Asked before the save, so that the answer speaks of the file as it was found.
    const bool existed = own_store->loaded();
    ini_save(ini, nullptr);
    return existed;
}

void CHoldBind::read_shared_attributes(const store::CHoldini::SectionReader& section) {
    read_attribute_values(AttributeSource(section));
}

// Fills the fields from one section, whichever store it comes from. It goes through the put_
// methods, so reading does not mark the item as modified.
void CHoldBind::read_attribute_values(const AttributeSource& ini) {
    const Appearance& look = look_of(m_shelf);
    std::string default_title = m_name;
    // The item named kOwnName stands for the list folder itself, so its default title is that
    // folder's last component.
    if (m_name == kOwnName) default_title = last_component(m_shelf ? m_shelf->list_folder() : std::string());

    // Values are taken as views of the store's text and copied once, into
    // their fields.
    std::string value;
    // Each call returns the same buffer, so a result has to be used before the next call. The
    // manager text relies on this: it is fetched into `value`, checked there for the placeholders
    // and then stored.
    const auto stored = [&](const char* key, std::string_view fallback, std::size_t capacity) -> const std::string& {
        assign_stored(value, ini.view(key, fallback), capacity);
        return value;
    };
    put_title(stored("title", default_title, kCapText));
    stored("mamager", "", kCapText);
    if (value == not_entered() || value == manager_placeholder()) value.clear();
    put(TextKey::mamager, value);
    const std::string created = created_date();
    const std::string written = written_date();
    // A missing, empty or unset date becomes the scanned one, which put_date_from then recognises
    // and keeps as following.
    assign_stored(value, dated(ini.view("date_from", created), created), kCapShort);
    put_date_from(value);
    assign_stored(value, dated(ini.view("date_to", written), written), kCapShort);
    put_date_to(value);
    put(TextKey::comment, stored("comment", "", kCapText));
    put_code(stored("bunrui_code", "0000", kCapShort));

    m_dan = static_cast<int>(ini.integer("dan", 0));
    m_pos_x = ini.real("pos_x", -1);
    m_type = static_cast<int>(ini.integer("type", 0));
    // A bookend takes its stored size, with defaults from the appearance. A folder keeps the size
    // it has, and reads the stored one only when its width is still 0.
    if (m_type != kTypeFolder) {
        m_width = ini.real("width", look.m_bookend_width);
        m_height = ini.real("height", look.m_bookend_height);
    } else if (m_width == 0) {
        m_width = ini.real("width", look.m_binder_width);
        m_height = ini.real("height", look.m_binder_height);
    }

    put(TextKey::image, stored("image", "", kCapPath));
    m_mark_sw = static_cast<int>(ini.integer("mark_sw", 0));
    m_kasou_folder = static_cast<int>(ini.integer("kasou_folder", 0));

    m_text_color = color_of(ini.view("text_color", kNoColorText), kNoColorText);
    m_box_color = color_of(ini.view("box_color", kNoColorText), kNoColorText);
    // Missing keys read as -1, so an item that has no survey in the store ends up in the "not
    // surveyed" form of put_survey.
    SurveyCounts counts;
    counts.surface_paper_size = ini.real("surface_paper_size", -1);
    counts.surface_paper_count = ini.integer("surface_paper_count", -1);
    counts.surface_dir_count = ini.integer("surface_dir_count", -1);
    counts.deep_paper_size = ini.real("deep_paper_size", -1);
    counts.deep_paper_count = ini.integer("deep_paper_count", -1);
    counts.deep_dir_count = ini.integer("deep_dir_count", -1);
    put_survey(counts);
    for (auto [mark, key, fallback] : {std::tuple{kStageColor, "stage_color", kStageColorText},
                                       std::tuple{kResultColor, "result_color", kResultColorText},
                                       std::tuple{kKindColor, "kind_color", kKindColorText}}) {
        StoredColor color;
        assign_capped(color.text, ini.view(key, fallback), kCapColorText);
        // Worked out from the capped text, so that value and text agree.
        color.value = color_of(color.text, fallback);
        put_color(mark, color);
    }
}

std::vector<std::string> convert_child_list_v1(CHoldini& ini, int count, CHoldTana* owner) {
    std::vector<std::string> records;
    count = std::min(count, kMaxStoredChildKeys);
    for (int i = 0; i < count && static_cast<int>(records.size()) < kMaxChildren; ++i) {
        std::string line = ini_text(ini, "attribute", child_key(i), "");
        // Each record gets a new guid, whatever stood in that field.
        if (!line.empty()) records.push_back(with_guid(line, owner));
    }
    return records;
}

std::vector<std::string> convert_child_list_v0(CHoldini& ini, CHoldTana* owner) {
    std::vector<std::string> records;
    for (int k = 0; k < kLegacyAddImageKeys; ++k) {
        std::string_view rest;
        std::string list = ini_text(ini, "attribute", add_image_key(k), "");
        // `rest` is a view into `list`, which must stay unchanged until the inner loop is done.
        // "a|b" gives "a" from split_first and then "b" as the remainder; a "|" between quotes
        // does not split.
        rest = list;
        while (!rest.empty() && static_cast<int>(records.size()) < kMaxChildren) {
            std::string piece;
            if (!split_first(rest, "|", piece)) {
                piece = trim_field(rest);
                rest = {};
            }
            if (!piece.empty()) records.push_back(with_guid(piece, owner));
        }
    }
    return records;
}

bool CHoldBind::write_attributes(CHoldini* store, std::string* error) {
    // A child bookend has no section of its own and is stored as a record of its parent. A folder
    // is written only when modified, a parent bookend in any case. False can therefore also mean
    // that there was nothing to write. The modified mark is not cleared here.
    if (m_type == kTypeChildBookend) return false;
    if (m_type == kTypeFolder && !m_modified) return false;
    if (store != nullptr) {
        write_section(*store, false);
        return true;
    }
    // Merged again into the file as it is now when another copy wrote it
    // between the read and the write.
    return store::write_merged(
        own_state_file(), [this](CHoldini& ini) { write_section(ini, true); }, error);
}

void CHoldBind::write_section(CHoldini& ini, bool own) {
    // This may run again on a newer state of the file, so neither this method nor merge_children
    // clears the lists of children, deletions and moves; a second run needs them all.
    std::string section = section_of(*this, own);

    ini_put_text(ini, section, "title", m_title);
    // The views give full texts, so the file holds the real date, code and colours although memory
    // may only have a flag for them.
    ini_put_text(ini, section, "date_from", date_from_view());
    ini_put_text(ini, section, "date_to", date_to_view());
    ini_put_text(ini, section, "comment", m_texts.get(TextKey::comment));
    ini_put_text(ini, section, "mamager", m_texts.get(TextKey::mamager));
    ini_put_text(ini, section, "bunrui_code", code_view());
    ini_put_text(ini, section, "stage_color", color_text_view(kStageColor));
    ini_put_text(ini, section, "result_color", color_text_view(kResultColor));
    ini_put_real(ini, section, "dan", m_dan);
    ini_put_real(ini, section, "pos_x", m_pos_x);
    ini_put_real(ini, section, "type", m_type);
    ini_put_real(ini, section, "width", m_width);
    ini_put_real(ini, section, "height", m_height);
    ini_put_text(ini, section, "image", m_texts.get(TextKey::image));
    ini_put_real(ini, section, "mark_sw", m_mark_sw);
    ini_put_real(ini, section, "kasou_folder", m_kasou_folder);

    if (m_type == kTypeParentBookend) {
        // Merge: keep what others stored, drop what was deleted here,
        // replace what changed here, add what is new here.
        int stored_max = std::min(static_cast<int>(ini_int(ini, section, "bookend_sub_max", -1)), kMaxStoredChildKeys);
        // With no children, deletions or moves of this copy, and a stored list that is already in
        // order, the records can stay untouched and the stored count is kept. In any other case
        // the list is merged and rewritten.
        const bool nothing_to_merge = children().empty() && deleted_children().empty() && children_places().empty() &&
                                      stored_children_in_place(ini, section, stored_max);
        const int written = nothing_to_merge ? stored_max : merge_children(ini, section, stored_max);
        // Clears records left behind the end of a list that became shorter. If 12 were stored and
        // 10 are written, keys 010 to 019 are removed, 010 and 011 among them.
        for (int i = written; i < written + 10; ++i) ini_remove_key(ini, section, child_key(i));
        ini_put_real(ini, section, "bookend_sub_max", written);
        set_bookend_sub_version(2);
        ini_put_real(ini, section, "bookend_sub_version", 2);
        // The list now stands in the new keys, so the old ones go. They are numbered without gaps,
        // and the first one missing ends the search.
        if (ini_remove_key(ini, section, "add_image")) {
            for (int k = 1; k < kLegacyAddImageKeys; ++k) {
                if (!ini_remove_key(ini, section, add_image_key(k))) break;
            }
        }
    }

    ini_put_text(ini, section, "text_color", color_to_text(m_text_color));
    ini_put_text(ini, section, "box_color", color_to_text(m_box_color));
    const SurveyCounts& counts = survey();
    ini_put_real(ini, section, "surface_paper_size", counts.surface_paper_size);
    ini_put_real(ini, section, "surface_paper_count", static_cast<double>(counts.surface_paper_count));
    ini_put_real(ini, section, "surface_dir_count", static_cast<double>(counts.surface_dir_count));
    ini_put_real(ini, section, "deep_paper_size", counts.deep_paper_size);
    ini_put_real(ini, section, "deep_paper_count", static_cast<double>(counts.deep_paper_count));
    ini_put_real(ini, section, "deep_dir_count", static_cast<double>(counts.deep_dir_count));
    ini_put_text(ini, section, "kind_color", color_text_view(kKindColor));
}

// Builds the new list from the stored records that remain, in file order, followed by the children
// of this copy. A child that was changed here therefore moves from its old place to the end.
// Returns how many records were written, which the caller stores as the count.
int CHoldBind::merge_children(CHoldini& ini, const std::string& section, int stored_max) {
    std::vector<ChildRecord> stored;
    for (int i = 0; i < stored_max && static_cast<int>(stored.size()) < kMaxChildren; ++i) {
        std::string line = ini_text(ini, section, child_key(i), "");
        if (!line.empty()) stored.push_back(parse_child(line));
    }
    std::vector<ChildRecord> own_records;
    for (const std::string& line : children()) {
        if (static_cast<int>(own_records.size()) >= kMaxChildren) break;
        ChildRecord& mine = own_records.emplace_back(parse_child(line));
        // A guid made by this copy need not be in the file, so looking for it there could miss the
        // record and store the child twice. Such a child is matched by the title the file knew,
        // even if it was renamed since.
        const auto made = std::find_if(children_made_guids().begin(), children_made_guids().end(),
                                       [&mine](const MadeGuid& m) { return m.guid == mine.guid; });
        mine.by_title = made != children_made_guids().end();
        if (mine.by_title) mine.stored_title = made->stored_title;
    }
    std::vector<std::string> merged;
    for (const ChildRecord& record : stored) {
        // Dropped means that the stored line is not carried over, either because the child was
        // deleted or because this copy's own version replaces it below.
        bool dropped = false;
        for (const DeletedChild& gone : deleted_children()) {
            if (same_record(record.guid, record.title, gone.guid, gone.title)) dropped = true;
        }
        for (ChildRecord& mine : own_records) {
            // An example for a match by title: the file has "x" with guid "A", and this copy made
            // guid "B" for it. The titles match, "A" is remembered, and the child is later written
            // with "A".
            if (mine.by_title ? record.title != mine.stored_title
                              : !same_record(record.guid, record.title, mine.guid, mine.title))
                continue;
            dropped = true;
            // The guid the file already gives the record stays, so that
            // every copy goes on finding the record by it.
            if (mine.by_title && mine.stored_guid.empty()) mine.stored_guid = record.guid;
        }
        if (dropped) continue;
        const std::vector<ChildPlace>& places = children_places();
        // Only a stored record that was neither deleted nor replaced gets here. A move changes
        // just its tier and position, so what others changed in its remaining fields is kept.
        const auto place = std::find_if(places.begin(), places.end(), [&](const ChildPlace& p) {
            return same_record(record.guid, record.title, p.guid, p.title);
        });
        if (place != places.end())
            merged.push_back(with_place(record.line, m_shelf, place->dan, place->pos_x));
        else
            merged.push_back(record.guid.empty() ? with_guid(record.line, m_shelf) : record.line);
    }
    for (const ChildRecord& mine : own_records) {
        // The record is rewritten only when the file's guid differs from ours or when it has none;
        // otherwise its line goes in as it is.
        if (!mine.stored_guid.empty() && mine.stored_guid != mine.guid)
            merged.push_back(with_guid(mine.line, m_shelf, mine.stored_guid));
        else
            merged.push_back(mine.guid.empty() ? with_guid(mine.line, m_shelf) : mine.line);
    }
    int written = static_cast<int>(merged.size());
    for (int i = 0; i < written; ++i) ini_put_text(ini, section, child_key(i), merged[i]);
    return written;
}

void CHoldBind::write_place(CHoldini& ini) {
    // Writes the two place values and leaves the rest of the item's section as the store has it,
    // so saving a move does not overwrite other attributes with older values.
    if (m_type != kTypeFolder) return;
    const std::string section = section_of(*this, false);
    ini_put_real(ini, section, "dan", m_dan);
    ini_put_real(ini, section, "pos_x", m_pos_x);
}

void CHoldBind::to_record_line(std::string& out, bool raw) {
    // Makes the guid before the line is built and keeps it in the item, so that later lines carry
    // the same one; this is why the method is not const. The flag records that the guid did not
    // come from a file.
    if (m_texts.get(TextKey::guid).empty()) {
        put(TextKey::guid, new_guid());
        m_guid_made_here = 1;
    }
    const std::string link = this->link();
    std::string stored_link = link;
    // Unless raw is asked for, the link is stored relative to the list folder. A prefix in
    // brackets is no part of the path: of "[x]path" only "path" is converted and "[x]" is put back
    // in front. Without a closing bracket the whole link is taken as a path.
    if (!raw && !link.empty()) {
        std::string base = m_shelf ? m_shelf->list_folder() : std::string();
        std::string prefix;
        std::string path = link;
        if (link[0] == '[') {
            std::size_t close = link.find(']');
            if (close != std::string::npos) {
                prefix = link.substr(0, close + 1);
                path = link.substr(close + 1);
            }
        }
        stored_link = prefix + to_stored_relative(path, base);
    }
    // The line replaces what was in `out`. The order of the twenty fields is fixed by the numbers
    // in fill_from_record_line, and parse_child counts on the title as field 6 and the guid as
    // field 13.
    out.clear();
    out += std::to_string(m_dan);
    out += ',' + store::fixed_text(m_pos_x, 0, 4);
    out += ',' + store::fixed_text(m_width, 0, 3);
    out += ',' + store::fixed_text(m_height, 0, 3);
    out += ',' + quoted(image());
    out += ',' + quoted(m_title);
    // Red is the lowest byte: 0xFF8040 is written as ",64,128,255,". The closing comma already
    // leads to the text colour. Without a box colour four commas leave the three parts empty,
    // which reads back as none.
    if (m_box_color >= 0) {
        char colors[48];
        std::snprintf(colors, sizeof colors, ",%d,%d,%d,", m_box_color & 0xFF, (m_box_color >> 8) & 0xFF,
                      (m_box_color >> 16) & 0xFF);
        out += colors;
    } else {
        out += ",,,,";
    }
    out += color_to_text(m_text_color);
    out += ',' + quoted(bunrui_code());
    out += ',' + quoted(stored_link);
    out += ',' + quoted(guid());
    out += ',' + std::to_string(m_mark_sw);
    out += ',' + quoted(comment());
    out += ',' + quoted(alarm());
    out += ',' + std::to_string(m_target_read_only);
    out += ',' + quoted(mamager());
    out += ',' + quoted(date_from());
    out += ',' + quoted(date_to());
}

bool CHoldBind::parse_record_line(std::string_view line, CHoldTana* owner, CHoldBind& out) {
    // Reset first, so that a record object used again keeps nothing from the line before.
    out.reset_item(owner);
    return out.fill_from_record_line(line);
}

bool CHoldBind::fill_from_record_line(std::string_view line) {
    CHoldBind& out = *this;
    CHoldTana* const owner = m_shelf;
    out.m_type = kTypeChildBookend;
    // An empty line is the one input that is refused. A short line is accepted, and its missing
    // fields take their defaults.
    if (line.empty()) return false;
    std::vector<std::string> f = split_record_fields(line, 20);
    // Numbers start at 1, and a field beyond the end of the line reads as empty.
    auto field = [&](std::size_t number) -> const std::string& {
        static const std::string empty;
        return number <= f.size() ? f[number - 1] : empty;
    };
    // A text field as stored, its quotes taken as written (see quoted), so
    // that the record writes back as it was read, within the capacities.
    auto text = [&](std::size_t number) { return without_quotes(field(number)); };
    // Only an empty field takes the fallback, such as 20 for a missing width; a written 0 stays 0.
    auto number_or = [&](std::size_t n, double fallback) {
        const std::string& t = field(n);
        return t.empty() ? fallback : store::text_to_real(t);
    };
    // The tier is read as a real, like the other numbers; one beyond int
    // ("1e23", "nan") is brought into range here and onto the shelf by
    // the arrangement.
    out.m_dan = store::real_to_int(number_or(1, 0), 0);
    out.m_pos_x = number_or(2, 0);
    out.m_width = number_or(3, 20);
    out.m_height = number_or(4, 100);
    out.put(TextKey::image, capped(replace_legacy_name(text(5)), kCapPath));
    out.put_title(capped(text(6), kCapText));
    int r = color_part(field(7));
    int g = color_part(field(8));
    int b = color_part(field(9));
    // All three parts are needed, and one that is missing or negative means no colour. Each part
    // is masked to a byte so that it cannot spill into its neighbour: 64, 128 and 255 give
    // 0xFF8040.
    out.m_box_color = (r < 0 || g < 0 || b < 0) ? -1 : ((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
    out.m_text_color = parse_color_text(field(10).empty() ? std::string("-1") : field(10));
    out.put_code(capped(text(11), kCapShort));

    std::string link = replace_legacy_name(text(12));
    if (!link.empty()) {
        std::string prefix;
        if (link[0] == '[') {
            std::size_t close = link.find(']');
            if (close != std::string::npos) {
                prefix = link.substr(0, close + 1);
                link = link.substr(close + 1);
            }
        }
        std::string base = owner ? owner->list_folder() : std::string();
        std::string path = resolve_stored(link, base);
        // A launch link names a file, so it gets no closing separator and link_path holds the
        // file's folder. Another link names a folder and is made to end with a separator, as
        // image_base_folder hands link_path on as a base folder.
        bool is_launch = prefix == kLaunchPrefix;
        if (!is_launch && !path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
        out.put(TextKey::link, capped(prefix + path, kCapPath));
        assign_capped(out.link_path(), is_launch ? folder_of(path) : path, kCapPath);
    }
    out.put(TextKey::guid, capped(text(13), kCapGuid));
    out.m_mark_sw = store::text_to_int(field(14));
    out.put(TextKey::comment, capped(text(15), kCapText));
    out.put(TextKey::alarm, capped(text(16), kCapShort));
    out.m_target_read_only = store::text_to_int(field(17));
    out.put(TextKey::mamager, capped(text(18), kCapText));
    out.put_date_from(capped(text(19), kCapShort));
    out.put_date_to(capped(text(20), kCapShort));
    out.m_type = kTypeChildBookend;
    return true;
}

void CHoldBind::load_image() {
    const Appearance& look = look_of(m_shelf);
    // A width or height below 1 is replaced before anything else, so that the item keeps a usable
    // size on the paths that return without a picture.
    if (m_width < 1) m_width = look.m_binder_width;
    if (m_height < 1) m_height = look.m_binder_height;
    // Cleared ahead of the returns below, so that none of them leaves the ticket of an earlier
    // request behind.
    m_picture_ticket = 0;
    if (m_texts.get(TextKey::image).empty()) {
        m_image_object.reset();
        m_image_is_gif = 0;
        return;
    }
    std::string path = resolve_stored(image(), image_base_folder());
    // A file that is not there is treated like no image: the old picture is let go and the size
    // stays.
    if (!platform::fs::is_file(path)) {
        m_image_object.reset();
        m_image_is_gif = 0;
        return;
    }
    const bool gif = equals_nocase(extension_of(path), ".gif");
    // Shown no larger than a tier: decoded no larger than that either.
    const int fit_side = std::max(1, static_cast<int>(std::ceil(look.m_dan_height - 50)));
    std::function<void()> notice = m_shelf && m_shelf->wind() ? m_shelf->wind()->picture_ready_notice() : nullptr;
    // Without a notice nobody could be told when the picture is ready, so it is decoded here
    // before the method returns.
    if (!notice) {
        decode_image_now(path, gif, fit_side);
        return;
    }
    // The size comes from the header now, the pixels from the picture
    // thread; until they come the item draws as one without a picture.
    std::optional<platform::gfx::ImageSize> declared = platform::gfx::declared_size_of_file(path);
    if (!declared) {
        // A damaged file leaves the picture shown so far.
        if (m_shelf->wind()) m_shelf->wind()->report_unreadable_picture(path);
        return;
    }
    // Taken before the size changes, because the request is given both the old and the new size.
    const CHoldTana::ItemSize before{m_width, m_height};
    m_width = declared->width;
    m_height = declared->height;
    fit_to_tier();
    // The old pixels belong to another picture or size and are let go as soon as the new size
    // stands.
    m_image_object.reset();
    m_image_is_gif = 0;
    m_picture_ticket = m_shelf->request_picture(path, gif, fit_side, before, {m_width, m_height}, std::move(notice));
    assign_capped(image_path(), path, kCapPath);
}

void CHoldBind::decode_image_now(const std::string& path, bool gif, int fit_side) {
    platform::gfx::ImageSize declared;
    std::optional<platform::gfx::Image> picture =
        gif ? platform::gfx::Image::decode_file(path)
            : platform::gfx::Image::decode_file_fitted(path, fit_side, &declared);
    if (!picture) {
        // A damaged file leaves the picture shown so far.
        if (m_shelf && m_shelf->wind()) m_shelf->wind()->report_unreadable_picture(path);
        return;
    }
    // The item's size follows the size declared in the file, as the decoded picture may already be
    // reduced. A GIF is decoded without asking for that size, so its decoded size is used.
    if (declared.width <= 0 || declared.height <= 0) declared = {picture->width(), picture->height()};
    m_image_is_gif = 0;
    m_width = declared.width;
    m_height = declared.height;
    fit_to_tier();
    // A GIF keeps its decoded form, while another picture is scaled to the size at which the item
    // is shown.
    if (gif) {
        m_image_is_gif = 1;
        m_image_object = std::make_unique<platform::gfx::Image>(std::move(*picture));
    } else {
        // The item's size is rounded to whole pixels, 150.6 to 151, but not beyond the decoded
        // size, so nothing is enlarged. The lower bound of 1 covers a very narrow picture whose
        // side rounds to 0.
        int w = std::min(picture->width(), static_cast<int>(m_width + 0.5));
        int h = std::min(picture->height(), static_cast<int>(m_height + 0.5));
        m_image_object = std::make_unique<platform::gfx::Image>(picture->scaled(std::max(w, 1), std::max(h, 1)));
    }
    assign_capped(image_path(), path, kCapPath);
}

// Only noted here; the record leaves the file at the next merge. The title goes along so that a
// stored record without a guid can still be matched.
void CHoldBind::add_deleted_child(const std::string& child_guid, const std::string& child_title) {
    deleted_children().push_back({child_guid, child_title});
}

}  // namespace shelf
