// A fresh temporary folder for one test, removed (without following links)
// when the test ends.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Native path with a trailing '/'.
    const std::string& path() const { return m_path; }
    // path() + relative.
    std::string operator/(std::string_view relative) const;
    // Writes a file (creating its folders); returns its path.
    std::string write(std::string_view relative, std::string_view content) const;
    // Creates a folder (and its parents); returns its path with a trailing '/'.
    std::string mkdir(std::string_view relative) const;
    // Reads a file whole; empty when missing.
    std::string read(std::string_view relative) const;

private:
    std::string m_path;
};

}  // namespace testing_support
