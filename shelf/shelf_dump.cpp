#include "shelf/shelf_dump.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/fs/parallel_blocks.h"
#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "store/text_helpers.h"

namespace shelf {

namespace {

// Items dumped at a time, by at most this many threads.
constexpr std::size_t kDumpBlock = 1024;
constexpr unsigned kDumpThreads = 4;
// About the size of an item's line, so that the text grows seldom.
constexpr std::size_t kItemLineSize = 360;

// A text that reads the same in CP932 and UTF-8 and needs no escape: ASCII
// without "{" (which may begin an escape of the conversion) and without the
// bytes written as escapes here.
bool plain_ascii(std::string_view text) {
    for (const char c : text) {
        if ((c & 0x80) != 0 || c == '{' || c == '\\' || c == '\t' || c == '\r' || c == '\n') return false;
    }
    return true;
}

// One line of the dump, written straight into the whole text.
class Line {
public:
    Line(std::string& out, const char* kind) : m_out(out) { m_out += kind; }
    Line& field(const char* key, std::string_view value) {
        m_out += '\t';
        m_out += key;
        m_out += '=';
        m_out += value;
        return *this;
    }
    Line& text(const char* key, std::string_view cp932) {
        if (plain_ascii(cp932)) return field(key, cp932);
        return field(key, dump_text(cp932));
    }
    Line& real(const char* key, double value) { return field(key, store::number_text(value)); }
    Line& integer(const char* key, long long value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return field(key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    // count,size,dirs of a survey.
    Line& survey(const char* key, long long count, double size, long long dirs) {
        char digits[24];
        field(key, std::string_view(digits, static_cast<std::size_t>(
                                                std::to_chars(digits, digits + sizeof digits, count).ptr - digits)));
        m_out += ',';
        m_out += store::number_text(size);
        m_out += ',';
        m_out.append(digits,
                     static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, dirs).ptr - digits));
        return *this;
    }
    void done() { m_out += '\n'; }

private:
    std::string& m_out;
};

// The line of the item at `index`.
void dump_item(std::string& out, const CHoldBind& item, int index) {
    Line(out, "item")
        .integer("index", index)
        .integer("class", item.item_class())
        .integer("type", item.type())
        .text("name", item.name())
        .text("title", item.title())
        .integer("dan", item.dan())
        .real("pos_x", item.pos_x())
        .real("width", item.width())
        .real("height", item.height())
        .text("code", item.bunrui_code())
        .text("link", item.link())
        .text("guid", item.guid())
        .text("alarm", item.alarm())
        .integer("mark", item.mark_sw())
        .integer("selected", item.selected())
        .integer("book", item.is_book())
        .text("image", item.image())
        .field("box_color", color_to_text(item.box_color()))
        .field("text_color", color_to_text(item.text_color()))
        .text("mamager", item.mamager())
        .text("comment", item.comment())
        .text("date_from", item.date_from())
        .text("date_to", item.date_to())
        .survey("surface", item.surface_paper_count(), item.surface_paper_size(), item.surface_dir_count())
        .survey("deep", item.deep_paper_count(), item.deep_paper_size(), item.deep_dir_count())
        .integer("kasou", item.kasou_folder())
        .integer("read_only", item.target_read_only())
        .integer("children", static_cast<long long>(item.children().size()))
        .integer("link_folder", item.link_folder())
        .done();
}

}  // namespace

std::string escape_dump_text(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

std::string dump_text(std::string_view cp932) { return escape_dump_text(platform::text::to_utf8(cp932)); }

std::string dump_shelf(const CHoldTana& s) {
    std::string out;
    out.reserve(static_cast<std::size_t>(s.item_count() + 2) * kItemLineSize);
    const std::string world = store::number_text(s.world_size()[0]) + "," + store::number_text(s.world_size()[1]) +
                              "," + store::number_text(s.world_size()[2]) + "," + store::number_text(s.world_size()[3]);
    Line(out, "shelf")
        .text("folder", s.folder())
        .text("list_folder", s.list_folder())
        .integer("monitor", s.is_monitor())
        .integer("dan_max", s.dan_max())
        .integer("disp_dan", s.disp_dan())
        .real("tana_length", s.tana_length())
        .field("world", world)
        .text("hokan_dir", s.hokan_dir())
        .integer("hokan_muki", s.hokan_muki())
        .integer("files", static_cast<long long>(s.file_count()))
        .field("file_size", std::to_string(s.file_size()))
        .integer("dirs", static_cast<long long>(s.dir_count()))
        .done();
    for (int i = 0; i < kTierTableSize; ++i) {
        if (s.dan()[i].name.empty()) continue;
        Line(out, "tier").integer("index", i).text("name", s.dan()[i].name).done();
    }
    // A large shelf's lines are written in blocks on a few threads and
    // joined in order.
    const auto count = static_cast<std::size_t>(s.item_count());
    std::vector<std::string> blocks(std::max<std::size_t>(1, (count + kDumpBlock - 1) / kDumpBlock));
    const auto dump_block = [&](std::size_t begin, std::size_t end) {
        // Written into a string of the thread's own and moved in once done:
        // the strings of the array share cache lines.
        std::string block;
        block.reserve((end - begin) * kItemLineSize);
        for (std::size_t i = begin; i < end; ++i) dump_item(block, s.items()[i], static_cast<int>(i));
        blocks[begin / kDumpBlock] = std::move(block);
    };
    platform::fs::in_parallel_blocks(count, kDumpBlock, 2 * kDumpBlock, kDumpThreads, dump_block);
    for (const std::string& block : blocks) out += block;
    return out;
}

}  // namespace shelf
