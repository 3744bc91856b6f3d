/*
 * Checks where the program finds its own folder, the temporary folder and the configuration
 * folder. The last two depend on environment variables, which a scoped helper changes and puts
 * back, so the tests leave the process environment as it was.
 */
#include "platform/sys/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace sys = platform::sys;

// Sets (or, with nullopt, removes) one environment variable for a scope.
class ScopedEnv {
public:
    // Keeps the name as a pointer, so it must outlive the object; the callers pass literals. The
    // old value is copied, because setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_saved = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_saved)
            setenv(m_name, m_saved->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_saved;
};

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram) {
    std::string path = sys::executable_path();
    std::string folder = sys::executable_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(path.substr(0, folder.size()), folder);
    // No slash after the prefix: the folder is the direct parent, not one further up.
    EXPECT_EQ(path.find('/', folder.size()), std::string::npos);
}

struct EnvCase {
    std::optional<std::string> value;
    std::string expected;
};

TEST(TempFolder, ComesFromTmpdirWhenItIsAnAbsolutePath) {
    // Relative, empty and unset values all fall back to /tmp/, and the result ends in exactly one
    // slash.
    const EnvCase cases[] = {
        {"/var/tmp/u1", "/var/tmp/u1/"}, {"/var/tmp/u2/", "/var/tmp/u2/"}, {"relative/tmp", "/tmp/"}, {"", "/tmp/"},
        {std::nullopt, "/tmp/"},
    };
    for (const EnvCase& c : cases) {
        ScopedEnv env("TMPDIR", c.value);
        EXPECT_EQ(sys::temp_folder(), c.expected) << c.value.value_or("(unset)");
    }
}

TEST(ConfigFolder, ComesFromXdgConfigHomeElseTheHomeFolder) {
    // Fixed for the whole test, since the fallback rows are built from it.
    ScopedEnv home("HOME", "/home/reader");
    EXPECT_EQ(sys::home_folder(), "/home/reader/");
    const EnvCase cases[] = {
        {"/etc/xdg-user", "/etc/xdg-user/"},
        {"not/absolute", "/home/reader/.config/"},
        {std::nullopt, "/home/reader/.config/"},
    };
    for (const EnvCase& c : cases) {
        ScopedEnv env("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(sys::config_folder(), c.expected) << c.value.value_or("(unset)");
    }
}

}  // namespace
