/*
 * Keeps named texts and numbers, grouped under key paths, in one small text file. A read loads and
 * parses the whole file and looks up one value, so nothing is cached between calls. A write checks
 * the key and name, parses the current file, changes one value in memory, makes the parent folders
 * and replaces the file. The integer methods convert to and from text on top of the text methods.
 * An empty file path means there is no store: reads give the fallback and writes fail.
 */
#include "platform/sys/user_value_store.h"

#include <charconv>
#include <utility>
#include <vector>

#include "platform/sys/paths.h"

namespace platform::sys {
namespace {

struct Value {
    // Held unescaped: parse undoes the escapes and format puts them back, so code in between works
    // on the real text.
    std::string name;
    std::string text;
};

struct Section {
    std::string key;
    std::vector<Value> values;
};

using Document = std::vector<Section>;

// Values are stored on one line: backslash, CR and LF are escaped.
std::string escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text stands for itself, as there is no next character to read.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        if (next == 'n')
            out += '\n';
        else if (next == 'r')
            out += '\r';
        else
            out += next;
    }
    return out;
}

Document parse(std::string_view data) {
    Document doc;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        std::string_view line = data.substr(start, end - start);
        // When the last line has no line feed, end is the data size, so start passes it and the
        // loop ends.
        start = end + 1;
        // Accepts CRLF files. A carriage return that belongs to a value is stored as an escape, so
        // it is not lost here.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            doc.push_back({std::string(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        std::size_t equals = line.find('=');
        // Lines without '=' and values before the first key line are dropped, so the next write
        // leaves them out of the file.
        if (equals == std::string_view::npos || doc.empty()) continue;
        // The first '=' splits the line, so a text may hold more of them: "a=b=c" is name "a" with
        // text "b=c".
        doc.back().values.push_back({std::string(line.substr(0, equals)), unescape(line.substr(equals + 1))});
    }
    return doc;
}

std::string format(const Document& doc) {
    std::string out;
    for (const Section& section : doc) {
        out += '[' + section.key + "]\n";
        for (const Value& value : section.values) out += value.name + '=' + escape(value.text) + '\n';
    }
    return out;
}

// The result points into doc and lasts only while doc is alive and unchanged. A null result tells
// a missing value from an empty one.
const std::string* find(const Document& doc, std::string_view key, std::string_view name) {
    for (const Section& section : doc) {
        if (section.key != key) continue;
        for (const Value& value : section.values)
            if (value.name == name) return &value.text;
    }
    return nullptr;
}

void assign(Document& doc, std::string_view key, std::string_view name, std::string_view text) {
    Section* target = nullptr;
    for (Section& section : doc)
        if (section.key == key) target = &section;
    if (target == nullptr) {
        doc.push_back({std::string(key), {}});
        // Taken after push_back, since growing the vector can move its sections.
        target = &doc.back();
    }
    for (Value& value : target->values) {
        if (value.name == name) {
            value.text = text;
            return;
        }
    }
    target->values.push_back({std::string(name), std::string(text)});
}

bool has_line_break(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

fs::Status failure(std::string message) { return {false, 0, std::move(message)}; }

// Makes every missing folder above the file.
fs::Status make_parent_folders(const std::string& file_path) {
    // Starts at 1 to skip the root slash: "/a/b/c.txt" makes "/a", then "/a/b", and never the file
    // itself.
    std::size_t slash = file_path.find('/', 1);
    while (slash != std::string::npos) {
        std::string folder = file_path.substr(0, slash);
        if (!fs::is_folder(folder)) {
            fs::Status made = fs::make_folder(folder);
            // Another process may have made the folder since the first check, so a failure counts
            // only if the folder is still missing.
            if (!made && !fs::is_folder(folder)) return made;
        }
        slash = file_path.find('/', slash + 1);
    }
    return {};
}

}  // namespace

UserValueStore::UserValueStore() : m_file_path(default_file_path()) {}

UserValueStore::UserValueStore(std::string file_path) : m_file_path(std::move(file_path)) {}

std::string UserValueStore::default_file_path() {
    std::string config = config_folder();
    // Without this check the store would land in a path relative to the working folder.
    if (config.empty()) return {};
    return config + "quirelta4817/values.txt";
}

int UserValueStore::read_int(std::string_view key, std::string_view name, int fallback) const {
    std::string text = read_text(key, name, {});
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text and fit an int: "-5" is read, while "12x", "+5" and " 5"
    // give the fallback.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
    return value;
}

std::string UserValueStore::read_text(std::string_view key, std::string_view name, std::string_view fallback) const {
    std::string data;
    if (m_file_path.empty() || !fs::read_file(m_file_path, data)) return std::string(fallback);
    Document doc = parse(data);
    const std::string* found = find(doc, key, name);
    return found ? *found : std::string(fallback);
}

fs::Status UserValueStore::write_int(std::string_view key, std::string_view name, int value) {
    return write_text(key, name, std::to_string(value));
}

fs::Status UserValueStore::write_text(std::string_view key, std::string_view name, std::string_view value) {
    if (m_file_path.empty()) return failure("no folder for the user's values");
    // Keys and names are written unescaped, so these checks keep each on its own line and in its
    // own part. A name "a=b" with text "c" would read back as name "a" with text "b=c".
    if (key.empty() || key.find(']') != std::string_view::npos || has_line_break(key))
        return failure("invalid key path for a user value");
    // A name beginning with '[' could read back as a key line.
    if (name.empty() || name.front() == '[' || name.find('=') != std::string_view::npos || has_line_break(name))
        return failure("invalid name for a user value");
    std::string data;
    Document doc;
    // A missing file is normal for the first write, which then starts from an empty document.
    if (fs::exists(m_file_path)) {
        fs::Status read = fs::read_file(m_file_path, data);
        // An unreadable store is not overwritten: the other values would be lost.
        if (!read) return read;
        doc = parse(data);
    }
    assign(doc, key, name, value);
    fs::Status folders = make_parent_folders(m_file_path);
    if (!folders) return folders;
    return fs::write_file_atomic(m_file_path, format(doc));
}

}  // namespace platform::sys
