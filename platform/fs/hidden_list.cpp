/*
 * Holds the lines of one folder's list in memory, edits them and writes them back. A change runs
 * load, then set, then store: load fills the lines and notes whether a file was there, set marks a
 * change, and store decides from both between leaving the file, rewriting it and removing it. The
 * free functions at the end split a native path into folder and name and build a list for that one
 * call, so nothing is cached between calls.
 */
#include "platform/fs/hidden_list.h"

#include "platform/fs/file_writer.h"
#include "platform/fs/native_path.h"
#include "platform/text/codec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform::fs::detail {

HiddenList::HiddenList(std::string native_folder) : m_folder(std::move(native_folder)) {}

std::string HiddenList::file_path() const { return join_path(m_folder, file_name); }

Status HiddenList::load() {
    m_lines.clear();
    m_present = false;
    m_changed = false;
    std::string content;
    // A link in its place is no list of this folder, nor is a FIFO, a device
    // or a folder: their names are not read, so they never reach the list
    // written here.
    int code = read_native(file_path(), content, FinalLink::refuse);
    // In these cases m_present stays false, so store leaves whatever stands there alone unless set
    // changes the list, and even then does not unlink it.
    if (code == ENOENT || code == ENOTDIR || code == ELOOP || code == EISDIR || code == kNotRegularFile)
        return success();
    if (code != 0) return failure("read", platform::text::to_cp932(file_path()), code);
    m_present = true;
    std::size_t start = 0;
    // Empty lines are kept and a final LF adds none: "a\n\nb\n" gives "a", "" and "b". A last line
    // without LF counts too, and gains one when the list is rewritten.
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        m_lines.emplace_back(content, start, end - start);
        start = end + 1;
    }
    return success();
}

bool HiddenList::contains(std::string_view name) const {
    return !name.empty() && std::find(m_lines.begin(), m_lines.end(), name) != m_lines.end();
}

std::unordered_set<std::string> HiddenList::names() const { return {m_lines.begin(), m_lines.end()}; }

bool HiddenList::set(std::string_view name, bool listed) {
    if (name.empty()) return false;
    if (listed) {
        if (contains(name)) return false;
        m_lines.emplace_back(name);
    } else {
        auto old_size = m_lines.size();
        // A name may stand in the file more than once; all its lines go, or the entry would stay
        // listed.
        m_lines.erase(std::remove(m_lines.begin(), m_lines.end(), name), m_lines.end());
        if (m_lines.size() == old_size) return false;
    }
    m_changed = true;
    return true;
}

bool HiddenList::names_an_existing_entry() const {
    struct stat st;
    for (const std::string& line : m_lines) {
        // These lines cannot name an entry of this folder. An empty line or "." would resolve to
        // the folder itself, which exists, and so keep the file forever.
        if (line.empty() || line.find('/') != std::string::npos || line == "." || line == "..") continue;
        if (look(join_path(m_folder, line), st)) return true;
    }
    return false;
}

Status HiddenList::store() {
    if (!m_present && !m_changed) return success();
    // Tested before m_changed, so an unchanged list is also removed once its last existing entry
    // is gone.
    if (!names_an_existing_entry()) {
        if (m_present && unlink(file_path().c_str()) != 0 && errno != ENOENT)
            return failure("remove", platform::text::to_cp932(file_path()), errno);
        m_present = false;
        m_changed = false;
        return success();
    }
    if (!m_changed) return success();
    std::string content;
    for (const std::string& line : m_lines) {
        content += line;
        content += '\n';
    }
    Status s = write_native_atomic(file_path(), content, platform::text::to_cp932(file_path()));
    // After a failed write m_changed stays set, so another store tries again.
    if (s) {
        m_present = true;
        m_changed = false;
    }
    return s;
}

Status set_listed(const std::string& native, bool listed) {
    PathParts parts = split_path(native);
    HiddenList list(parts.folder);
    Status s = list.load();
    if (!s) return s;
    // The result is not needed: store must run even when no line changed, to tidy a stale file.
    list.set(parts.name, listed);
    return list.store();
}

bool is_listed(const std::string& native) {
    PathParts parts = split_path(native);
    HiddenList list(parts.folder);
    return list.load() && list.contains(parts.name);
}

bool is_hidden_entry(const std::string& native) {
    PathParts parts = split_path(native);
    if (parts.name.empty()) return false;
    if (parts.name.compare(0, 1, ".") == 0) return true;
    HiddenList list(parts.folder);
    return list.load() && list.contains(parts.name);
}

Status forget_entry(const std::string& native) { return set_listed(native, false); }

}  // namespace platform::fs::detail
