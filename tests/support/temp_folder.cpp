/*
 * Gives a test its own folder under the system's temporary directory and removes it with its
 * content when the object ends. m_path keeps a trailing slash, so operator/ is plain joining of
 * text, and write, mkdir and read all build their paths through it. write and mkdir create missing
 * parent folders.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace stdfs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (stdfs::temp_directory_path() / "quirelta-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern + "/";
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Make everything writable again so read-only fixtures can be removed.
    for (auto it = stdfs::recursive_directory_iterator(m_path, ec); !ec && it != stdfs::recursive_directory_iterator();
         it.increment(ec)) {
        // permissions() follows links and would change a target outside the folder. A folder is
        // visited before the iterator enters it, so it is opened up in time.
        if (!it->is_symlink()) stdfs::permissions(it->path(), stdfs::perms::owner_all, stdfs::perm_options::add, ec);
    }
    stdfs::remove_all(m_path, ec);  // remove_all does not follow links
}

std::string TempFolder::operator/(std::string_view relative) const { return m_path + std::string(relative); }

std::string TempFolder::write(std::string_view relative, std::string_view content) const {
    std::string p = *this / relative;
    stdfs::create_directories(stdfs::path(p).parent_path());
    std::ofstream f(p, std::ios::binary);
    f.write(content.data(), static_cast<std::streamsize>(content.size()));
    return p;
}

std::string TempFolder::mkdir(std::string_view relative) const {
    std::string p = *this / relative;
    stdfs::create_directories(p);
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

// A missing file reads as an empty string, just like an empty one.
std::string TempFolder::read(std::string_view relative) const {
    std::ifstream f(*this / relative, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace testing_support
