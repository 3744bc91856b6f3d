// Small helpers over the key file store for the shelf's own reads and writes:
// std::string in and out, and closing with a result. Texts are written with
// their line breaks as escapes (a key file line cannot hold them) and read
// back with the line breaks; ini_view gives the stored form.
#pragma once

#include <string>
#include <string_view>

#include "store/key_file.h"

namespace shelf::detail {

using store::CHoldini;

std::string ini_text(CHoldini& ini, std::string_view section, std::string_view key, std::string_view fallback);
// The stored text without copying it, or `fallback`: valid until the store
// is next changed.
std::string_view ini_view(CHoldini& ini, std::string_view section, std::string_view key, std::string_view fallback);
bool ini_has(CHoldini& ini, std::string_view section, std::string_view key);
long long ini_int(CHoldini& ini, std::string_view section, std::string_view key, long long fallback);
double ini_real(CHoldini& ini, std::string_view section, std::string_view key, double fallback);
void ini_put_text(CHoldini& ini, std::string_view section, std::string_view key, std::string_view value);
void ini_put_real(CHoldini& ini, std::string_view section, std::string_view key, double value);
bool ini_remove_key(CHoldini& ini, std::string_view section, std::string_view key);

void ini_clear_changed(CHoldini& ini);

// Writes the file now when anything changed; false with the reason when the
// write failed.
bool ini_save(CHoldini& ini, std::string* error);

// Where an item's attribute section is read from: a section of a store,
// looked up through the store (which marks it as read), or a reader of the
// section that changes nothing (see CHoldini::SectionReader). Both read as
// ini_view, ini_int and ini_real read.
class AttributeSource {
public:
    AttributeSource(CHoldini& ini, std::string_view section) : m_ini(&ini), m_section(section) {}
    explicit AttributeSource(const CHoldini::SectionReader& reader) : m_reader(reader) {}

    std::string_view view(std::string_view key, std::string_view fallback) const;
    long long integer(std::string_view key, long long fallback) const;
    double real(std::string_view key, double fallback) const;

private:
    CHoldini* m_ini = nullptr;
    std::string_view m_section;
    CHoldini::SectionReader m_reader;
};

}  // namespace shelf::detail
