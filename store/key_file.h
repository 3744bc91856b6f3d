// CHoldini: the reader and writer of key files, text files of "[section]"
// lines and key=value lines.
//
// A store is opened on one path for one task: it reads the whole file, answers
// reads with defaults, collects writes and deletions in memory and, when
// something changed, replaces the whole file (atomically) on flush() or on
// destruction. A symbolic link at the path is neither read nor written
// through: the store starts empty and its write replaces the link, so that no
// other file's keys are copied here. Operations that take a section name make
// it the current section when it is not empty; an empty name means the
// current section, and with no current section they do nothing and return 0.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/fs/file_identity.h"
#include "store/detail/name_index.h"
#include "store/detail/section_keys.h"

namespace store {

// How a store reads its file.
struct ReadOptions {
    // Texts at least this long are parsed in parts on a few threads.
    std::size_t parted_from = 512 * 1024;
};

class CHoldini {
public:
    explicit CHoldini(std::string_view path, ReadOptions options = {});
    virtual ~CHoldini();
    CHoldini(const CHoldini&) = delete;
    CHoldini& operator=(const CHoldini&) = delete;

    // Reads the file anew, waiting while its size changes: `read` also when
    // empty.
    enum class FileRead { read, not_read /* missing or unreadable */ };
    [[nodiscard]] FileRead open_ini_ex();

    // True when the key was found. out receives the default first, then the
    // stored value. Looking a section up marks it as read.
    bool read_ini_string(std::string_view section, std::string_view key, std::string_view default_value,
                         std::string& out);
    // The value as a number ("abc" reads as 0); the default when missing.
    double read_ini_real(std::string_view section, std::string_view key, double default_value, double* out = nullptr);
    int read_ini_int(std::string_view section, std::string_view key, int default_value, int* out = nullptr);
    // As read_ini_string, without copying: `value` views the stored text
    // until the store is next changed or reopened; untouched when not found.
    bool find_ini_value(std::string_view section, std::string_view key, std::string_view& value);

    // `stored` also for an equal value (which changes nothing and is not a
    // change). `refused`, storing nothing, without a section, or for a text
    // the file cannot hold: a line end in the section name, key or value, or
    // a key beginning with "[" or "//[". The first such text refused is kept
    // (refused_write) for the one who saves to report, so most writers may
    // drop the outcome: it is not [[nodiscard]].
    enum class KeyWrite { stored, refused };
    KeyWrite write_ini_string(std::string_view section, std::string_view key, std::string_view value);
    KeyWrite write_ini_real(std::string_view section, std::string_view key, double value);

    // Removes the key from the current section: true when it was there.
    bool delete_ini_key(std::string_view key);
    // Removes the section at index when its name begins with "attribute_":
    // true. Not a change by itself.
    bool delete_ini_attribute_section(int index);
    // Removes, in one pass, every "attribute_" section that no read looked
    // up; the number removed. Not a change by itself.
    int drop_unread_attribute_sections();

    // Writes the file when changed: true when written or nothing to write;
    // false with last_error() when the write failed (the store stays changed).
    bool flush();
    const std::string& last_error() const { return m_last_error; }
    // What the first refused write was meant to store, for a message; empty
    // when every write was stored.
    const std::string& refused_write() const { return m_refused_write; }
    // Whether the file now differs from what this store read when it was
    // opened or wrote last (another program wrote or removed it meanwhile).
    // Meant for before the store's own write.
    bool changed_on_disk() const;

    // --- keeping a store for the next task on the same file ---
    // Whether the store holds exactly what a new store on its path would
    // read from the file it read or wrote last: read whole, and unchanged
    // since it was read or written. After a write the store stands for the
    // text written only where every line of it reads back as written.
    bool stands_for_file() const;
    // Whether the file at the path is still the one this store read or
    // wrote last: the same identity, size and times, and the same content
    // (read and compared, so that no granularity of file times can let
    // another program's write of the same size pass unseen, unless the
    // times were settled long before the store took them: see
    // platform::fs::file_identity).
    bool file_unchanged() const;
    // The first half of file_unchanged: the identity, size and times only.
    bool same_identity() const;
    // Forgets what the tasks since the read marked: no section is marked as
    // read, none is current and no write was refused, as in a new store.
    void restart();
    // Drops what a task can find again in the file's text: the keys of
    // every section that stands there as a write writes it (they are read
    // again from there when asked for), the spare buffers, and the text
    // read once a write replaced it. For a store kept while it stands for
    // its file.
    void compact();
    // The number of "attribute_" sections that no read looked up (those
    // drop_unread_attribute_sections would remove).
    int unread_attribute_sections() const;

    bool loaded() const { return m_loaded; }
    bool changed() const { return m_changed; }
    void set_changed(bool changed) { m_changed = changed; }
    const std::string& path() const { return m_path; }
    const std::string& current_section() const { return m_current_section; }

    // --- reading many sections from several threads ---
    // The keys of one section, read without changing the store, so that
    // threads may read sections at once: valid after prepare_shared_reads
    // until the store is next changed. Reads as find_ini_value,
    // read_ini_real and read_ini_int on that section would, without marking
    // it as read (see mark_read).
    class SectionReader {
    public:
        bool find(std::string_view key, std::string_view& value) const;
        double real(std::string_view key, double default_value) const;
        int integer(std::string_view key, int default_value) const;

    private:
        friend class CHoldini;
        const detail::SectionKeys* m_keys = nullptr;  // null: no such section
    };
    // Builds every lookup table that readers need.
    void prepare_shared_reads();
    // A reader of the section at `index` (section_index); for -1 a reader of
    // a section that does not exist.
    SectionReader section_reader(int index) const;
    // The position of a section, as section_index gives it, for threads
    // that look sections up at once: after prepare_shared_reads until the
    // store is next changed.
    int shared_section_index(std::string_view name) const;
    // Marks the section at `index` as read, as a lookup of it does.
    void mark_read(int index);

    // Sections in file order.
    int section_count() const;
    // The position of a section, or -1. Not a read: the section is not
    // marked as read.
    int section_index(std::string_view name);
    const std::string& section_name(int index) const;
    bool section_was_read(int index) const;
    int key_count(int section_index) const;
    const std::string& key_name(int section_index, int key_index) const;
    const std::string& key_value(int section_index, int key_index) const;

private:
    struct Section;
    struct SectionBody;
    using Entry = detail::SectionKeys::Entry;

    // An empty store that a part of a long text is parsed into.
    struct ForParts {};
    explicit CHoldini(ForParts);

    void clear_sections();
    std::string_view name_of(const Section& section) const;
    // The section's body, read again from its span when it has none.
    SectionBody& body_of(const Section& section) const;
    // Parses the text read into the sections: a long text in parts on a few
    // threads (parse_in_parts), else line by line (parse_lines).
    void parse(std::string_view text);
    void parse_lines(std::string_view text);
    // False, with no section made, where the parts would not give what
    // parse_lines gives (no place to cut, a section in two parts, texts
    // kept by a part).
    bool parse_in_parts(std::string_view text);
    // What a line was to the reading.
    enum class LineKind {
        section,       // a section line: m_pending_section is its section
        blank,         // an empty line
        own_form_key,  // "key=value" as a write writes it (key untrimmed)
        other,         // anything else (other keys, comments, dropped lines)
    };
    LineKind parse_line(std::string_view line, std::vector<Entry>& run);
    void end_run(std::vector<Entry>& run);
    // Makes a non-empty name current; the current section, or nullptr.
    Section* select_section(std::string_view section);
    int find_section(std::string_view name);
    int add_section(std::string_view name);
    void rebuild_section_index();
    std::string_view keep_text(std::string_view text);
    // What file_text found of the text it made.
    struct TextForm {
        bool reads_back = true;       // every line reads back as written
        bool empty_sections = false;  // sections without keys were left out
    };
    // Where a section stands in a text.
    struct Span {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    // The text of the file into `text` (its buffer is reused); `spans`
    // receives where each section stands in it.
    void file_text(std::string& text, TextForm& form, std::vector<Span>& spans) const;
    bool is_state_file() const;
    // After `text` was written: it is the file's text now; the store stands
    // for it when every line of it reads back as written.
    void take_written_text(std::string& text, const TextForm& form);
    // The text the file held when read or written last.
    const std::string& file_text_known() const { return m_has_written_text ? m_written_text : m_text; }

    std::string m_path;
    ReadOptions m_options;
    std::string m_current_section;
    bool m_loaded = false;
    bool m_changed = false;
    bool m_unreadable = false;  // present but unreadable: never overwritten
    // The keys differ from the file's text: changed since reading or the
    // last write, or written in a form that does not read back as stored.
    bool m_edited = false;
    // The text read holds lines a reading drops (deleted keys), so that a
    // store reading it is changed.
    bool m_text_drops_lines = false;
    // Of the file when it was read or written last.
    platform::fs::FileIdentity m_identity;
    bool m_identity_known = false;
    // The identity alone tells that the file is unchanged (see
    // platform::fs::file_identity): its content need not be read again.
    bool m_identity_settled = false;
    std::string m_last_error;
    std::string m_refused_write;
    // The file as read: the keys and values read view into it.
    std::string m_text;
    // The text this store wrote last, when it wrote (m_text stays, for the
    // keys that view it).
    std::string m_written_text;
    bool m_has_written_text = false;
    // The buffer of the next text to write, and where its sections stand.
    std::string m_spare_text;
    std::vector<Span> m_new_spans;
    // Texts stored since reading (stable addresses).
    mutable std::deque<std::string> m_kept_texts;
    std::vector<Section> m_sections;
    // The bodies of the sections that have one; read again from a span
    // by const readers.
    mutable std::vector<SectionBody> m_bodies;
    detail::NameIndex m_section_index;
    bool m_section_index_stale = false;
    // Position of the current section: -1 none; valid while m_current_known.
    int m_current = -1;
    bool m_current_known = false;
    int m_run_section = -1;      // the section whose keys the parse collects
    int m_pending_section = -1;  // the section of the section line just read
};

}  // namespace store
