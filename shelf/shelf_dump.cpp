#include "shelf/shelf_dump.h"

#include "platform/text/codec.h"
#include "shelf/shelf.h"
#include "store/text_helpers.h"

namespace shelf {

namespace {

std::string escaped(const std::string& cp932) { return dump_text(cp932); }

std::string number(double value) { return store::number_text(value); }

class Line {
public:
    explicit Line(const char* kind) : m_text(kind) {}
    Line& field(const char* key, const std::string& value) {
        m_text += '\t';
        m_text += key;
        m_text += '=';
        m_text += value;
        return *this;
    }
    Line& text(const char* key, const std::string& cp932) { return field(key, escaped(cp932)); }
    Line& real(const char* key, double value) { return field(key, number(value)); }
    Line& integer(const char* key, long long value) { return field(key, std::to_string(value)); }
    std::string done() const { return m_text + '\n'; }

private:
    std::string m_text;
};

std::string survey(long long count, double size, long long dirs) {
    return std::to_string(count) + "," + number(size) + "," + std::to_string(dirs);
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
    out += Line("shelf")
               .text("folder", s.m_folder)
               .text("list_folder", s.m_list_folder)
               .integer("monitor", s.m_is_monitor)
               .integer("dan_max", s.m_dan_max)
               .integer("disp_dan", s.m_disp_dan)
               .real("tana_length", s.m_tana_length)
               .field("world", number(s.m_world_size[0]) + "," + number(s.m_world_size[1]) + "," +
                                   number(s.m_world_size[2]) + "," + number(s.m_world_size[3]))
               .text("hokan_dir", s.hokan_dir)
               .integer("hokan_muki", s.hokan_muki)
               .integer("files", static_cast<long long>(s.m_file_count))
               .field("file_size", std::to_string(s.m_file_size))
               .integer("dirs", static_cast<long long>(s.m_dir_count))
               .done();
    for (int i = 0; i < kTierTableSize; ++i) {
        if (s.m_dan[i].name.empty()) continue;
        out += Line("tier").integer("index", i).text("name", s.m_dan[i].name).done();
    }
    for (int i = 0; i < s.item_count(); ++i) {
        const CHoldBind& item = s.m_items[i];
        out += Line("item")
                   .integer("index", i)
                   .integer("class", item.item_class())
                   .integer("type", item.type)
                   .text("name", item.name)
                   .text("title", item.title)
                   .integer("dan", item.dan)
                   .real("pos_x", item.pos_x)
                   .real("width", item.width)
                   .real("height", item.height)
                   .text("code", item.bunrui_code)
                   .text("link", item.link)
                   .text("guid", item.guid)
                   .text("alarm", item.alarm)
                   .integer("mark", item.mark_sw)
                   .integer("selected", item.selected)
                   .integer("book", item.is_book)
                   .text("image", item.image)
                   .field("box_color", color_to_text(item.box_color))
                   .field("text_color", color_to_text(item.text_color))
                   .text("mamager", item.mamager)
                   .text("comment", item.comment)
                   .text("date_from", item.date_from)
                   .text("date_to", item.date_to)
                   .field("surface", survey(item.surface_paper_count, item.surface_paper_size, item.surface_dir_count))
                   .field("deep", survey(item.deep_paper_count, item.deep_paper_size, item.deep_dir_count))
                   .integer("kasou", item.kasou_folder)
                   .integer("read_only", item.target_read_only)
                   .integer("children", static_cast<long long>(item.children().size()))
                   .done();
    }
    return out;
}

}  // namespace shelf
