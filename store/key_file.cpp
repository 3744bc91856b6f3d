#include "store/key_file.h"

#include "platform/fs/fs.h"
#include "store/text_helpers.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <thread>

namespace store {

namespace {

constexpr std::size_t kLineLimit = 5000;
constexpr std::string_view kStateFileName = "quirelta4817.txt";
constexpr std::string_view kDeletedKeyMark = "\xCD\xCD";
// A file written within this time may still be being written by another
// program, so its size is watched until it settles.
constexpr auto kSettledAge = std::chrono::seconds(1);
constexpr auto kSizePollStep = std::chrono::milliseconds(20);
// A file that never settles (a log, a broken writer) is read as it is then,
// rather than freezing the program.
constexpr auto kSettleTimeout = std::chrono::seconds(5);

const std::string kEmpty;

bool written_recently(const platform::fs::Entry& entry) {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return now - entry.write_time < std::chrono::duration_cast<std::chrono::nanoseconds>(kSettledAge).count();
}

char fold_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_nocase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return fold_ascii(x) == fold_ascii(y); });
}

// The next line of text from offset; offset moves past its line end. One CR
// or LF, with at most one more CR or LF, ends a line.
std::string_view next_line(std::string_view text, std::size_t& offset) {
    const std::size_t begin = offset;
    std::size_t end = begin;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    offset = end;
    if (offset < text.size()) ++offset;
    if (offset < text.size() && (text[offset] == '\r' || text[offset] == '\n')) ++offset;
    return text.substr(begin, end - begin);
}

// A section name: after the first '[' outside quotes, up to the last ']'.
std::string_view section_name_of(std::string_view line) {
    const std::size_t open = find_separator(line, "[");
    if (open == std::string_view::npos) return {};
    const std::string_view rest = line.substr(open + 1);
    std::size_t close = std::string_view::npos;
    for (std::size_t p = 0; p < rest.size(); p += char_step(rest, p))
        if (rest[p] == ']') close = p;
    return close == std::string_view::npos ? rest : rest.substr(0, close);
}

bool has_line_end(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Whether a key line reads back as written: a line end inside any part, or a
// key that reads as a section line, would let one stored text (a folder name)
// rewrite the lines after it.
bool reads_back(std::string_view section, std::string_view key, std::string_view value) {
    if (has_line_end(section) || has_line_end(key) || has_line_end(value)) return false;
    return !key.starts_with('[') && !key.starts_with("//[");
}

bool has_duplicate_key(const std::vector<std::string>& keys) {
    std::size_t slots = 16;
    while (slots < keys.size() * 2) slots *= 2;
    thread_local std::vector<std::uint32_t> table;  // key index + 1, 0 free
    table.assign(slots, 0);
    const std::hash<std::string_view> hash;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::size_t slot = hash(keys[i]) & (slots - 1);
        for (; table[slot] != 0; slot = (slot + 1) & (slots - 1))
            if (keys[table[slot] - 1] == keys[i]) return true;
        table[slot] = static_cast<std::uint32_t>(i + 1);
    }
    return false;
}

}  // namespace

// Keys and values in file order. The key index is built on first use; while
// it is not built, a key may still occur twice (as read), and building it
// drops every later occurrence.
struct CHoldini::Section {
    std::string name;
    bool was_read = false;
    std::vector<std::string> keys;
    std::vector<std::string> values;
    std::unordered_map<std::string, std::size_t> index;
    bool indexed = false;

    void build_index() {
        index.clear();
        index.reserve(keys.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!index.emplace(keys[i], kept).second) continue;  // a later duplicate
            if (kept != i) {
                keys[kept] = std::move(keys[i]);
                values[kept] = std::move(values[i]);
            }
            ++kept;
        }
        keys.resize(kept);
        values.resize(kept);
        indexed = true;
    }

    int find(std::string_view key) {
        if (!indexed) build_index();
        const auto it = index.find(std::string(key));
        return it == index.end() ? -1 : static_cast<int>(it->second);
    }

    void append(std::string_view key, std::string_view value) {
        if (indexed)
            index.emplace(std::string(key), keys.size());
        else
            known_unique = false;
        keys.emplace_back(key);
        values.emplace_back(value);
    }

    void erase(std::size_t at) {
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(at));
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(at));
        indexed = false;
    }

    // Unique keys without building the index: duplicates are rare, so a
    // small scratch hash table checks for them cheaply before writing.
    void drop_duplicates() {
        if (indexed || known_unique || keys.size() < 2) return;
        if (has_duplicate_key(keys))
            build_index();
        else
            known_unique = true;
    }

    bool known_unique = false;  // checked since the last key was read in
};

CHoldini::CHoldini(std::string_view path) : m_path(path) { open_ini_ex(); }

CHoldini::~CHoldini() { flush(); }

void CHoldini::clear_sections() {
    m_sections.clear();
    m_section_index.clear();
    m_section_index_stale = false;
}

int CHoldini::open_ini_ex() {
    namespace fs = platform::fs;
    clear_sections();
    m_loaded = false;
    m_unreadable = false;
    const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
    const auto timed_out = [&] { return std::chrono::steady_clock::now() >= deadline; };

    for (;;) {
        fs::Entry entry;
        if (!fs::stat_path(m_path, entry)) return 0;
        // A link's own size says nothing about the file it names.
        const bool sized = !entry.is_link;
        while (sized && written_recently(entry) && !timed_out()) {
            std::this_thread::sleep_for(kSizePollStep);
            fs::Entry again;
            if (!fs::stat_path(m_path, again)) return 0;
            const bool settled = again.size == entry.size;
            entry = again;
            if (settled) break;
        }
        std::string data;
        const fs::Status read = fs::read_file(m_path, data);
        if (!read) {
            if (!fs::exists(m_path)) return 0;
            // Present but unreadable: it must not be replaced by what little
            // this store would hold.
            m_unreadable = true;
            m_last_error = read.message;
            return 0;
        }
        fs::Entry after;
        const bool short_read = sized && (data.size() != entry.size || !fs::stat_path(m_path, after) ||
                                          after.size != entry.size);
        if (short_read && !timed_out()) continue;
        parse(data);
        m_loaded = true;
        return 1;
    }
}

void CHoldini::parse(std::string_view text) {
    Section* current = nullptr;
    std::size_t offset = 0;
    while (offset < text.size()) {
        std::string_view line = next_line(text, offset);
        line = line.substr(0, std::min(line.size(), kLineLimit));
        line = line.substr(0, std::min(line.size(), line.find('\0')));
        parse_line(line, current);
    }
}

void CHoldini::parse_line(std::string_view line, Section*& current) {
    if (line.starts_with('[') || line.starts_with("//[")) {
        const std::string_view name = section_name_of(line);
        current = find_section(name);
        if (current == nullptr) current = &add_section(name);
        return;
    }
    if (current == nullptr) return;

    std::string key;
    std::string_view value;
    if (line.starts_with("#define")) {
        // "#define<tab>cName<tab>value": a constant cName is stored as mName.
        std::string rest(line);
        std::string word;
        split_token(rest, word, "\t");
        split_token(rest, key, "\t");
        trim_text(rest);
        if (key.starts_with('c')) key[0] = 'm';
        if (key.empty()) return;
        if (key.starts_with(kDeletedKeyMark)) {
            m_changed = true;
            return;
        }
        current->append(key, rest);
        return;
    }
    const std::size_t equals = find_separator(line, "=");
    const std::string_view key_part = trim_view(line.substr(0, equals));
    if (equals != std::string_view::npos) value = line.substr(equals + 1);
    if (key_part.empty()) return;
    if (key_part.starts_with(kDeletedKeyMark)) {
        m_changed = true;  // rewriting drops the marked key
        return;
    }
    current->append(key_part, value);
}

const std::string* CHoldini::select_section(std::string_view section) {
    if (!section.empty()) m_current_section.assign(section);
    return m_current_section.empty() ? nullptr : &m_current_section;
}

void CHoldini::rebuild_section_index() {
    m_section_index.clear();
    m_section_index.reserve(m_sections.size());
    for (std::size_t i = 0; i < m_sections.size(); ++i) m_section_index.emplace(m_sections[i]->name, i);
    m_section_index_stale = false;
}

CHoldini::Section* CHoldini::find_section(std::string_view name) {
    if (m_section_index_stale) rebuild_section_index();
    const auto it = m_section_index.find(std::string(name));
    return it == m_section_index.end() ? nullptr : m_sections[it->second].get();
}

CHoldini::Section& CHoldini::add_section(std::string_view name) {
    if (m_section_index_stale) rebuild_section_index();
    auto section = std::make_unique<Section>();
    section->name.assign(name);
    m_section_index.emplace(section->name, m_sections.size());
    m_sections.push_back(std::move(section));
    return *m_sections.back();
}

int CHoldini::read_ini_string(std::string_view section, std::string_view key,
                              std::string_view default_value, std::string& out) {
    out.assign(default_value);
    const std::string* name = select_section(section);
    if (name == nullptr) return 0;
    Section* found = find_section(*name);
    if (found == nullptr) return 0;
    found->was_read = true;
    const int at = found->find(key);
    if (at < 0) return 0;
    out = found->values[static_cast<std::size_t>(at)];
    return 1;
}

double CHoldini::read_ini_real(std::string_view section, std::string_view key, double default_value,
                               double* out) {
    std::string text;
    read_ini_string(section, key, number_text(default_value), text);
    const double value = text_to_real(text);
    if (out != nullptr) *out = value;
    return value;
}

int CHoldini::read_ini_int(std::string_view section, std::string_view key, int default_value, int* out) {
    std::string text;
    read_ini_string(section, key, number_text(default_value), text);
    const int value = static_cast<int>(std::clamp<long long>(text_to_integer(text), INT_MIN, INT_MAX));
    if (out != nullptr) *out = value;
    return value;
}

int CHoldini::write_ini_string(std::string_view section, std::string_view key, std::string_view value) {
    if (!reads_back(section, key, value)) return 0;
    const std::string* name = select_section(section);
    if (name == nullptr || has_line_end(*name)) return 0;
    Section* found = find_section(*name);
    if (found == nullptr) found = &add_section(*name);
    const int at = found->find(key);
    if (at >= 0) {
        std::string& stored = found->values[static_cast<std::size_t>(at)];
        if (stored == value) return 1;
        stored.assign(value);
    } else {
        found->append(key, value);
    }
    m_changed = true;
    return 1;
}

int CHoldini::write_ini_real(std::string_view section, std::string_view key, double value) {
    return write_ini_string(section, key, number_text(value));
}

int CHoldini::delete_ini_key(std::string_view key) {
    const std::string* name = select_section({});
    if (name == nullptr) return 0;
    Section* found = find_section(*name);
    if (found == nullptr) return 0;
    const int at = found->find(key);
    if (at < 0) return 0;
    found->erase(static_cast<std::size_t>(at));
    m_changed = true;
    return 1;
}

int CHoldini::delete_ini_attribute_section(int index) {
    if (index < 0 || index >= section_count()) return 0;
    if (!m_sections[static_cast<std::size_t>(index)]->name.starts_with("attribute_")) return 0;
    m_sections.erase(m_sections.begin() + index);
    m_section_index_stale = true;  // rebuilt once on the next lookup
    return 1;
}

std::string CHoldini::file_text() const {
    std::size_t size = 0;
    for (const auto& section : m_sections) {
        section->drop_duplicates();
        if (section->keys.empty()) continue;
        size += section->name.size() + 6;
        for (std::size_t i = 0; i < section->keys.size(); ++i)
            size += section->keys[i].size() + section->values[i].size() + 3;
    }
    std::string text;
    text.reserve(size);
    for (const auto& section : m_sections) {
        if (section->keys.empty()) continue;
        text.append("\r\n[").append(section->name).append("]\r\n");
        for (std::size_t i = 0; i < section->keys.size(); ++i)
            text.append(section->keys[i]).append(1, '=').append(section->values[i]).append("\r\n");
    }
    return text;
}

bool CHoldini::is_state_file() const {
    const std::size_t slash = m_path.find_last_of('/');
    const std::string_view name =
        slash == std::string::npos ? std::string_view(m_path) : std::string_view(m_path).substr(slash + 1);
    return equal_nocase(name, kStateFileName);
}

bool CHoldini::flush() {
    namespace fs = platform::fs;
    if (!m_changed || m_path.empty()) return true;
    if (m_unreadable) {
        m_last_error = "cannot write " + m_path + ": the file could not be read (" + m_last_error + ")";
        return false;
    }
    const std::string text = file_text();
    // An empty text still replaces a file that held keys, so that deleting
    // the last key is saved; a file that never existed is not created.
    if (text.empty() && !fs::exists(m_path)) {
        m_changed = false;
        return true;
    }
    const fs::Status written = fs::write_file_atomic(m_path, text);
    if (!written) {
        m_last_error = written.message;
        return false;
    }
    if (is_state_file() && !fs::is_hidden(m_path)) fs::set_hidden(m_path, true);
    m_changed = false;
    m_loaded = true;
    m_last_error.clear();
    return true;
}

const std::string& CHoldini::section_name(int index) const {
    if (index < 0 || index >= section_count()) return kEmpty;
    return m_sections[static_cast<std::size_t>(index)]->name;
}

bool CHoldini::section_was_read(int index) const {
    if (index < 0 || index >= section_count()) return false;
    return m_sections[static_cast<std::size_t>(index)]->was_read;
}

int CHoldini::key_count(int section_index) const {
    if (section_index < 0 || section_index >= section_count()) return 0;
    Section& section = *m_sections[static_cast<std::size_t>(section_index)];
    section.drop_duplicates();
    return static_cast<int>(section.keys.size());
}

const std::string& CHoldini::key_name(int section_index, int key_index) const {
    if (key_index < 0 || key_index >= key_count(section_index)) return kEmpty;
    return m_sections[static_cast<std::size_t>(section_index)]->keys[static_cast<std::size_t>(key_index)];
}

const std::string& CHoldini::key_value(int section_index, int key_index) const {
    if (key_index < 0 || key_index >= key_count(section_index)) return kEmpty;
    return m_sections[static_cast<std::size_t>(section_index)]->values[static_cast<std::size_t>(key_index)];
}

}  // namespace store
