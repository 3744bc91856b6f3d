// Key files as another program (or a damaged disk) may leave them: read,
// looked up, changed, written back and read again.
#include <cstdint>
#include <string>

#include "store/key_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The file's sections, keys and values as a store reads them with texts
// from `parted_from` bytes on parsed in parts, whether the reading changed
// it, and the file the store writes after one more key.
std::string read_and_written(const std::string& path, const std::string& bytes, std::size_t parted_from) {
    fuzz::put_old_file(path, bytes);
    std::string out;
    {
        store::CHoldini ini(path, store::ReadOptions{parted_from});
        for (int s = 0; s < ini.section_count(); ++s) {
            out += "[" + ini.section_name(s) + "]\n";
            for (int k = 0; k < ini.key_count(s); ++k) out += ini.key_name(s, k) + "=" + ini.key_value(s, k) + "\n";
        }
        out += ini.changed() ? "changed\n" : "as read\n";
        ini.write_ini_real("attribute_fuzz", "dan", 1);
        FUZZ_CHECK(ini.flush());
    }
    std::string written;
    FUZZ_CHECK(fuzz::read_whole(path, written));
    return out + written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The state file's name makes the store treat it as one.
    const bool state_file = size > 0 && (data[0] & 1) != 0;
    const std::string path = fuzz::scratch_folder() + (state_file ? "quirelta4817.txt" : "list.txt");
    // A long file is parsed in parts: any text reads and writes back in
    // parts as it does line by line.
    FUZZ_CHECK(read_and_written(path, bytes, 1) == read_and_written(path, bytes, SIZE_MAX));
    fuzz::put_old_file(path, bytes);

    {
        store::CHoldini ini(path);
        FUZZ_CHECK(ini.loaded());
        for (int s = 0; s < ini.section_count(); ++s) {
            const std::string section = ini.section_name(s);
            for (int k = 0; k < ini.key_count(s); ++k) {
                std::string value;
                ini.read_ini_string(section, ini.key_name(s, k), "", value);
                ini.read_ini_real(section, ini.key_name(s, k), 0);
            }
        }
        if (ini.section_count() > 0) {
            const std::string first = ini.section_name(0);
            ini.write_ini_string(first, "m_fuzz", bytes.substr(0, 64));
            ini.write_ini_real("attribute_fuzz", "dan", static_cast<double>(size));
            if (ini.key_count(0) > 0) {
                const std::string key = ini.key_name(0, 0);
                std::string value;
                ini.read_ini_string("", key, "", value);  // the current section
                ini.delete_ini_key(key);
            }
            ini.delete_ini_attribute_section(0);
        }
        ini.drop_unread_attribute_sections();
        FUZZ_CHECK(ini.flush());
    }
    // What was written reads again.
    store::CHoldini again(path);
    FUZZ_CHECK(again.loaded());
    return 0;
}
