/*
 * Passes reads and writes of single keys on to a key file store, turning line breaks into escapes
 * on writing and back on reading. AttributeSource answers the same kind of lookups from one of two
 * places, a store with a section name or a section reader. ini_save flushes the store and hands
 * back its error text.
 */
#include "shelf/detail/ini_access.h"

#include <cstring>
#include <string>

#include "platform/text/codec.h"

namespace shelf::detail {

namespace {

// Makes the section current without a change.
void select(CHoldini& ini, std::string_view section) {
    std::string ignored;
    ini.read_ini_string(section, "", "", ignored);
}

}  // namespace

std::string ini_text(CHoldini& ini, std::string_view section, std::string_view key, std::string_view fallback) {
    std::string out;
    ini.read_ini_string(section, key, fallback, out);
    // Only a text holding the start of an escape goes through the decoder; others come back as
    // read.
    if (out.find("{U+") != std::string::npos) return platform::text::unescape_line_breaks(out);
    return out;
}

std::string_view ini_view(CHoldini& ini, std::string_view section, std::string_view key, std::string_view fallback) {
    std::string_view value;
    // Nothing is copied: a returned fallback still points at the caller's text, which has to
    // outlive the result.
    return ini.find_ini_value(section, key, value) ? value : fallback;
}

bool ini_has(CHoldini& ini, std::string_view section, std::string_view key) {
    std::string out;
    return ini.read_ini_string(section, key, "", out);
}

long long ini_int(CHoldini& ini, std::string_view section, std::string_view key, long long fallback) {
    // The fallback is narrowed to int before the call, so it has to fit one.
    return ini.read_ini_int(section, key, static_cast<int>(fallback));
}

double ini_real(CHoldini& ini, std::string_view section, std::string_view key, double fallback) {
    return ini.read_ini_real(section, key, fallback);
}

void ini_put_text(CHoldini& ini, std::string_view section, std::string_view key, std::string_view value) {
    // Emptiness is tested first because an empty view may have a null data(), which memchr must
    // not be given.
    const bool one_line = value.empty() || (std::memchr(value.data(), '\n', value.size()) == nullptr &&
                                            std::memchr(value.data(), '\r', value.size()) == nullptr);
    if (one_line)
        ini.write_ini_string(section, key, value);
    else
        ini.write_ini_string(section, key, platform::text::escape_line_breaks(value));
}

void ini_put_real(CHoldini& ini, std::string_view section, std::string_view key, double value) {
    ini.write_ini_real(section, key, value);
}

bool ini_remove_key(CHoldini& ini, std::string_view section, std::string_view key) {
    // delete_ini_key takes no section and works on the current one, so the section has to be
    // selected first.
    select(ini, section);
    return ini.delete_ini_key(key);
}

void ini_clear_changed(CHoldini& ini) { ini.set_changed(false); }

bool ini_save(CHoldini& ini, std::string* error) {
    if (ini.flush()) return true;
    if (error) *error = ini.last_error();
    return false;
}

std::string_view AttributeSource::view(std::string_view key, std::string_view fallback) const {
    // m_ini is set only by the constructor that takes a store; when null, the reader answers.
    if (m_ini) return ini_view(*m_ini, m_section, key, fallback);
    std::string_view value;
    return m_reader.find(key, value) ? value : fallback;
}

long long AttributeSource::integer(std::string_view key, long long fallback) const {
    if (m_ini) return ini_int(*m_ini, m_section, key, fallback);
    return m_reader.integer(key, static_cast<int>(fallback));
}

double AttributeSource::real(std::string_view key, double fallback) const {
    if (m_ini) return ini_real(*m_ini, m_section, key, fallback);
    return m_reader.real(key, fallback);
}

}  // namespace shelf::detail
