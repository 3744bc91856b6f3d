// Tiers and arrangement: the canonical order of the item array, the packing
// of each tier, the tier table, the arrangement commands, the attribute
// texts, the hit test and the creation of a folder at a place on the shelf.

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "platform/fs/fs.h"
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "store/key_file.h"

namespace shelf {

namespace {

// The packing gap between two neighbours on a tier: folders keep 5 apart.
double packing_gap(int previous_type, int type) {
    return previous_type == kTypeFolder && type == kTypeFolder ? 5.0 : 0.0;
}

// The class is tested as a bit against a mask that may cover several classes, so this is not a
// comparison with one class.
bool is_divider(const CHoldBind& item) { return (item.item_class() & kMaskDivider) != 0; }

// A name the user typed for a new folder must stay one entry of the listed
// folder: no separator, no "." or "..".
bool is_plain_entry_name(const std::string& name) {
    // A zero byte is refused as well, because the system's path calls end at it and would create a
    // folder with a shorter name than the one given.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The order of the shelf: higher tiers first, then from left to right.
bool stands_before(int dan, double pos_x, int other_dan, double other_pos_x) {
    // Two items with the same tier and x stand before each other in neither direction, which is
    // what the sorts need for ties. The comparison is a valid order only while no x is nan, so
    // sort_items repairs positions before using it.
    return dan != other_dan ? dan > other_dan : pos_x < other_pos_x;
}

// Rearranges the records so that position k receives the record that was
// at order[k]: one move per record along each cycle of the permutation, with
// no second array.
void apply_order(std::vector<CHoldBind>& items, const std::vector<int>& order) {
    // The records of a large shelf lie far apart in memory and a cycle
    // visits them in no order the processor can foresee: the next two
    // records to move are fetched while this one moves.
    const auto fetch_ahead = [&](size_t at) {
        const char* bytes = reinterpret_cast<const char*>(&items[at]);
        // Steps through the record in blocks of 64 bytes, a common cache line size. A prefetch is
        // only a hint and has no effect on the result.
        for (size_t offset = 0; offset < sizeof(CHoldBind); offset += 64) __builtin_prefetch(bytes + offset);
    };
    // Marks the positions that already hold their final record, so that a cycle is walked once and
    // not again from each of its members.
    std::vector<char> placed(order.size(), 0);
    for (size_t start = 0; start < order.size(); ++start) {
        // A position that names itself as its source already holds the right record.
        if (placed[start] || order[start] == static_cast<int>(start)) continue;
        // Taking out the first record leaves a hole that the rest of the cycle fills. With order
        // {2, 0, 1}, record 0 is held, record 2 moves to place 0, record 1 to place 2, and the
        // held record ends in place 1.
        CHoldBind held = std::move(items[start]);
        size_t k = start;
        while (true) {
            placed[k] = 1;
            const auto from = static_cast<size_t>(order[k]);
            // The source is the place emptied at the start, so its record is the held one and the
            // cycle closes here.
            if (from == start) {
                items[k] = std::move(held);
                break;
            }
            const auto next = static_cast<size_t>(order[from]);
            fetch_ahead(next);
            fetch_ahead(static_cast<size_t>(order[next]));
            items[k] = std::move(items[from]);
            k = from;
        }
    }
}

}  // namespace

// ---- canonical order ------------------------------------------------------

void CHoldTana::update_heights() {
    // The height is derived from the tier, so it has to be recomputed whenever the tier height
    // changes.
    for (CHoldBind& item : m_items) item.set_pos_y(item.dan() * m_appearance.m_dan_height);
}

// Brings the items into shelf order after repairing values that would break it, and returns where
// the item at index now stands. Other indexes held by a caller may be stale afterwards. Pass -1
// when no item has to be followed.
int CHoldTana::sort_items(int index) {
    const Appearance& a = m_appearance;
    int highest = 0;
    for (CHoldBind& item : m_items) {
        // Only items without an image take the sizes of the appearance; a jump bookend with a
        // spine keeps its own size too.
        if (!item.has_image()) {
            switch (item.item_class()) {
            case kClassParentBookend:
            case kClassPlainBookend: item.take_size(a.m_bookend_width, a.m_bookend_height); break;
            case kClassJumpBookend:
                if (!item.has_spine()) {
                    item.take_size(a.m_stargate_width, a.m_stargate_height);
                }
                break;
            case kClassLaunchBookend: item.take_size(a.m_kidou_width, a.m_kidou_height); break;
            default: break;
            }
        }
        if (item.dan() < 0 || item.dan() > kMaxItemTier) {
            // A tier of -1 becomes 0, and one above the limit becomes the limit. The record is
            // marked modified because it no longer matches what was read.
            item.set_dan(std::clamp(item.dan(), 0, kMaxItemTier));
            item.set_modified(true);
        }
        // A position read as "nan" or "inf" would break the ordering; one or
        // a size far beyond any shelf would stretch it without end.
        if (!std::isfinite(item.pos_x()) || std::fabs(item.pos_x()) > kFarAway) {
            item.set_pos_x(0);
            item.set_modified(true);
        }
        if (!std::isfinite(item.width()) || std::fabs(item.width()) > kFarAway) {
            item.set_width(a.m_binder_width);
            item.set_modified(true);
        }
        if (!std::isfinite(item.height()) || std::fabs(item.height()) > kFarAway) {
            item.set_height(a.m_binder_height);
            item.set_modified(true);
        }
        // Must follow the tier correction above, or the height would belong to the rejected tier.
        item.set_pos_y(item.dan() * a.m_dan_height);
        highest = std::max(highest, item.dan());
    }
    // This is a count, not an index: a highest tier of 4 gives 5. Empty tiers above the highest
    // item are not counted, and an empty shelf still has one tier.
    m_dan_max = m_items.empty() ? 1 : highest + 1;

    const auto in_order = [](const CHoldBind& x, const CHoldBind& y) {
        return stands_before(x.dan(), x.pos_x(), y.dan(), y.pos_x());
    };
    // Most of the work is skipped when the order already holds; nothing has moved, so the index is
    // still right.
    if (std::is_sorted(m_items.begin(), m_items.end(), in_order)) return index;
    // Sort indexes, keeping the array order of ties, then move each record
    // once into its place. The sort compares copies of the places, a small
    // array, rather than reading a cache line of two records each time.
    struct Place {
        int dan;
        double pos_x;
    };
    std::vector<Place> places(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) places[i] = {m_items[i].dan(), m_items[i].pos_x()};
    auto before = [&places](int l, int r) {
        const Place& x = places[static_cast<size_t>(l)];
        const Place& y = places[static_cast<size_t>(r)];
        return stands_before(x.dan, x.pos_x, y.dan, y.pos_x);
    };
    std::vector<int> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), before);
    int new_index = index;
    for (size_t k = 0; k < order.size(); ++k) {
        // order[k] is the old index of the record going to k, so a match gives the new index. With
        // -1 nothing matches and -1 is returned.
        if (order[k] == index) new_index = static_cast<int>(k);
    }
    apply_order(m_items, order);
    return new_index;
}

// Exchanges the array places only, not the tiers or x positions, so a later sort_items puts the
// two back in order unless they tie in both. The tracked index follows its item; bad or equal
// indexes change nothing.
int CHoldTana::swap_items(int i, int j, int tracked) {
    if (!valid_index(i) || !valid_index(j) || i == j) return tracked;
    std::swap(m_items[static_cast<size_t>(i)], m_items[static_cast<size_t>(j)]);
    if (tracked == i) return j;
    if (tracked == j) return i;
    return tracked;
}

// Resolves overlaps by pushing items to the right and never closes a gap. Two folders 70 wide at 0
// and 60 end at 0 and 75, while a second folder at 200 stays there. The shelf length is then
// fitted to the longest tier.
void CHoldTana::arrange() {
    sort_items(-1);
    double longest = 0;
    size_t k = 0;
    while (k < m_items.size()) {
        const int tier = m_items[k].dan();
        // Starting from 0 also moves an item with a negative x back to the left edge of the shelf.
        double previous_end = 0;
        // The first item has no left neighbour; a type other than folder keeps the folder gap from
        // being added before it.
        int previous_type = kTypeParentBookend;
        for (; k < m_items.size() && m_items[k].dan() == tier; ++k) {
            CHoldBind& item = m_items[k];
            const double earliest = previous_end + packing_gap(previous_type, item.type());
            if (item.pos_x() < earliest) {
                item.set_pos_x(earliest);
                item.set_modified(true);
            }
            previous_end = item.pos_x() + item.width();
            previous_type = item.type();
        }
        longest = std::max(longest, previous_end);
    }
    const double h = m_appearance.m_dan_height;
    // The length is the next multiple of the tier height beyond the longest tier. With a height of
    // 350, 699 gives 700, exactly 700 gives 1050, and an empty shelf gives 350.
    m_tana_length = h * (std::floor(longest / h) + 1);
}

// Returns the index just past the run to the right of an item, which ends at the next divider, at
// a change of tier or at the end of the array. The item itself may be a divider. The array must be
// in shelf order, so callers sort first.
int CHoldTana::run_end(int index) const {
    if (!valid_index(index)) return index;
    const int tier = m_items[static_cast<size_t>(index)].dan();
    int j = index + 1;
    while (j < item_count() && m_items[static_cast<size_t>(j)].dan() == tier &&
           !is_divider(m_items[static_cast<size_t>(j)]))
        ++j;
    return j;
}

// ---- tier table -----------------------------------------------------------

int CHoldTana::tier_at(double y, int minimum) const {
    // The board at the top of a tier's band counts as part of the tier above. With a height of 350
    // and a thickness of 25, y = 320 gives tier 0 and y = 330 gives tier 1.
    const double tier = std::floor((y + m_appearance.m_dan_thick) / m_appearance.m_dan_height);
    // Written as a negation so that nan, which fails every comparison, also gives the minimum.
    if (!(tier >= minimum)) return minimum;
    // The limit is checked while the value is still a double, because converting one too large for
    // an int is undefined. The largest answer is kTierTableSize itself, which insert_tier and
    // rename_tier refuse as an index.
    return tier > kTierTableSize ? kTierTableSize : static_cast<int>(tier);
}

// Opens an empty tier at k by moving the items and names from k upwards by one. The items' tiers
// and the name table must shift together, or names would end up on the wrong tiers.
CHoldTana::TierChange CHoldTana::insert_tier(int k) {
    // Every entry of the table in use: there is no room for one more tier.
    if (k < 0 || k >= kTierTableSize || m_dan_max >= kTierTableSize) return TierChange::refused;
    for (CHoldBind& item : m_items) {
        if (item.dan() >= k) {
            item.set_dan(item.dan() + 1);
            item.set_modified(true);
        }
    }
    // Runs from the top down so that each name is moved on before its entry is overwritten. With 3
    // tiers and k = 1, name 2 goes to 3, then name 1 to 2.
    for (int i = m_dan_max; i > k; --i) {
        m_dan[static_cast<size_t>(i)].name = std::move(m_dan[static_cast<size_t>(i - 1)].name);
        m_dan[static_cast<size_t>(i)].modified = 1;
    }
    // A string that was moved from has no specified content, so the new tier's name is cleared
    // explicitly.
    m_dan[static_cast<size_t>(k)].name.clear();
    m_dan[static_cast<size_t>(k)].modified = 1;
    ++m_dan_max;
    m_dirty = 1;
    return TierChange::done;
}

CHoldTana::TierChange CHoldTana::delete_tier(int k) {
    // The last remaining tier cannot be deleted.
    if (m_dan_max <= 1 || k < 0 || k >= m_dan_max) return TierChange::refused;
    // All items are checked before anything changes, so an occupied tier leaves both the items and
    // the names as they were.
    for (const CHoldBind& item : m_items) {
        if (item.dan() == k) {
            show_message(m_wind, platform::text::to_cp932("この段には何か乗っています。\r\n空にしてください。"),
                         platform::text::to_cp932("ご苦労様です"));
            return TierChange::occupied;
        }
    }
    for (CHoldBind& item : m_items) {
        if (item.dan() > k) {
            item.set_dan(item.dan() - 1);
            item.set_modified(true);
        }
    }
    // Runs upwards, opposite to insert_tier, because names now move down. With 4 tiers and k = 1,
    // name 2 goes to 1 and name 3 to 2; entry 3 is cleared below.
    for (int i = k; i < m_dan_max - 1; ++i) {
        m_dan[static_cast<size_t>(i)].name = std::move(m_dan[static_cast<size_t>(i + 1)].name);
        m_dan[static_cast<size_t>(i)].modified = 1;
    }
    // The last entry is cleared and flagged, so that saving clears its name.
    m_dan[static_cast<size_t>(m_dan_max - 1)].name.clear();
    m_dan[static_cast<size_t>(m_dan_max - 1)].modified = 1;
    --m_dan_max;
    m_dirty = 1;
    return TierChange::done;
}

void CHoldTana::rename_tier(int k, const std::string& name) {
    // The limit is the size of the table, not the number of tiers in use, so a tier without items
    // yet can be named.
    if (k < 0 || k >= kTierTableSize) return;
    m_dan[static_cast<size_t>(k)].name = name;
    m_dan[static_cast<size_t>(k)].modified = 1;
}

// ---- arrangement commands -------------------------------------------------

int CHoldTana::gather_right(int index) {
    if (!valid_index(index)) return index;
    // The sort may move the item, so its new index replaces the old one before the run is
    // measured.
    index = sort_items(index);
    const int end = run_end(index);
    double previous_end = m_items[static_cast<size_t>(index)].pos_x() + m_items[static_cast<size_t>(index)].width();
    int previous_type = m_items[static_cast<size_t>(index)].type();
    // Unlike arrange, this closes gaps as well as overlaps, while the item at index stays put.
    // With folders 70 wide and the first at 100, the next two go to 175 and 250.
    for (int j = index + 1; j < end; ++j) {
        CHoldBind& item = m_items[static_cast<size_t>(j)];
        const double x = previous_end + packing_gap(previous_type, item.type());
        if (item.pos_x() != x) {
            item.set_pos_x(x);
            item.set_modified(true);
        }
        previous_end = item.pos_x() + item.width();
        previous_type = item.type();
    }
    return index;
}

// Packs the run against its right-hand limit, working from right to left, and leaves the item at
// index in place. With a limit of 1050 and two folders 70 wide, the last goes to 980 and the one
// before it to 905.
int CHoldTana::push_right_to_end(int index) {
    if (!valid_index(index)) return index;
    index = sort_items(index);
    const int end = run_end(index);
    const int tier = m_items[static_cast<size_t>(index)].dan();
    double limit = m_tana_length;
    // A run that ends on the same tier was stopped by a divider, whose left edge is then the limit
    // instead of the shelf's end.
    if (end < item_count() && m_items[static_cast<size_t>(end)].dan() == tier)
        limit = m_items[static_cast<size_t>(end)].pos_x();
    for (int j = end - 1; j > index; --j) {
        CHoldBind& item = m_items[static_cast<size_t>(j)];
        const double x = limit - item.width();
        if (item.pos_x() != x) {
            item.set_pos_x(x);
            item.set_modified(true);
        }
        limit = x - packing_gap(m_items[static_cast<size_t>(j - 1)].type(), item.type());
    }
    return index;
}

int CHoldTana::sort_right(int index, int direction) {
    if (!valid_index(index)) return index;
    index = sort_items(index);
    const int first = index + 1;
    const int end = run_end(index);
    // Fewer than two items have no order to change, and they keep their positions too.
    if (end - first < 2) return index;
    // Sorts by the text chosen for the spines in the window; without a window, by the title.
    const int selector = m_wind ? m_wind->spine_text_selector() : kSelectTitle;
    struct Entry {
        std::string text;
        int from;
    };
    std::vector<Entry> run;
    std::vector<double> positions;
    for (int j = first; j < end; ++j) {
        // An item without this attribute counts as an empty text, so it comes first in ascending
        // order and last in descending order.
        run.push_back({attribute_text(j, selector).value_or(std::string()), j});
        positions.push_back(m_items[static_cast<size_t>(j)].pos_x());
    }
    // Reversing the sign rather than the finished list keeps items with equal texts in their
    // left-to-right order in both directions. A direction of 0 sorts ascending.
    const int sign = direction < 0 ? -1 : 1;
    std::stable_sort(run.begin(), run.end(),
                     [sign](const Entry& l, const Entry& r) { return sign * l.text.compare(r.text) < 0; });
    // The records take the new order and are packed from where the run
    // began: the old places fitted the old widths, and reused for other
    // widths they leave gaps and overlaps.
    std::vector<CHoldBind> moved;
    moved.reserve(run.size());
    // All records leave the array before the first one returns, since the place filled first may
    // still hold a record needed later.
    for (const Entry& e : run) moved.push_back(std::move(m_items[static_cast<size_t>(e.from)]));
    double x = *std::min_element(positions.begin(), positions.end());
    int previous_type = -1;
    for (size_t k = 0; k < moved.size(); ++k) {
        CHoldBind& item = m_items[static_cast<size_t>(first) + k];
        item = std::move(moved[k]);
        if (k > 0) x += packing_gap(previous_type, item.type());
        if (item.pos_x() != x) {
            item.set_pos_x(x);
            item.set_modified(true);
        }
        x += item.width();
        previous_type = item.type();
    }
    return index;
}

// Brings the folders, jumps and launchers that share the item's code to its tier, just to its
// right. An item without a code gathers nothing, as it would otherwise collect all those without
// one.
int CHoldTana::gather_same_code(int index) {
    if (!valid_index(index) || m_items[static_cast<size_t>(index)].bunrui_code().empty()) return index;
    index = sort_items(index);
    // The loop below changes records but never reorders or resizes the array, so this reference
    // stays valid.
    const CHoldBind& anchor = m_items[static_cast<size_t>(index)];
    const std::string code = anchor.bunrui_code();
    const int tier = anchor.dan();
    const int end = run_end(index);
    double x = anchor.pos_x();
    for (int j = 0; j < item_count(); ++j) {
        // Items already in the run to the right of the anchor stay where they are.
        if (j >= index && j < end) continue;
        CHoldBind& item = m_items[static_cast<size_t>(j)];
        if (!(item.item_class() & kMaskFolderJumpLaunch) || item.bunrui_code() != code) continue;
        // Small steps keep the gathered items in order: with the anchor at 100 they get 100.1,
        // 100.2 and so on. They overlap until arrange spreads them out; the array is not sorted
        // again here, so the returned index still fits.
        item.set_pos_x(x + 0.1);
        item.set_dan(tier);
        item.set_modified(true);
        x = item.pos_x();
    }
    return index;
}

int CHoldTana::return_to_code(int index) {
    // The folder the command was called on joins the selection, so it is moved even if it was not
    // selected before.
    if (valid_index(index) && m_items[static_cast<size_t>(index)].type() == kTypeFolder)
        m_items[static_cast<size_t>(index)].set_selected(1);
    index = sort_items(index);
    // The step grows across all moved items and is not restarted for each divider, so items sent
    // to the same divider keep their relative order.
    double step = 0.1;
    for (CHoldBind& item : m_items) {
        if (!item.selected() || !(item.item_class() & kMaskFolderJumpLaunch) || item.bunrui_code().empty()) continue;
        // When several dividers carry the code, the first in shelf order wins: the highest tier,
        // then the leftmost.
        const auto divider = std::find_if(m_items.begin(), m_items.end(), [&](const CHoldBind& d) {
            return is_divider(d) && d.bunrui_code() == item.bunrui_code();
        });
        // An item whose code has no divider stays where it is.
        if (divider == m_items.end()) continue;
        item.set_pos_x(divider->pos_x() + step);
        item.set_dan(divider->dan());
        item.set_modified(true);
        step += 0.1;
    }
    return index;
}

// ---- selection ------------------------------------------------------------

int CHoldTana::select_right(int index) {
    if (!valid_index(index)) return index;
    index = sort_items(index);
    const int end = run_end(index);
    // Adds the run to the selection; the item at index and earlier selections are left as they
    // are.
    for (int j = index + 1; j < end; ++j) m_items[static_cast<size_t>(j)].set_selected(1);
    return index;
}

// Replaces the whole selection, so items on other tiers lose theirs.
void CHoldTana::select_tier(int k) {
    for (CHoldBind& item : m_items) item.set_selected(item.dan() == k ? 1 : 0);
}

void CHoldTana::select_all_folders() {
    for (CHoldBind& item : m_items) item.set_selected(item.type() == kTypeFolder ? 1 : 0);
}

void CHoldTana::mark_modified(int index) {
    if (valid_index(index)) m_items[static_cast<size_t>(index)].set_modified(true);
}

void CHoldTana::place_item(int index, int tier, double x) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<size_t>(index)];
    // An item put back exactly where it was is not marked modified.
    if (item.dan() == tier && item.pos_x() == x) return;
    // The array is not sorted here, so a caller can place several items by index before it sorts.
    item.set_dan(tier);
    item.set_pos_x(x);
    item.set_modified(true);
}

void CHoldTana::replace_item(int index, CHoldBind record) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<size_t>(index)];
    item = std::move(record);
    // Set after the assignment, which would otherwise overwrite the mark with the one of the
    // incoming record.
    item.set_modified(true);
    item.load_image();
}

// ---- attribute texts ------------------------------------------------------

std::optional<std::string> CHoldTana::attribute_text(int index, int selector) const {
    if (!valid_index(index)) return std::nullopt;
    const CHoldBind& item = m_items[static_cast<size_t>(index)];
    const int kind = item.item_class();
    const bool folder = kind == kClassFolder;
    std::optional<std::string> source;
    std::size_t capacity = kCapShort;
    switch (selector) {
    case kSelectName:
        // A class that is neither folder, jump nor launcher leaves the source unset, so the result
        // is no text at all rather than an empty one.
        if (folder)
            source = item.name();
        else if (kind & kMaskJumpOrLaunch)
            source = item.link();
        capacity = kCapText;
        break;
    case kSelectTitle:
        source = item.title();
        capacity = kCapText;
        break;
    case kSelectComment:
        source = item.comment();
        capacity = kCapText;
        break;
    case kSelectManager:
        source = item.mamager();
        capacity = kCapText;
        break;
    case kSelectDateFrom: source = item.date_from(); break;
    case kSelectDateTo: source = item.date_to(); break;
    case kSelectCode: source = item.bunrui_code(); break;
    case kSelectSurfaceSize:
    case kSelectDeepSize:
        // Sizes and counts belong to folders only; for other classes there is no text.
        if (!folder) return std::nullopt;
        if (selector == kSelectSurfaceSize)
            source = format_size_line(item.surface_paper_size(), item.surface_paper_count(), item.surface_dir_count());
        else
            source = format_size_line(item.deep_paper_size(), item.deep_paper_count(), item.deep_dir_count());
        // The whole line (file and folder counts included) fits the size text.
        capacity = kCapSizeText;
        break;
    case kSelectLink:
        source = item.link();
        capacity = kCapText;
        break;
    default: return std::nullopt;
    }
    if (!source) return std::nullopt;
    std::string out;
    // Each text is cut to the capacity chosen above; the dates and the code keep the short one set
    // at the start.
    assign_capped(out, *source, capacity);
    return out;
}

// ---- hit test -------------------------------------------------------------

void CHoldTana::screen_to_world(double screen_x, double screen_y, double& world_x, double& world_y) const {
    // A zoom of almost zero is replaced so that the divisions below stay defined.
    const double zoom = std::fabs(m_zoom) < 1e-20 ? 1e-20 : m_zoom;
    world_x = m_pan_x + m_world_size[0] + screen_x / zoom;
    // Screen y grows downwards and world y upwards, hence the minus. With a view 600 pixels high
    // and a zoom of 2, screen y 400 lies 100 units above the bottom edge of the view.
    world_y = m_pan_y + m_world_size[1] - (screen_y - m_view_pixel_height) / zoom;
}

int CHoldTana::hit_item(double x, double y) const {
    const Appearance& a = m_appearance;
    if (x < -a.m_side_thick || x > m_tana_length + a.m_side_thick || y > m_dan_max * a.m_dan_height) return kHitOutside;
    // The position within the tier's own band: with a height of 350, y = 680 gives 330.
    const double within_band = y - std::floor(y / a.m_dan_height) * a.m_dan_height;
    // The top of each band is the board of the tier above, the same boundary that tier_at uses.
    // With a thickness of 25, the 330 from above exceeds 325 and hits the frame.
    if (x < 0 || x > m_tana_length || within_band > a.m_dan_height - a.m_dan_thick) return kHitFrame;
    // Where items overlap, the first in the array is hit.
    for (int i = 0; i < item_count(); ++i) {
        if (m_items[static_cast<size_t>(i)].contains_point(x, y)) return i;
    }
    return kHitShelf;
}

int CHoldTana::hit_shelf(double view_x, double view_y, double world_x, double world_y) const {
    for (const ShelfButton& b : m_buttons) {
        // Buttons are tested in view coordinates and before the items, so an enabled one wins over
        // an item beneath it, while a disabled one lets the hit through. The right and top limits
        // are exclusive, so neighbouring buttons share no edge.
        if (b.enabled && view_x >= b.x && view_x < b.x + b.width && view_y >= b.y && view_y < b.y + b.height)
            return b.id;
    }
    return hit_item(world_x, world_y);
}

void CHoldTana::layout_shelf_buttons() {
    static const std::string labels[4] = {platform::text::to_cp932("戻る"), platform::text::to_cp932("進む"), "UNDO",
                                          "REDO"};
    static constexpr int ids[4] = {kButtonBack, kButtonForward, kButtonUndo, kButtonRedo};
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        ShelfButton& b = m_buttons[i];
        b.id = ids[i];
        b.label = labels[i];
        b.width = m_appearance.m_undo_width;
        b.height = m_appearance.m_undo_height;
        // The buttons stand side by side from 24 on: with a width of 40 they start at 24, 64, 104
        // and 144.
        b.x = 24 + static_cast<double>(i) * b.width;
        b.y = 0;
    }
}

// ---- new folder -----------------------------------------------------------

int CHoldTana::new_folder_at(const std::string& name, double x, double y) {
    if (!is_plain_entry_name(name)) return -1;
    const std::string path = m_list_folder + name;
    // An existing entry of that name is refused, so the command never takes over a folder it did
    // not create.
    if (platform::fs::exists(path) || !platform::fs::make_folder(path)) return -1;
    platform::fs::Entry entry;
    if (!platform::fs::stat_path(path, entry)) return -1;
    const int index = append_folder_item(entry);
    if (!valid_index(index)) return -1;
    CHoldBind& item = m_items[static_cast<size_t>(index)];
    {
        // A stale section of the same name is reused. Reading changes
        // nothing, so closing the store does not write the file.
        store::CHoldini state(m_folder + std::string(kStateFileName));
        // May bring back old values from an earlier folder of the same name, which is why the
        // counts, the tier and x are set only afterwards.
        item.read_attributes(&state);
    }
    item.set_surface_paper_count(0);
    item.set_surface_paper_size(0);
    item.set_surface_dir_count(0);
    item.set_deep_paper_count(0);
    item.set_deep_paper_size(0);
    item.set_deep_dir_count(0);
    // A point below the shelf gives the lowest tier.
    item.set_dan(tier_at(y, 0));
    item.set_pos_x(x);
    item.set_modified(true);
    // The item is still at the place where it was appended; the array has to be sorted before
    // anything relies on shelf order.
    return index;
}

}  // namespace shelf
