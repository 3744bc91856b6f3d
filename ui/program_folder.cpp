/*
 * Splits the choice of the program's folder in two: program_folder_facts asks the disk and the
 * system, and choose_program_folder decides from those facts alone. The chosen folder may not
 * exist yet; make_folder_path can create it.
 */
#include "ui/program_folder.h"

#include "platform/fs/fs.h"
#include "platform/sys/paths.h"

namespace ui {

namespace {

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// "/usr/bin/" -> "/usr/"; empty when the folder is not named "bin".
std::string prefix_of_bin(std::string_view folder) {
    constexpr std::string_view kBin = "/bin/";
    if (!folder.ends_with(kBin)) return {};
    // The + 1 keeps the slash before "bin": 9 - 5 + 1 leaves 5 characters of "/usr/bin/".
    return std::string(folder.substr(0, folder.size() - kBin.size() + 1));
}

}  // namespace

std::string choose_program_folder(const ProgramFolderFacts& facts) {
    const std::string beside = with_slash(facts.executable_folder);
    const bool installed = !facts.executable_folder_writable || facts.installed_layout;
    // With no configuration folder known, even an installed program gets the executable's folder,
    // writable or not.
    if (!installed || facts.config_folder.empty()) return beside;
    return with_slash(facts.config_folder) + std::string(kProgramName) + "/";
}

ProgramFolderFacts program_folder_facts(const std::string& executable_folder) {
    ProgramFolderFacts facts;
    // prefix_of_bin matches only with the closing slash, so it is added first.
    facts.executable_folder = with_slash(executable_folder);
    facts.executable_folder_writable = platform::fs::is_writable_folder(facts.executable_folder);
    const std::string prefix = prefix_of_bin(facts.executable_folder);
    facts.installed_layout = !prefix.empty() && platform::fs::exists(prefix + "share/applications/" +
                                                                     std::string(kProgramName) + ".desktop");
    facts.config_folder = platform::sys::config_folder();
    return facts;
}

bool make_folder_path(const std::string& folder) {
    if (folder.empty()) return false;
    if (platform::fs::is_folder(folder)) return true;
    // Each level from the top down; a level that is there already is kept.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        // Searching from 1 skips a leading "/", which would give an empty level; "/a/b" yields
        // only "/a" here.
        const std::string level = folder.substr(0, slash);
        if (!platform::fs::is_folder(level)) platform::fs::make_folder(level);
    }
    if (!platform::fs::is_folder(folder)) platform::fs::make_folder(folder);
    // Failures above are not checked one by one; only this final test decides.
    return platform::fs::is_folder(folder);
}

}  // namespace ui
