// The scenario script, read one command at a time: "#" lines and blank
// lines are skipped; the first word names the command, the words after it
// are its arguments, and `rest` keeps everything after the first word as
// written (for texts and paths with blanks).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace drive {

struct ScriptLine {
    int number = 0;  // 1-based line number in the file
    std::string name;
    std::vector<std::string> words;  // arguments; a word starting with "#" ends them
    std::string rest;                // the line after the name, blanks trimmed at both ends
};

class ScriptLines {
public:
    // False with a message when the file cannot be read.
    bool load(const std::string& path, std::string& error);
    // The next command, or nothing at the end of the script.
    std::optional<ScriptLine> next();
    // Gives the last command back; the next call of next() returns it again.
    void put_back(ScriptLine line);
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
    std::optional<ScriptLine> m_put_back;
};

// Parses one line (no comment handling beyond a "#" word); empty name for
// a blank or comment line.
ScriptLine parse_script_line(const std::string& text, int number);

}  // namespace drive
