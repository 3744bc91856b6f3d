/*
 * Holds the whole script in memory and parses its lines on demand. next() first hands out a line
 * that was put back, then reads on past lines that parse to an empty name. There is room for one
 * put-back line, so a second put_back() before next() replaces the first.
 */
#include "tools/drive/script_lines.h"

#include <fstream>
#include <sstream>

namespace drive {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_blank(text[begin])) ++begin;
    while (end > begin && is_blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

ScriptLine parse_script_line(const std::string& text, int number) {
    ScriptLine line;
    line.number = number;
    const std::string body = trimmed(text);
    if (body.empty() || body.front() == '#') return line;
    std::istringstream words(body);
    words >> line.name;
    // The body is already trimmed, so the name starts at index 0 and its length is the cut. "type
    // a b # c" gives the words a and b, but rest "a b # c".
    line.rest = trimmed(body.substr(line.name.size()));
    for (std::string word; words >> word;) {
        if (word.front() == '#') break;
        line.words.push_back(word);
    }
    return line;
}

bool ScriptLines::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    m_path = path;
    for (std::string text; std::getline(in, text);) m_lines.push_back(text);
    return true;
}

std::optional<ScriptLine> ScriptLines::next() {
    if (m_put_back) {
        // Moving out of an optional leaves it engaged, so without the reset the same slot would be
        // handed out again.
        std::optional<ScriptLine> line = std::move(m_put_back);
        m_put_back.reset();
        return line;
    }
    while (m_next < m_lines.size()) {
        ScriptLine line = parse_script_line(m_lines[m_next], static_cast<int>(m_next) + 1);
        ++m_next;
        if (!line.name.empty()) return line;
    }
    return std::nullopt;
}

void ScriptLines::put_back(ScriptLine line) { m_put_back = std::move(line); }

}  // namespace drive
