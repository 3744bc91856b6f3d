// A chain of folders, each holding the next under one name (and a small
// file), deeper than any path the system takes: made and removed folder by
// folder through handles, never by path.
#pragma once

#include <string>

namespace testing_support {

class DeepTree {
public:
    // Below the folder `top` (native path): `levels` folders named `name`,
    // each with a file "f" of ten bytes when `with_files`.
    DeepTree(const std::string& top, int levels, const std::string& name, bool with_files);
    ~DeepTree();
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    int levels() const { return m_levels; }
    // Removes such a chain (with its files "f") below `top`, as deep as it
    // goes: also one that a test's subject made.
    static void remove(const std::string& top, const std::string& name);

private:
    std::string m_top;
    std::string m_name;
    int m_levels = 0;
};

}  // namespace testing_support
