#include "store/key_file.h"

#include "platform/fs/file_compare.h"
#include "platform/fs/fs.h"
#include "platform/fs/parallel_blocks.h"
#include "store/detail/own_writes.h"
#include "store/detail/text_hash.h"
#include "store/text_helpers.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <system_error>
#include <thread>

namespace store {

namespace {

constexpr std::size_t kLineLimit = 5000;
constexpr std::size_t kNoSpan = static_cast<std::size_t>(-1);
constexpr std::uint32_t kNoBody = static_cast<std::uint32_t>(-1);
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
    const auto now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return now - entry.write_time < std::chrono::duration_cast<std::chrono::nanoseconds>(kSettledAge).count();
}

char fold_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_nocase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold_ascii(x) == fold_ascii(y); });
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull;

// The next line of text from offset; offset moves past its line end. One CR
// or LF, with at most one more CR or LF, ends a line. A line is cut at its
// first zero byte and at the line limit.
std::string_view next_line(std::string_view text, std::size_t& offset) {
    const char* const begin = text.data() + offset;
    const char* const end = text.data() + text.size();
    const char* p = begin;
    // Eight bytes at a time while none of them is a control character
    // below CR (zero bytes, tabs, CR and LF among them).
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (((word - kOnes * 14) & ~word & (kOnes * 0x80)) != 0) break;
        p += 8;
    }
    const char* zero = nullptr;
    while (p < end) {
        const char c = *p;
        if (static_cast<unsigned char>(c) <= '\r') {
            if (c == '\r' || c == '\n') break;
            if (c == '\0' && zero == nullptr) zero = p;
        }
        ++p;
    }
    offset = static_cast<std::size_t>(p - text.data());
    if (offset < text.size()) ++offset;
    if (offset < text.size() && (text[offset] == '\r' || text[offset] == '\n')) ++offset;
    std::size_t length = static_cast<std::size_t>((zero ? zero : p) - begin);
    return std::string_view(begin, std::min(length, kLineLimit));
}

// Non-zero when one of the eight bytes is zero.
std::uint64_t zero_byte_in(std::uint64_t word) { return (word - kOnes) & ~word & (kOnes * 0x80); }

// The first '=' outside double quotes. Neither '=' nor '"' can be the second
// byte of a double-byte character, so every byte may be looked at.
std::size_t find_equals(std::string_view line) {
    std::size_t p = 0;
    while (line.size() - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, line.data() + p, 8);
        if ((zero_byte_in(word ^ (kOnes * '=')) | zero_byte_in(word ^ (kOnes * '"'))) != 0) break;
        p += 8;
    }
    bool quoted = false;
    for (; p < line.size(); ++p) {
        const char c = line[p];
        if (c == '"')
            quoted = !quoted;
        else if (c == '=' && !quoted)
            return p;
    }
    return std::string_view::npos;
}

bool trimmed_front(char c) { return c == '\t' || c == ' ' || c == '"'; }
bool trimmed_back(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '"'; }

// trim_view, quick for the usual key that needs no trimming.
std::string_view trim_key(std::string_view key) {
    if (key.empty() || (!trimmed_front(key.front()) && !trimmed_back(key.back()))) return key;
    return trim_view(key);
}

// A section name: after the first '[' outside quotes, up to the last ']'.
std::string_view section_name_of(std::string_view line) {
    const std::size_t open = find_separator(line, "[");
    if (open == std::string_view::npos) return {};
    const std::string_view rest = line.substr(open + 1);
    // Without double-byte characters every byte starts a character.
    if (std::none_of(rest.begin(), rest.end(), [](char c) { return (c & 0x80) != 0; })) {
        const std::size_t last = rest.rfind(']');
        return last == std::string_view::npos ? rest : rest.substr(0, last);
    }
    std::size_t close = std::string_view::npos;
    for (std::size_t p = 0; p < rest.size(); p += char_step(rest, p))
        if (rest[p] == ']') close = p;
    return close == std::string_view::npos ? rest : rest.substr(0, close);
}

// A default as a read of its stored text gives it back: the text conversion
// only matters for values that do not print exactly.
double default_as_read(double value) {
    if (value == 0) return 0.0;
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) return value;
    return text_to_real(number_text(value));
}

bool has_line_end(std::string_view text) {
    if (text.empty()) return false;
    return std::memchr(text.data(), '\n', text.size()) != nullptr ||
           std::memchr(text.data(), '\r', text.size()) != nullptr;
}

// Whether a key line reads back as written: a line end inside any part, or a
// key that reads as a section line, would let one stored text (a folder name)
// rewrite the lines after it.
bool reads_back(std::string_view section, std::string_view key, std::string_view value) {
    if (has_line_end(section) || has_line_end(key) || has_line_end(value)) return false;
    return !key.starts_with('[') && !key.starts_with("//[");
}

// Whether the line "key=value" that file_text writes reads back as this key
// and this value.
bool line_reads_back(std::string_view key, std::string_view value) {
    if (key.empty() || key.size() + 1 + value.size() > kLineLimit) return false;
    if (trim_key(key).size() != key.size()) return false;
    if (key.front() == '[' || key.starts_with("//[") || key.starts_with("#define") || key.starts_with(kDeletedKeyMark))
        return false;
    if (key.find('\0') != std::string_view::npos || value.find('\0') != std::string_view::npos) return false;
    if (has_line_end(key) || has_line_end(value)) return false;
    // The '=' after the key is the first one outside double quotes.
    bool quoted = false;
    for (const char c : key) {
        if (c == '"')
            quoted = !quoted;
        else if (c == '=' && !quoted)
            return false;
    }
    return !quoted;
}

// The same for the section line "[name]".
bool header_reads_back(std::string_view name) {
    if (name.size() + 2 > kLineLimit || name.find('\0') != std::string_view::npos || has_line_end(name)) return false;
    const std::string line = "[" + std::string(name) + "]";
    return section_name_of(line) == name;
}

}  // namespace

// The name and keys of a section. key_name and key_value hand out
// references, so the keys are listed as strings when first asked for.
struct CHoldini::SectionBody {
    std::string name;
    detail::SectionKeys keys;
    mutable std::vector<std::string> listed_keys;
    mutable std::vector<std::string> listed_values;
    mutable bool listed = false;

    void list() const {
        if (listed) return;
        listed_keys.assign(keys.size(), {});
        listed_values.assign(keys.size(), {});
        for (std::size_t i = 0; i < keys.size(); ++i) {
            listed_keys[i].assign(keys[i].key);
            listed_values[i].assign(keys[i].value);
        }
        listed = true;
    }
};

// One section. Its name and keys are in a body of their own (in m_bodies),
// which a store kept for a later task drops for every section that stands
// in the file's text as a write writes it: such a section is only where it
// stands, and its keys are read again from there when a task asks for them
// (body_of). The bodies view only texts that stay (the text read and the
// kept texts), so they may move.
struct CHoldini::Section {
    std::uint32_t hash = 0;
    // The name's length, for a section without body: the name follows the
    // blank line and the '[' where the section stands.
    std::uint32_t name_size = 0;
    bool was_read = false;
    bool name_reads_back = true;  // the line "[name]" reads back as this name
    // The section as file_text writes it stands at [span_at, span_at +
    // span_size) of the text the file held when read or written last, and
    // its lines read back as written; span_at is kNoSpan when that is not
    // known or the section changed since.
    std::size_t span_at = kNoSpan;
    std::size_t span_size = 0;
    // Null only while the section stands at its span.
    mutable std::uint32_t body = kNoBody;
};

namespace {

// Where the name of a section begins in its span: after "\r\n[".
constexpr std::size_t kNameInSpan = 3;

}  // namespace

std::string_view CHoldini::name_of(const Section& section) const {
    if (section.body != kNoBody) return m_bodies[section.body].name;
    return std::string_view(file_text_known()).substr(section.span_at + kNameInSpan, section.name_size);
}

CHoldini::SectionBody& CHoldini::body_of(const Section& section) const {
    if (section.body != kNoBody) return m_bodies[section.body];
    // The span holds a blank line, "[name]" and one "key=value" line per
    // key, each ended by CR LF, and every key line reads back as written:
    // the keys are those a reading of the span gives.
    // The known text is replaced by the next write: the keys view a copy.
    const std::string_view text = m_kept_texts.emplace_back(
        std::string_view(file_text_known()).substr(section.span_at, section.span_size));
    SectionBody body;
    body.name.assign(text.substr(kNameInSpan, section.name_size));
    std::vector<Entry> run;
    std::size_t offset = kNameInSpan + section.name_size + 3;  // past "]\r\n"
    while (offset < text.size()) {
        const std::string_view line = next_line(text, offset);
        const std::size_t equals = find_equals(line);
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        run.push_back({key, value, detail::text_hash(key), true});
    }
    body.keys.add_read(run);
    section.body = static_cast<std::uint32_t>(m_bodies.size());
    return m_bodies.emplace_back(std::move(body));
}

void CHoldini::compact() {
    const std::string_view known = file_text_known();
    bool all_placed = true;
    std::vector<SectionBody> kept;
    for (Section& section : m_sections) {
        if (section.body == kNoBody) continue;
        SectionBody& body = m_bodies[section.body];
        const std::string_view name = body.name;
        const bool placed = section.span_at != kNoSpan && section.span_at + section.span_size <= known.size() &&
                            known.substr(section.span_at, kNameInSpan) == "\r\n[" &&
                            known.substr(section.span_at + kNameInSpan, name.size()) == name &&
                            !body.keys.empty();
        if (!placed) {
            all_placed = false;
            section.body = static_cast<std::uint32_t>(kept.size());
            kept.push_back(std::move(body));
            continue;
        }
        section.name_size = static_cast<std::uint32_t>(name.size());
        section.body = kNoBody;
    }
    // Also the bodies of sections removed since.
    m_bodies.swap(kept);
    m_current_known = false;
    // Swapped out: a string assigned an empty one keeps its buffer.
    std::string().swap(m_spare_text);
    std::vector<Span>().swap(m_new_spans);
    // Nothing views the texts kept since reading, nor the text read once a
    // write replaced it as the file's.
    if (!all_placed) return;
    m_kept_texts.clear();
    if (m_has_written_text) std::string().swap(m_text);
}

CHoldini::CHoldini(std::string_view path, ReadOptions options) : m_path(path), m_options(options) {
    (void)open_ini_ex();  // loaded() tells whether it was read
}

CHoldini::CHoldini(ForParts) {}

CHoldini::~CHoldini() { flush(); }

void CHoldini::clear_sections() {
    m_sections.clear();
    m_bodies.clear();
    m_section_index.clear();
    m_section_index_stale = false;
    m_current_known = false;
    m_kept_texts.clear();
    m_text.clear();
    m_written_text.clear();
    m_has_written_text = false;
}

CHoldini::FileRead CHoldini::open_ini_ex() {
    namespace fs = platform::fs;
    clear_sections();
    m_loaded = false;
    m_unreadable = false;
    m_edited = false;
    m_identity_known = false;
    m_identity_settled = false;
    const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
    const auto timed_out = [&] { return std::chrono::steady_clock::now() >= deadline; };

    for (;;) {
        fs::Entry entry;
        if (!fs::stat_path(m_path, entry)) return FileRead::not_read;
        // What a link names is no key file of this place: the store writes
        // back what it read, and would copy that file here. The write
        // replaces the link.
        if (entry.is_link) return FileRead::not_read;
        while (written_recently(entry) && !detail::is_own_write(m_path, entry) && !timed_out()) {
            std::this_thread::sleep_for(kSizePollStep);
            fs::Entry again;
            if (!fs::stat_path(m_path, again)) return FileRead::not_read;
            const bool settled = again.size == entry.size;
            entry = again;
            if (settled) break;
        }
        std::string data;
        const fs::Status read = fs::read_file(m_path, data, fs::FinalLink::refuse);
        if (!read) {
            if (!fs::exists(m_path) || fs::is_link(m_path)) return FileRead::not_read;
            // Present but unreadable: it must not be replaced by what little
            // this store would hold.
            m_unreadable = true;
            m_last_error = read.message;
            return FileRead::not_read;
        }
        fs::Entry after;
        const bool short_read = data.size() != entry.size || !fs::stat_path(m_path, after) || after.size != entry.size;
        if (short_read && !timed_out()) continue;
        m_text = std::move(data);
        const bool changed_before = m_changed;
        m_changed = false;
        parse(m_text);
        m_text_drops_lines = m_changed;
        m_changed = m_changed || changed_before;
        m_loaded = true;
        m_identity_known = fs::file_identity(m_path, m_identity, &m_identity_settled);
        return FileRead::read;
    }
}

namespace {

// Parts of a long text parsed at once, the calling thread's included.
constexpr unsigned kMostParseParts = 4;

// The first place at or after `from` where a part may begin: the blank line
// "\r\n" between a line ended by CR LF and a section line. The byte before
// that CR is no line end, so the CR ends its line and the lines on both
// sides are the lines the whole text holds; the blank line means to the
// section before only that its span ends, which the section line after it
// means as well. npos when there is none.
std::size_t part_start_from(std::string_view text, std::size_t from) {
    constexpr std::string_view kCut = "\r\n\r\n[";
    for (std::size_t at = text.find(kCut, from); at != std::string_view::npos; at = text.find(kCut, at + 1)) {
        if (at > 0 && text[at - 1] != '\r' && text[at - 1] != '\n') return at + 2;
    }
    return std::string_view::npos;
}

}  // namespace

void CHoldini::parse(std::string_view text) {
    if (text.size() >= m_options.parted_from && parse_in_parts(text)) return;
    parse_lines(text);
}

bool CHoldini::parse_in_parts(std::string_view text) {
    const unsigned wanted = std::min(kMostParseParts, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::size_t> starts{0};
    for (unsigned k = 1; k < wanted; ++k) {
        const std::size_t at = part_start_from(text, std::max(starts.back() + 1, text.size() / wanted * k));
        if (at == std::string_view::npos) break;
        starts.push_back(at);
    }
    if (starts.size() < 2) return false;
    starts.push_back(text.size());

    const std::size_t count = starts.size() - 1;
    std::vector<std::unique_ptr<CHoldini>> parts(count);
    const auto parse_part = [&](std::size_t k) {
        parts[k].reset(new CHoldini(ForParts{}));
        parts[k]->parse_lines(text.substr(starts[k], starts[k + 1] - starts[k]));
    };
    // One part per thread: each block is one part.
    platform::fs::in_parallel_blocks(count, 1, 2, kMostParseParts, [&](std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k) parse_part(k);
    });

    std::size_t sections = 0;
    for (const auto& part : parts) {
        if (!part->m_kept_texts.empty()) return false;  // their views would not outlive the part
        sections += part->m_sections.size();
    }
    m_sections.reserve(sections);
    m_bodies.reserve(sections);
    m_section_index.reset(sections);
    bool drops_lines = false;
    for (std::size_t k = 0; k < count; ++k) {
        CHoldini& part = *parts[k];
        const auto first_body = static_cast<std::uint32_t>(m_bodies.size());
        std::move(part.m_bodies.begin(), part.m_bodies.end(), std::back_inserter(m_bodies));
        for (Section& section : part.m_sections) {
            section.body += first_body;  // every section of a parse has a body
            if (find_section(m_bodies[section.body].name) >= 0) {
                m_sections.clear();
                m_bodies.clear();
                m_section_index.clear();
                return false;
            }
            if (section.span_at != kNoSpan) section.span_at += starts[k];
            m_section_index.insert(section.hash, static_cast<std::uint32_t>(m_sections.size()));
            m_sections.push_back(std::move(section));
        }
        drops_lines = drops_lines || part.m_changed;
        part.m_changed = false;
    }
    m_changed = m_changed || drops_lines;
    m_current_known = false;
    return true;
}

void CHoldini::parse_lines(std::string_view text) {
    std::vector<Entry> run;  // the keys of one section line's run
    run.reserve(64);
    m_run_section = -1;
    // Where the run's section stands in the text exactly as file_text would
    // write it, so that a write copies it from there while it is unchanged:
    // a blank line, "[name]", one "key=value" line per key read, each ended
    // by CR LF, the section's only run in the file.
    struct SpanWatch {
        int section = -1;
        std::size_t begin = kNoSpan;
        std::size_t end = 0;
        std::size_t keys = 0;
        bool blank_seen = false;
    } watch;
    const auto close_watch = [&] {
        if (watch.section < 0) return;
        Section& section = m_sections[static_cast<std::size_t>(watch.section)];
        if (watch.begin != kNoSpan && watch.keys > 0 && m_bodies[section.body].keys.size() == watch.keys) {
            section.span_at = watch.begin;
            section.span_size = watch.end - watch.begin;
        }
        watch = SpanWatch{};
    };
    std::size_t blank_at = kNoSpan;  // the CR LF line just before, if any
    std::vector<char> seen;          // per section: a run of it was met
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t start = offset;
        const std::string_view line = next_line(text, offset);
        const LineKind kind = parse_line(line, run);
        // Most lines of a file in another form need no more looking at.
        if (kind != LineKind::section && kind != LineKind::blank && (watch.section < 0 || watch.begin == kNoSpan)) {
            blank_at = kNoSpan;
            continue;
        }
        // The whole line, ended by CR LF.
        const bool exact = offset - start == line.size() + 2 && text[start + line.size()] == '\r' &&
                           text[start + line.size() + 1] == '\n';
        if (kind == LineKind::section) {
            end_run(run);  // the keys of the section before
            close_watch();
            m_run_section = m_pending_section;
            const auto at = static_cast<std::size_t>(m_run_section);
            if (seen.size() <= at) seen.resize(m_sections.size(), 0);
            Section& section = m_sections[at];
            if (seen[at]) {
                section.span_at = kNoSpan;  // a second run joins the first
            } else {
                seen[at] = 1;
                watch.section = m_run_section;
                const bool own_form = exact && blank_at != kNoSpan &&
                                      line.size() == m_bodies[section.body].name.size() + 2 &&
                                      line.front() == '[' && line.back() == ']';
                watch.begin = own_form ? blank_at : kNoSpan;
                watch.end = offset;
            }
        } else if (watch.section >= 0 && watch.begin != kNoSpan) {
            if (kind == LineKind::own_form_key && exact && !watch.blank_seen) {
                ++watch.keys;
                watch.end = offset;
            } else if (kind == LineKind::blank && exact) {
                watch.blank_seen = true;  // the span ends unless a key follows
            } else {
                watch.begin = kNoSpan;
            }
        }
        blank_at = kind == LineKind::blank && exact ? start : kNoSpan;
    }
    end_run(run);
    close_watch();
    m_run_section = -1;
}

void CHoldini::end_run(std::vector<Entry>& run) {
    if (m_run_section >= 0 && !run.empty()) {
        SectionBody& body = m_bodies[m_sections[static_cast<std::size_t>(m_run_section)].body];
        body.keys.add_read(run);
        body.listed = false;
    }
    run.clear();
}

CHoldini::LineKind CHoldini::parse_line(std::string_view line, std::vector<Entry>& run) {
    const char first = line.empty() ? '\0' : line.front();
    if (first == '[' || (first == '/' && line.starts_with("//["))) {
        const std::string_view name = section_name_of(line);
        int at = find_section(name);
        if (at < 0) at = add_section(name);
        // The previous run ends with the line before; see parse.
        m_pending_section = at;
        return LineKind::section;
    }
    if (line.empty()) return LineKind::blank;
    if (m_run_section < 0) return LineKind::other;

    if (first == '#' && line.starts_with("#define")) {
        // "#define<tab>cName<tab>value": a constant cName is stored as mName.
        std::string rest(line);
        std::string word;
        std::string key;
        split_token(rest, word, "\t");
        split_token(rest, key, "\t");
        trim_text(rest);
        if (key.starts_with('c')) key[0] = 'm';
        if (key.empty()) return LineKind::other;
        if (key.starts_with(kDeletedKeyMark)) {
            m_changed = true;
            return LineKind::other;
        }
        const std::string_view kept_key = keep_text(key);
        const std::string_view kept_value = keep_text(rest);
        run.push_back({kept_key, kept_value, detail::text_hash(kept_key), line_reads_back(kept_key, kept_value)});
        return LineKind::other;
    }
    const std::size_t equals = find_equals(line);
    const std::string_view raw_key = line.substr(0, equals);
    const std::string_view key = trim_key(raw_key);
    if (key.empty()) return LineKind::other;
    if (key.starts_with(kDeletedKeyMark)) {
        m_changed = true;  // rewriting drops the marked key
        return LineKind::other;
    }
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
    // An untrimmed key before an '=' is the line itself written again.
    const bool same_line = equals != std::string_view::npos && key.size() == raw_key.size();
    run.push_back({key, value, detail::text_hash(key), same_line || line_reads_back(key, value)});
    return same_line ? LineKind::own_form_key : LineKind::other;
}

std::string_view CHoldini::keep_text(std::string_view text) { return m_kept_texts.emplace_back(text); }

CHoldini::Section* CHoldini::select_section(std::string_view section) {
    if (!section.empty() && section != m_current_section) {
        m_current_section.assign(section);
        m_current_known = false;
    }
    if (m_current_section.empty()) return nullptr;
    if (!m_current_known) {
        m_current = find_section(m_current_section);
        m_current_known = true;
    }
    return m_current >= 0 ? &m_sections[static_cast<std::size_t>(m_current)] : nullptr;
}

void CHoldini::rebuild_section_index() {
    m_section_index.reset(m_sections.size());
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        m_section_index.insert(m_sections[i].hash, static_cast<std::uint32_t>(i));
    m_section_index_stale = false;
}

int CHoldini::find_section(std::string_view name) {
    if (m_section_index_stale) rebuild_section_index();
    return m_section_index.find(detail::text_hash(name), [&](std::uint32_t p) { return name_of(m_sections[p]) == name; });
}

int CHoldini::add_section(std::string_view name) {
    if (m_section_index_stale) rebuild_section_index();
    Section& section = m_sections.emplace_back();
    section.body = static_cast<std::uint32_t>(m_bodies.size());
    m_bodies.emplace_back().name.assign(name);
    section.hash = detail::text_hash(name);
    const auto at = static_cast<std::uint32_t>(m_sections.size() - 1);
    m_section_index.insert(section.hash, at);
    m_current_known = false;  // the current name may be this one
    return static_cast<int>(at);
}

bool CHoldini::find_ini_value(std::string_view section, std::string_view key, std::string_view& value) {
    Section* found = select_section(section);
    if (found == nullptr) return false;
    found->was_read = true;
    detail::SectionKeys& keys = body_of(*found).keys;
    const int at = keys.find(key);
    if (at < 0) return false;
    value = keys[static_cast<std::size_t>(at)].value;
    return true;
}

bool CHoldini::read_ini_string(std::string_view section, std::string_view key, std::string_view default_value,
                               std::string& out) {
    out.assign(default_value);
    std::string_view value;
    if (!find_ini_value(section, key, value)) return false;
    out.assign(value);
    return true;
}

bool CHoldini::SectionReader::find(std::string_view key, std::string_view& value) const {
    if (m_keys == nullptr) return false;
    const int at = m_keys->find_shared(key, detail::text_hash(key));
    if (at < 0) return false;
    value = (*m_keys)[static_cast<std::size_t>(at)].value;
    return true;
}

double CHoldini::SectionReader::real(std::string_view key, double default_value) const {
    std::string_view text;
    return find(key, text) ? text_to_real(text) : default_as_read(default_value);
}

int CHoldini::SectionReader::integer(std::string_view key, int default_value) const {
    std::string_view text;
    return find(key, text) ? static_cast<int>(std::clamp<long long>(text_to_integer(text), INT_MIN, INT_MAX))
                           : default_value;
}

void CHoldini::prepare_shared_reads() {
    if (m_section_index_stale) rebuild_section_index();
    for (Section& section : m_sections) body_of(section).keys.prepare_shared_finds();
}

CHoldini::SectionReader CHoldini::section_reader(int index) const {
    SectionReader reader;
    // Every body was made by prepare_shared_reads.
    if (index >= 0 && index < section_count()) reader.m_keys = &body_of(m_sections[static_cast<std::size_t>(index)]).keys;
    return reader;
}

int CHoldini::shared_section_index(std::string_view name) const {
    return m_section_index.find(detail::text_hash(name), [&](std::uint32_t p) { return name_of(m_sections[p]) == name; });
}

void CHoldini::mark_read(int index) {
    if (index >= 0 && index < section_count()) m_sections[static_cast<std::size_t>(index)].was_read = true;
}

double CHoldini::read_ini_real(std::string_view section, std::string_view key, double default_value, double* out) {
    std::string_view text;
    const double value = find_ini_value(section, key, text) ? text_to_real(text) : default_as_read(default_value);
    if (out != nullptr) *out = value;
    return value;
}

int CHoldini::read_ini_int(std::string_view section, std::string_view key, int default_value, int* out) {
    std::string_view text;
    // An integer default prints exactly, so it reads back as itself.
    const int value = find_ini_value(section, key, text)
                          ? static_cast<int>(std::clamp<long long>(text_to_integer(text), INT_MIN, INT_MAX))
                          : default_value;
    if (out != nullptr) *out = value;
    return value;
}

CHoldini::KeyWrite CHoldini::write_ini_string(std::string_view section, std::string_view key, std::string_view value) {
    const auto refuse = [&](std::string_view in_section) {
        if (m_refused_write.empty())
            m_refused_write = "[" + std::string(in_section) + "] " + std::string(key) +
                              ": a section name, key or value that does not fit on one line";
        return KeyWrite::refused;
    };
    if (!reads_back(section, key, value)) return refuse(section.empty() ? m_current_section : section);
    if (!section.empty() && section != m_current_section) {
        m_current_section.assign(section);
        m_current_known = false;
    }
    if (m_current_section.empty()) return KeyWrite::refused;
    if (has_line_end(m_current_section)) return refuse(m_current_section);
    Section* found = select_section({});
    if (found == nullptr) {
        m_current = add_section(m_current_section);
        m_current_known = true;
        found = &m_sections[static_cast<std::size_t>(m_current)];
        found->name_reads_back = header_reads_back(m_bodies[found->body].name);
    }
    SectionBody& body = body_of(*found);
    const int at = body.keys.find(key);
    if (at >= 0) {
        if (body.keys[static_cast<std::size_t>(at)].value == value) return KeyWrite::stored;
        body.keys.set_value(static_cast<std::size_t>(at), keep_text(value), line_reads_back(key, value));
    } else {
        body.keys.append(keep_text(key), keep_text(value), line_reads_back(key, value));
    }
    body.listed = false;
    found->span_at = kNoSpan;
    m_changed = true;
    m_edited = true;
    return KeyWrite::stored;
}

CHoldini::KeyWrite CHoldini::write_ini_real(std::string_view section, std::string_view key, double value) {
    return write_ini_string(section, key, number_text(value));
}

bool CHoldini::delete_ini_key(std::string_view key) {
    Section* found = select_section({});
    if (found == nullptr) return false;
    SectionBody& body = body_of(*found);
    const int at = body.keys.find(key);
    if (at < 0) return false;
    body.keys.erase(static_cast<std::size_t>(at));
    body.listed = false;
    found->span_at = kNoSpan;
    m_changed = true;
    m_edited = true;
    return true;
}

bool CHoldini::delete_ini_attribute_section(int index) {
    if (index < 0 || index >= section_count()) return false;
    if (!name_of(m_sections[static_cast<std::size_t>(index)]).starts_with("attribute_")) return false;
    m_sections.erase(m_sections.begin() + index);
    m_section_index_stale = true;  // rebuilt once on the next lookup
    m_current_known = false;
    m_edited = true;
    return true;
}

int CHoldini::drop_unread_attribute_sections() {
    const auto unread = [this](const Section& s) { return !s.was_read && name_of(s).starts_with("attribute_"); };
    const auto kept_end = std::remove_if(m_sections.begin(), m_sections.end(), unread);
    const auto dropped = static_cast<int>(m_sections.end() - kept_end);
    if (dropped == 0) return 0;
    m_sections.erase(kept_end, m_sections.end());
    m_section_index_stale = true;
    m_current_known = false;
    m_edited = true;
    return dropped;
}

int CHoldini::unread_attribute_sections() const {
    return static_cast<int>(std::count_if(m_sections.begin(), m_sections.end(), [this](const Section& s) {
        return !s.was_read && name_of(s).starts_with("attribute_");
    }));
}

void CHoldini::file_text(std::string& text, TextForm& form, std::vector<Span>& spans) const {
    // A section that stands unchanged in the text known to be the file's is
    // copied from there: its lines were found to read back when written.
    const std::string& known = file_text_known();
    std::size_t size = 0;
    form = TextForm();
    // A section without body stands at its span, with keys.
    const auto empty = [this](const Section& section) {
        return section.body != kNoBody && m_bodies[section.body].keys.empty();
    };
    for (const Section& section : m_sections) {
        if (empty(section)) {
            form.empty_sections = true;
            continue;
        }
        if (section.span_at != kNoSpan) {
            size += section.span_size;
            continue;
        }
        const SectionBody& body = m_bodies[section.body];
        size += body.name.size() + 6;
        form.reads_back = form.reads_back && section.name_reads_back && body.name.size() + 2 <= kLineLimit;
        for (std::size_t i = 0; i < body.keys.size(); ++i) {
            size += body.keys[i].key.size() + body.keys[i].value.size() + 3;
            form.reads_back = form.reads_back && body.keys[i].reads_back;
        }
    }
    // Sized once and filled by copying, for files of many thousand lines;
    // the buffer of an earlier text is reused.
    text.resize(size);
    char* const begin = text.data();
    char* out = begin;
    const auto put = [&out](std::string_view piece) {
        if (piece.empty()) return;
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    };
    spans.assign(m_sections.size(), Span{kNoSpan, 0});
    // Sections that follow one another in the known text too are copied
    // with one copy.
    std::size_t copy_from = kNoSpan;
    std::size_t copy_size = 0;
    const auto copy_pending = [&] {
        if (copy_size > 0) put(std::string_view(known).substr(copy_from, copy_size));
        copy_from = kNoSpan;
        copy_size = 0;
    };
    for (std::size_t k = 0; k < m_sections.size(); ++k) {
        const Section& section = m_sections[k];
        if (empty(section)) continue;
        if (section.span_at != kNoSpan) {
            if (copy_from == kNoSpan || copy_from + copy_size != section.span_at) {
                copy_pending();
                copy_from = section.span_at;
            }
            spans[k] = Span{static_cast<std::size_t>(out - begin) + copy_size, section.span_size};
            copy_size += section.span_size;
            continue;
        }
        copy_pending();
        const SectionBody& body = m_bodies[section.body];
        const char* const start = out;
        put("\r\n[");
        put(body.name);
        put("]\r\n");
        for (std::size_t i = 0; i < body.keys.size(); ++i) {
            put(body.keys[i].key);
            *out++ = '=';
            put(body.keys[i].value);
            put("\r\n");
        }
        spans[k] = Span{static_cast<std::size_t>(start - begin), static_cast<std::size_t>(out - start)};
    }
    copy_pending();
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
    TextForm form;
    std::string text = std::move(m_spare_text);
    file_text(text, form, m_new_spans);
    // An empty text still replaces a file that held keys, so that deleting
    // the last key is saved; a file that never existed is not created.
    if (text.empty() && !fs::exists(m_path)) {
        m_spare_text = std::move(text);
        m_changed = false;
        return true;
    }
    const fs::Status written = fs::write_file_atomic(m_path, text);
    if (!written) {
        m_last_error = written.message;
        m_spare_text = std::move(text);
        return false;
    }
    if (is_state_file() && !fs::is_hidden(m_path)) fs::set_hidden(m_path, true);
    fs::Entry entry;
    if (fs::stat_path(m_path, entry) && entry.size == text.size()) detail::note_own_write(m_path, entry);
    m_changed = false;
    m_loaded = true;
    m_last_error.clear();
    take_written_text(text, form);
    return true;
}

void CHoldini::take_written_text(std::string& text, const TextForm& form) {
    // Sections that stand only in the text known before get their keys
    // from it while it is there.
    if (!form.reads_back) {
        for (const Section& section : m_sections) body_of(section);
    }
    // The text known before is the buffer of the next one.
    if (m_has_written_text) m_spare_text = std::move(m_written_text);
    m_written_text = std::move(text);
    m_has_written_text = true;
    if (!form.reads_back) {
        // The keys no longer match a text the file holds.
        m_edited = true;
        for (Section& section : m_sections) section.span_at = kNoSpan;
        return;
    }
    for (std::size_t k = 0; k < m_sections.size(); ++k) {
        m_sections[k].span_at = m_new_spans[k].at;
        m_sections[k].span_size = m_new_spans[k].size;
    }
    // A section without keys is not written, so a reading would not have it.
    if (form.empty_sections) {
        m_sections.erase(std::remove_if(m_sections.begin(), m_sections.end(),
                                        [this](const Section& s) {
                                            return s.body != kNoBody && m_bodies[s.body].keys.empty();
                                        }),
                         m_sections.end());
        m_section_index_stale = true;
        m_current_known = false;
    }
    // The keys go on viewing the texts they were read or written from.
    m_text_drops_lines = false;
    m_edited = false;
    m_identity_known = platform::fs::file_identity(m_path, m_identity, &m_identity_settled);
}

bool CHoldini::stands_for_file() const { return m_loaded && !m_unreadable && !m_edited && m_identity_known; }

bool CHoldini::same_identity() const {
    platform::fs::FileIdentity now;
    return m_identity_known && platform::fs::file_identity(m_path, now) && now == m_identity;
}

bool CHoldini::file_unchanged() const {
    namespace fs = platform::fs;
    return same_identity() && (m_identity_settled || fs::compare_file(m_path, file_text_known(),
                                                                      fs::FinalLink::refuse) == fs::Comparison::same);
}

void CHoldini::restart() {
    for (Section& section : m_sections) section.was_read = false;
    m_current_section.clear();
    m_current_known = false;
    m_refused_write.clear();
    m_last_error.clear();
    m_changed = m_text_drops_lines;
}

bool CHoldini::changed_on_disk() const {
    namespace fs = platform::fs;
    if (m_loaded && m_identity_settled && same_identity()) return false;
    const fs::Comparison now = fs::compare_file(m_path, file_text_known());
    if (now != fs::Comparison::unreadable) return !m_loaded || now == fs::Comparison::different;
    // Gone, or there but unreadable now: only a file that came or went counts.
    const bool existed = m_loaded || m_unreadable;
    return fs::exists(m_path) != existed;
}

int CHoldini::section_count() const { return static_cast<int>(m_sections.size()); }

int CHoldini::section_index(std::string_view name) { return find_section(name); }

const std::string& CHoldini::section_name(int index) const {
    if (index < 0 || index >= section_count()) return kEmpty;
    return body_of(m_sections[static_cast<std::size_t>(index)]).name;
}

bool CHoldini::section_was_read(int index) const {
    if (index < 0 || index >= section_count()) return false;
    return m_sections[static_cast<std::size_t>(index)].was_read;
}

int CHoldini::key_count(int section_index) const {
    if (section_index < 0 || section_index >= section_count()) return 0;
    return static_cast<int>(body_of(m_sections[static_cast<std::size_t>(section_index)]).keys.size());
}

const std::string& CHoldini::key_name(int section_index, int key_index) const {
    if (key_index < 0 || key_index >= key_count(section_index)) return kEmpty;
    const SectionBody& body = body_of(m_sections[static_cast<std::size_t>(section_index)]);
    body.list();
    return body.listed_keys[static_cast<std::size_t>(key_index)];
}

const std::string& CHoldini::key_value(int section_index, int key_index) const {
    if (key_index < 0 || key_index >= key_count(section_index)) return kEmpty;
    const SectionBody& body = body_of(m_sections[static_cast<std::size_t>(section_index)]);
    body.list();
    return body.listed_values[static_cast<std::size_t>(key_index)];
}

}  // namespace store
